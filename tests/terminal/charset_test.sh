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
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
}

copies() { printf '>>> Ett inlägg om båtar\nFörsta◙raden\n\n>>> Två\nSista\n\n'; }

start_with TRAVIK_CHARSET=utf-8 kavrin.log kopior.txt
copy_both
copies | expect_file "$work/KOPIOR.TXT" UTF-8

# Appending goes on after the end-of-file byte of an old file.
printf 'gammalt\r\n\032' >"$work/gammal.txt"
start_with TRAVIK_CHARSET=UTF-8 kavrin.log gammal.txt
wait_for "skrivas över (J/N)?"
tm send-keys N
copy_both
{ printf 'gammalt\r\n'; copies; } | expect_file "$work/gammal.txt" UTF-8

# A value it does not know: one line naming the accepted ones, exit code 2,
# and no file made.
start_with TRAVIK_CHARSET=latin1 kavrin.log ny.txt
wait_for_exit
[ "$exit_code" = 2 ] || fail "exit code $exit_code for latin1"
screen_text | grep -qF 'TRAVIK_CHARSET must be utf-8 or cp437 (or unset), not "latin1"' ||
  fail "no reason given for latin1"
[ ! -e "$work/NY.TXT" ] && [ ! -e "$work/ny.txt" ] || fail "a daughter file was made"

echo "charset_test: all checks passed"
