#!/usr/bin/env bash
# TRAVIK_CHARSET=utf-8 as a user sets it: copies made with F10 land in the
# daughter file as UTF-8 with LF line ends (an LF kept inside a line shows
# as ◙, as on the screen), also when appended to an existing file; a wrong
# value stops the program before it opens anything.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-charset.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# Starts travik with TRAVIK_CHARSET set to $1 and the other arguments.
start() {
  local charset=$1
  shift
  new_server
  rm -f "$work/exit"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "env TERM=tmux-256color TRAVIK_CHARSET='$charset' '$travik' $*; echo \$? > '$work/exit'; sleep 600"
}

{
  printf '>>> Ett inlägg om båtar\r\nFörsta\nraden\r\n'
  printf '>>> Två\r\nSista\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

# Copies both posts; after the last one the summary comes, and Enter ends.
copy_both() {
  wait_for "TRYCK NÅGON TANGENT!"
  tm send-keys x
  wait_for "Kop:"
  tm send-keys F10
  wait_for "Sista"
  tm send-keys F10
  wait_for "st inlägg av"
  tm send-keys Enter
  wait_for_exit
  [ "$(cat "$work/exit")" = 0 ] || fail "exit code $(cat "$work/exit")"
}

copies=$'>>> Ett inlägg om båtar\nFörsta◙raden\n\n>>> Två\nSista\n\n'

start utf-8 kavrin.log kopior.txt
copy_both
[ "$(cat "$work/KOPIOR.TXT"; echo .)" = "$copies." ] ||
  fail "the daughter file holds: $(od -c "$work/KOPIOR.TXT")"
if grep -q $'\r' "$work/KOPIOR.TXT"; then fail "a CR in the UTF-8 daughter file"; fi

# Appending goes on after the end-of-file byte of an old file.
printf 'gammalt\r\n\032' >"$work/gammal.txt"
start UTF-8 kavrin.log gammal.txt
wait_for "skrivas över (J/N)?"
tm send-keys N
copy_both
[ "$(cat "$work/gammal.txt"; echo .)" = $'gammalt\r\n'"$copies." ] ||
  fail "the appended file holds: $(od -c "$work/gammal.txt")"

# A value it does not know: one line naming the accepted ones, exit code 2,
# and no file made.
start latin1 kavrin.log ny.txt
wait_for_exit
[ "$(cat "$work/exit")" = 2 ] || fail "exit code $(cat "$work/exit") for latin1"
screen_text | grep -qF 'TRAVIK_CHARSET must be utf-8 or cp437 (or unset), not "latin1"' ||
  fail "no reason given for latin1"
[ ! -e "$work/NY.TXT" ] && [ ! -e "$work/ny.txt" ] || fail "a daughter file was made"

echo "charset_test: all checks passed"
