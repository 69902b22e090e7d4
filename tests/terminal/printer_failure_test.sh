#!/usr/bin/env bash
# Printing that fails, as a user meets it: a spooler (lp) that refuses the
# job, with F10 to PRN and with F8 while the copies go to a file, and a
# printer pipe whose reader goes away. Row 24 says so with the spooler's or
# the system's own words until the next key, which then acts as ever; the
# run goes on, and the next print is a new job. At the end the terminal is
# back in the modes it had before, the summary stays, stderr has one line
# for each failed print and the exit code is 1. And a printer that is slow
# to take a copy (a pipe read late, a spooler that reads nothing): row 24
# says the copy is under way for as long as it waits, and SIGTERM ends the
# run at once.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-printer.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"
source "$(dirname "$0")/../support/lp_stand_in.sh" --define

reader=
trap 'cleanup; [ -z "$reader" ] || kill "$reader" 2>/dev/null || true; rm -rf "$work"' EXIT

# Starts travik with the given environment settings (one word) and
# arguments; the shell around it notes the terminal's modes before and
# after the run, its standard error and its exit code.
start() {
  local settings=$1
  shift
  new_server
  rm -f "$work/exit" "$work/stty.before" "$work/stty.after" "$work/stderr"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "stty -g > '$work/stty.before'; env TERM=tmux-256color $settings '$travik' $* 2> '$work/stderr'; echo \$? > '$work/exit'; stty -g > '$work/stty.after'; sleep 600"
}

# After the end: the exit code, the modes as before, the summary's first
# line still on the screen, and stderr exactly as in the file given.
expect_end() {
  local code=$1 summary=$2 expected_stderr=$3
  wait_for_exit
  [ "$exit_code" = "$code" ] || fail "exit code $exit_code, expected $code"
  for _ in $(seq 100); do
    [ -s "$work/stty.after" ] && break
    sleep 0.05
  done
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal modes were not restored"
  screen_text | grep -qxF -- "$summary" || fail "the summary did not stay: '$summary'"
  cmp "$expected_stderr" "$work/stderr" || fail "stderr: $(cat -v "$work/stderr")"
}

printf '>>> Ett\r\nFörsta raden\r\n>>> Två\r\nAndra raden\r\n' | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"
lp_on_path "$work/bin"
spooler="PATH='$work/bin':\$PATH TRAVIK_TEST_SPOOLED='$work/spooled'"
refusal="travik: cannot print on PRN: lp: Error - No default destination (lp ended with exit status 1)"

# --- F10 to PRN, with a spooler that has no printer set up -----------------------
start "$spooler TRAVIK_TEST_LP=refuse" kavrin.log prn
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys F10
wait_for "Ej utskrivet:"
expect_row 24 "║ Ej utskrivet: lp: Error - No default destination (lp ended with exit status 1"
expect_row 1 ">>> Ett"
# The next key acts as ever: Right shows the next post; nothing was counted.
tm send-keys Right
wait_for "Andra raden"
expect_row 24 "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop:    0 av    2 ║"
tm send-keys F1
wait_for "Annars tryck Enter."
tm send-keys Enter
printf '%s\n' "$refusal" >"$work/expected"
expect_end 1 "0 st inlägg av 2 kopierade från KAVRIN.LOG till PRN." "$work/expected"
[ ! -e "$work/spooled" ] || fail "the refused job was printed"

# --- F8 while the copies go to a file: refused once, then a new job prints ----
start "$spooler TRAVIK_TEST_LP=refuse-first" kavrin.log ut.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys F8
wait_for "Ej utskrivet:"
tm send-keys p
wait_for "Kop:"
expect_row 1 ">>> Ett"
for _ in $(seq 100); do
  [ -s "$work/spooled" ] && break
  sleep 0.05
done
printf '   >>> Ett\r\n   Första raden\r\n\r\n' >"$work/expected_print"
tm send-keys q q n
expect_end 1 "0 st inlägg av 1 kopierade från KAVRIN.LOG till UT.TXT." "$work/expected"
cmp "$work/expected_print" "$work/spooled" || fail "the second job printed: $(cat -v "$work/spooled")"
[ ! -e "$work/UT.TXT" ] || fail "the new daughter file that got no copy was left"

# --- A printer pipe whose reader goes away ----------------------------------------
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
wait_for "Broken pipe"
# Without a reader the next print fails at once rather than wait for one.
tm send-keys F10
wait_for "Ej utskrivet: No such device or address"
expect_row 1 ">>> Två"
tm send-keys F1
wait_for "Annars tryck Enter."
tm send-keys Enter
printf 'travik: cannot write PRN (%s): Broken pipe\ntravik: cannot open PRN (%s): No such device or address\n' \
  "$work/pipe" "$work/pipe" >"$work/expected"
expect_end 1 "1 st inlägg av 2 kopierade från KAVRIN.LOG till PRN." "$work/expected"

# --- A printer pipe read late: the copy message stands while the copy waits ------
# The post is larger than a pipe holds, so the copy waits for the reader,
# which opens the pipe at once but reads only when told.
{
  printf '>>> Stor\r\n'
  for i in $(seq 1500); do printf 'Rad %04d med text som fyller raden till sjuttio tecken ungefär.\r\n' "$i"; done
  printf '>>> Efter\r\nslut\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/stor.log"
# Starts travik with the settings given on the capture above and the
# printer as the daughter, and copies the large post with F10.
copy_large_post() {
  start "$1" stor.log prn
  wait_for "TRYCK NÅGON TANGENT!"
  tm send-keys x
  wait_for "Radvis matn"
  tm send-keys F10
  wait_for "Kopiering pågår"
}

mkfifo "$work/slow"
( exec 3<"$work/slow"
  while [ ! -e "$work/go" ]; do sleep 0.05; done
  cat <&3 >"$work/slow.txt" ) &
reader=$!
copy_large_post "TRAVIK_PRINTER='$work/slow'"
expect_row 24 "║ Kopiering pågår"
expect_row 1 ">>> Stor"
touch "$work/go"
wait_for ">>> Efter"
expect_row 24 "$(status_line 1 2)"
tm send-keys F1
wait_for "Annars tryck Enter."
tm send-keys Enter
wait_for "Skall Form Feed göras på printern?"
tm send-keys n
: >"$work/expected"
expect_end 0 "1 st inlägg av 2 kopierade från STOR.LOG till PRN." "$work/expected"
wait "$reader"
reader=
[ "$(grep -c "Rad " "$work/slow.txt")" = 1500 ] || fail "the copy did not reach the pipe whole"

# Sends SIGTERM while the copy waits and expects the run gone within 2 s,
# with exit code 143, the terminal's modes restored and nothing on stderr.
expect_term_ends_copy() {
  signal_ends_run TERM
  [ "$exit_code" = 143 ] || fail "exit code $exit_code after SIGTERM during a copy"
  for _ in $(seq 100); do
    [ -s "$work/stty.after" ] && break
    sleep 0.05
  done
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal modes were not restored"
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat -v "$work/stderr")"
}

# --- SIGTERM while the copy waits for a printer pipe that reads nothing ----------
rm -f "$work/go"
( exec 3<"$work/slow"
  while [ ! -e "$work/go" ]; do sleep 0.05; done ) &
reader=$!
copy_large_post "TRAVIK_PRINTER='$work/slow'"
expect_term_ends_copy
touch "$work/go"
wait "$reader"
reader=

# --- SIGTERM while the copy waits for a spooler that reads nothing ---------------
copy_large_post "$spooler TRAVIK_TEST_LP=hang"
expect_term_ends_copy

echo "printer_failure_test: all checks passed"
