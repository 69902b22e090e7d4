#!/usr/bin/env bash
# Runs build/travik in tmux and narrows the post list as a user would: &
# with Esc at its prompt changes nothing; & with a text shows only the
# posts that hold it, the cursor on the first of them; a mark made there
# stays when & with an empty field shows every post again, and F10 copies
# it; Tab shows each post's subject line, and Tab again its first line.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-filter.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# The escape sequences of a row as capture-pane -e gives them.
coloured_row() { tm capture-pane -p -e | sed -n "$1p"; }
esc=$'\e'
# The cursor's row is blue on yellow.
expect_cursor_on() {
  coloured_row "$1" | grep -qF "${esc}[34m${esc}[43m$2" ||
    fail "the cursor is not on row $1: $(coloured_row "$1" | cat -v)"
}
list_bar() {
  printf '║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark: %4s av %4s       ║' "$1" "$2"
}
filtered_bar() {
  printf '║Enter Visa║Mellanslag Markera║F10 Kopiera║ Urval: %4s  Mark: %4s av %4s   ║' "$1" "$2" "$3"
}

# --- The capture: six posts, "ångbåt" in three, a subject under each header ---
{
  printf 'Välkommen till basen\r\n'
  printf '>>> A 1 jan\r\nÄrende: ångbåtar\r\n'
  printf '>>> B 2 jan\r\nÄrende: tåg\r\n'
  printf '>>> C 3 jan\r\n\r\nÄrende: ÅNGBÅTEN\r\nEn rad till\r\n'
  printf '>>> D 4 jan\r\n'
  printf '>>> E 5 jan\r\nÄrende: bil\r\nom en Ångbåt\r\n'
  printf '>>> F 6 jan\r\nÄrende: cykel\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

start kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys l
wait_for "Mark:"

# Esc at the prompt: every post still shown.
tm send-keys -l "&ångbåt"
wait_for "║ Visa inlägg med: ångbåt"
tm send-keys Escape
wait_for "Esc Åter"
expect_row 2 "   2   >>> B 2 jan"
expect_row 24 "$(list_bar 0 6)"

# The filter: A, C and E, the cursor on A.
tm send-keys -l "&ångbåt"
tm send-keys Enter
wait_for "Urval:"
expect_row 1 "   1   >>> A 1 jan"
expect_row 2 "   3   >>> C 3 jan"
expect_row 3 "   5   >>> E 5 jan"
expect_row 4 ""
expect_row 24 "$(filtered_bar 3 0 6)"
expect_cursor_on 1 "   1   >>> A 1 jan"

# Down to C and Space: C marked, the cursor on E.
tm send-keys Down Space
wait_for "Mark:    1 av"
expect_row 2 "   3 * >>> C 3 jan"
expect_cursor_on 3 "   5   >>> E 5 jan"

# Tab: the subjects, C's after its empty line; Tab again: the first lines.
tm send-keys Tab
wait_for "Ärende: ÅNGBÅTEN"
expect_row 1 "   1   Ärende: ångbåtar"
expect_row 2 "   3 * Ärende: ÅNGBÅTEN"
expect_row 3 "   5   Ärende: bil"
tm send-keys Tab
wait_for "   3 * >>> C 3 jan"
expect_row 1 "   1   >>> A 1 jan"
expect_row 3 "   5   >>> E 5 jan"

# & with an empty field: every post again, C's mark kept, the cursor on E.
tm send-keys -l "&"
wait_for "║ Visa inlägg med:"
tm send-keys Enter
wait_for "Esc Åter"
expect_row 2 "   2   >>> B 2 jan"
expect_row 3 "   3 * >>> C 3 jan"
expect_row 24 "$(list_bar 1 6)"
expect_cursor_on 5 "   5   >>> E 5 jan"

# F10 copies C, the one marked post.
tm send-keys F10
wait_for "Mark:    0 av    6"
tm send-keys Escape
wait_for "Kop:    1 av    1"
tm send-keys F1
wait_for "Annars tryck Enter."
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
printf '>>> C 3 jan\r\n\r\nÄrende: ÅNGBÅTEN\r\nEn rad till\r\n\r\n' | iconv -f UTF-8 -t CP437 >"$work/expected"
cmp "$work/expected" "$work/NY.TXT" || fail "NY.TXT is not C's copy"

echo "post_list_filter_test: all checks passed"
