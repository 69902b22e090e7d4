#!/usr/bin/env bash
# Runs build/travik in tmux and finds posts as a user would: a search that
# lands past the first page of a long post with the hit in reversed colours
# (blue on yellow; in monochrome the other way round from the text), n to
# the next hit, a search that finds nothing, a jump to a post number and
# one out of range, and End and Home.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-search.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# --- The capture: the word in post 2's line 25 and in post 3 ------------------
{
  printf 'Välkommen till basen\r\n'
  printf '>>> Ett inlägg om båtar\r\nFörsta raden\r\n'
  printf '>>> Två: ett långt inlägg\r\n'
  for i in $(seq 2 30); do
    if [ "$i" = 25 ]; then printf 'Här står ÅNGBÅTEN i rad 25\r\n'; else printf 'Rad %d av trettio\r\n' "$i"; fi
  done
  printf '>>> Tre\r\nen ångbåt till\r\n'
  printf '>>> Fyra\r\nSista inlägget\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

start kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"

# A search past the first page of post 2: the hit line on row 1, the hit in
# blue on yellow inside yellow on blue.
tm send-keys -l "/ångbåt"
wait_for "║ Sök: ångbåt"
tm send-keys Enter
wait_for "Här står ÅNGBÅTEN"
expect_row 1 "Här står ÅNGBÅTEN i rad 25"
expect_row 6 "Rad 30 av trettio"
expect_row 24 "$(status_line 0 2)"
coloured_row 1 | grep -qF "${esc}[34m${esc}[43mÅNGBÅT${esc}[93m${esc}[44mEN" ||
  fail "the hit is not in reversed colours: $(coloured_row 1 | cat -v)"

# n: the next hit, in post 3, from its first line.
tm send-keys n
wait_for ">>> Tre"
expect_row 2 "en ångbåt till"
expect_row 24 "$(status_line 0 3)"
coloured_row 2 | grep -qF "${esc}[34m${esc}[43mångbåt${esc}[93m${esc}[44m" ||
  fail "the second hit is not in reversed colours: $(coloured_row 2 | cat -v)"

# Nothing further: the message until the next key, the post kept.
tm send-keys n
wait_for "║ Hittades inte: ångbåt"
expect_row 1 ">>> Tre"
tm send-keys Left
wait_for "Rad 22 av trettio"
expect_row 1 ">>> Två: ett långt inlägg"

# Jumps: a post number, one not in memory, End and Home.
tm send-keys 4
wait_for "║ Gå till inlägg nr: 4"
tm send-keys Enter
wait_for "Sista inlägget"
expect_row 24 "$(status_line 0 4)"
tm send-keys -l "17"
tm send-keys Enter
wait_for "║ Inlägg nr 17 finns inte bland de inlästa!"
tm send-keys Home
wait_for ">>> Ett inlägg om båtar"
expect_row 24 "$(status_line 0 1)"
tm send-keys End
wait_for ">>> Fyra"
expect_row 24 "$(status_line 0 4)"

# --- Monochrome: the hit in the colours of the text reversed ------------------
start_with NO_COLOR=1 kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "Kop:"
tm send-keys -l "/ångbåt"
tm send-keys Enter
wait_for "Här står ÅNGBÅTEN"
# The row is in reverse video (black on light grey) but for the hit.
coloured_row 1 | grep -qF "${esc}[7mHär står " && coloured_row 1 | grep -qF "ÅNGBÅT${esc}[7mEN" ||
  fail "the monochrome hit is not reversed: $(coloured_row 1 | cat -v)"

echo "search_test: all checks passed"
