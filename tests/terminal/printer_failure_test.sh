#!/usr/bin/env bash
# Printing that fails, as a user meets it: a spooler (lp) that refuses the
# job ends the run at the first F10 with the spooler's own words on stderr
# and exit code 1, and a printer pipe whose reader goes away ends it with
# "Broken pipe" instead of killing the program. Each time the terminal is
# left in the modes it had before the run.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-printer.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

reader=
trap 'cleanup; [ -z "$reader" ] || kill "$reader" 2>/dev/null || true; rm -rf "$work"' EXIT

# Starts travik with the given environment settings (one word) and
# arguments; the shell around it notes the terminal's modes before and
# after the run, and the exit code.
start() {
  local settings=$1
  shift
  new_server
  rm -f "$work/exit" "$work/stty.before" "$work/stty.after"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "stty -g > '$work/stty.before'; env TERM=tmux-256color $settings '$travik' $*; echo \$? > '$work/exit'; stty -g > '$work/stty.after'; sleep 600"
}

# After the end: the exit code, the one line on stderr, the modes as before.
expect_end() {
  local code=$1 line=$2
  wait_for_exit
  [ "$exit_code" = "$code" ] || fail "exit code $exit_code, expected $code"
  for _ in $(seq 100); do
    [ -s "$work/stty.after" ] && break
    sleep 0.05
  done
  [ "$(cat "$work/stty.after")" = "$(cat "$work/stty.before")" ] || fail "the terminal modes were not restored"
  # The report may be longer than a row: the pane's lines are read joined.
  for _ in $(seq 100); do
    tm capture-pane -p -J | grep -qxF -- "$line" && break
    sleep 0.05
  done
  tm capture-pane -p -J | grep -qxF -- "$line" || fail "no report '$line'"
  [ "$(tm capture-pane -p -J | grep -c .)" = 1 ] || fail "more on the screen than the report"
}

printf '>>> Ett\r\nFörsta raden\r\n>>> Två\r\nAndra raden\r\n' | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

# --- A spooler with no printer set up ------------------------------------------
mkdir "$work/bin"
printf '#!/bin/sh\necho "lp: Error - No default destination" >&2\nexit 1\n' >"$work/bin/lp"
chmod +x "$work/bin/lp"
start "PATH='$work/bin':\$PATH" kavrin.log prn
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys F10
expect_end 1 "travik: cannot print on PRN: lp: Error - No default destination (lp ended with exit status 1)"
if screen_text | grep -qF "Kop:    1"; then fail "the refused copy was counted"; fi

# --- A printer pipe whose reader goes away ---------------------------------------
mkfifo "$work/pipe"
cat "$work/pipe" >"$work/piped.txt" &
reader=$!
start "TRAVIK_PRINTER='$work/pipe'" kavrin.log prn
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys F10
wait_for "Andra raden"
for _ in $(seq 200); do
  grep -qF "Första raden" <(iconv -f CP437 -t UTF-8 "$work/piped.txt") && break
  sleep 0.05
done
grep -qF "Första raden" <(iconv -f CP437 -t UTF-8 "$work/piped.txt") || fail "the first copy never reached the pipe"
kill "$reader"
wait "$reader" || true
reader=
tm send-keys F10
expect_end 1 "travik: cannot write PRN ($work/pipe): Broken pipe"

echo "printer_failure_test: all checks passed"
