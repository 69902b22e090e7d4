#!/usr/bin/env bash
# Runs build/travik in tmux on a capture whose post holds a line reading
# "###", and checks that the line is shown in its post, that the next post
# is the next one of the capture, and that the copy holds the line.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-hash.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

{
  printf 'Välkommen\r\n>>> Ett inlägg med en rad av staket\r\nFöre\r\n###\r\nEfter\r\n'
  printf '>>> Två\r\nAndra inlägget\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

start kavrin.log ut.txt
wait_for "TRYCK NÅGON TANGENT!"
expect_row 5 "Inlägg nr: 2"
tm send-keys x
wait_for "Kop:    0 av    1"
expect_row 2 "Före"
expect_row 3 "###"
expect_row 4 "Efter"
tm send-keys F10
wait_for "Kop:    1 av    2"
expect_row 1 ">>> Två"
tm send-keys F1
wait_for "1 st inlägg av 2 kopierade"
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
printf '>>> Ett inlägg med en rad av staket\r\nFöre\r\n###\r\nEfter\r\n\r\n' | expect_file "$work/UT.TXT"

echo "hash_line_test: all checks passed"
