#!/usr/bin/env bash
# Marks are not dropped unseen: three posts marked in the post list, then q,
# shows the summary with a row that counts them; Left goes back to the
# list with its marks, and q there and q in the summary end the run anyway,
# the summary staying on the screen.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-marks.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

{
  printf 'Välkommen till basen\r\n'
  for i in 1 2 3 4; do printf '>>> Inlägg %d\r\nRad %d\r\n' "$i" "$i"; done
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

start kavrin.log ut.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys l
wait_for "Mark:"
tm send-keys Space Space Space
wait_for "Mark:    3 av    4"
tm send-keys q
wait_for "Annars tryck Enter."
expect_row 1 "0 st inlägg av 1 kopierade från KAVRIN.LOG till UT.TXT."
expect_row 2 ""
expect_row 3 "Markerade inlägg som inte har kopierats: 3"
expect_row 4 ""
expect_row 5 "Om du vill gå tillbaka till programmet, tryck ← !"
expect_row 6 "Annars tryck Enter."

# Left: back to the list, the marks as they were.
tm send-keys Left
wait_for "Mark:    3 av    4"
expect_row 1 "   1 * >>> Inlägg 1"
expect_row 3 "   3 * >>> Inlägg 3"

# q, then q in the summary: the run ends all the same.
tm send-keys q
wait_for "Markerade inlägg som inte har kopierats: 3"
tm send-keys q
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"
expect_row 3 "Markerade inlägg som inte har kopierats: 3"
[ ! -e "$work/UT.TXT" ] || fail "the new daughter file that got no copy was left"

echo "marks_left_test: all checks passed"
