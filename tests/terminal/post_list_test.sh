#!/usr/bin/env bash
# Runs build/travik in tmux and uses the post list as a user would: l opens
# it with the cursor's row in reversed colours (blue on yellow; in
# monochrome the other way round from the text), Down moves the cursor, T
# marks every post that holds a text, F10 copies the marked posts, Esc goes
# back to the post; the daughter file then holds those posts, as
# travik-dump --match finds them in the capture.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-list.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

list_bar() {
  printf '║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark: %4s av %4s       ║' "$1" "$2"
}

# --- The capture: thirty posts, "ångbåt" in three of them ---------------------
{
  printf 'Välkommen till basen\r\n'
  for i in $(seq 1 30); do
    printf '>>> Inlägg %d\r\n' "$i"
    case $i in
      4) printf 'Om ångbåtar\r\n' ;;
      17) printf 'Rad två\r\nÅNGBÅTEN kommer\r\n' ;;
      25) printf 'en ångbåt till\r\n' ;;
      *) printf 'Rad %d\r\n' "$i" ;;
    esac
  done
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

start kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys Right Right l
wait_for "Mark:"
expect_row 1 "   1   >>> Inlägg 1"
expect_row 22 "  22   >>> Inlägg 22"
expect_row 24 "$(list_bar 0 30)"
# The cursor on post 3, the shown one: its row blue on yellow, the rows
# around it yellow on blue.
coloured_row 3 | grep -qF "${esc}[34m${esc}[43m   3   >>> Inlägg 3" ||
  fail "the cursor's row is not in reversed colours: $(coloured_row 3 | cat -v)"
coloured_row 4 | grep -qF "${esc}[93m${esc}[44m   4   >>> Inlägg 4" ||
  fail "the row after the cursor is not plain: $(coloured_row 4 | cat -v)"
tm send-keys Down
sleep 0.2
coloured_row 4 | grep -qF "${esc}[34m${esc}[43m   4   >>> Inlägg 4" ||
  fail "Down did not move the cursor: $(coloured_row 4 | cat -v)"

# T marks the three posts; the note stays until the next key.
tm send-keys T
wait_for "║ Markera:"
tm send-keys -l "ångbåt"
tm send-keys Enter
wait_for "║ 3 inlägg markerade"
expect_row 4 "   4 * >>> Inlägg 4"
expect_row 17 "  17 * >>> Inlägg 17"
tm send-keys End
wait_for "Mark:    3 av   30"
expect_row 17 "  25 * >>> Inlägg 25"

# F10 copies them and takes their marks away; the cursor stays on post 30.
tm send-keys F10
wait_for "Mark:    0 av   30"
expect_row 17 "  25   >>> Inlägg 25"
coloured_row 22 | grep -qF "${esc}[34m${esc}[43m  30   >>> Inlägg 30" ||
  fail "the cursor moved: $(coloured_row 22 | cat -v)"

# Esc goes back to post 3, with its count of copies.
tm send-keys Escape
wait_for "Kop:    3 av    3"
expect_row 1 ">>> Inlägg 3"
tm send-keys F1
wait_for "Annars tryck Enter."
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
# The three posts, in the list's order, as F10 copies a post.
printf '%s\r\n' ">>> Inlägg 4" "Om ångbåtar" "" ">>> Inlägg 17" "Rad två" "ÅNGBÅTEN kommer" "" \
  ">>> Inlägg 25" "en ångbåt till" "" | expect_file "$work/NY.TXT"
"$build/travik-dump" --match "ångbåt" "$work/kavrin.log" >"$work/matched"
cmp -s "$work/matched" "$work/NY.TXT" ||
  fail "NY.TXT differs from travik-dump --match: $(cmp "$work/matched" "$work/NY.TXT" || true)"

# --- Monochrome: the text in reverse video, the cursor's row the other way -----
rm -f "$work/NY.TXT"
start_with NO_COLOR=1 kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys l
wait_for "Mark:"
# The text is black on light grey, which the terminal shows in reverse
# video; the cursor's row, light grey on black, without it.
coloured_row 2 | grep -qF "${esc}[7m   2   >>> Inlägg 2" ||
  fail "a monochrome row off the cursor is not in reverse video: $(coloured_row 2 | cat -v)"
if coloured_row 1 | grep -qF "${esc}[7m"; then
  fail "the monochrome cursor's row is in reverse video: $(coloured_row 1 | cat -v)"
fi

echo "post_list_test: all checks passed"
