#!/usr/bin/env bash
# In a terminal built on VTE (VTE_VERSION set), which keeps F1 and F10 for
# its own help and menu, the paging bar, the status bar, the post list's bar
# and the end-of-batch menu name the letters that do the same, in the same
# places between the same frames; the help screen stays as it is.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-labels.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# A long post first, then enough short ones that a small memory budget
# loads the capture in parts.
{
  printf '>>> Ett långt inlägg\r\n'
  for i in $(seq 2 30); do printf 'Rad %d av trettio\r\n' "$i"; done
  for i in $(seq 2 200); do printf '>>> Inlägg %d\r\nRad ett\r\nRad två\r\n' "$i"; done
} | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

frame_top='╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗'

# Starts travik as a VTE terminal would, in a memory that holds a part
# of the capture.
start_vte() {
  new_server
  rm -f "$work/exit"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "env TERM=tmux-256color VTE_VERSION=7600 TRAVIK_MEMORY=41000 '$travik' $*; echo \$? > '$work/exit'; sleep 600"
}

# The help screen, as without VTE.
start_vte
wait_for "T R A V I K . E X E"
expect_row 11 '     Annars kan man använda F8 för att få "hardcopy" av ett inlägg.'
tm send-keys Escape
wait_for "Ange moderfil:"
tm send-keys Escape
wait_for_exit

start_vte kavrin.log ut.txt
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys x
wait_for "PgDn/Up"
expect_row 23 "$frame_top"
expect_row 24 "║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║"
tm send-keys Space
wait_for "Kop:"
expect_row 23 "$frame_top"
expect_row 24 "║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║  q   Sluta    ║ Kop:    0 av    1 ║"
tm send-keys l
wait_for "Mark:"
screen_text | sed -n 24p | grep -qF "║Enter Visa║Mellanslag Markera║s   Kopiera║Esc Åter║ Mark:    0 av" ||
  fail "the list's bar: $(row 24)"
tm send-keys G Enter
wait_for "Kop:"
tm send-keys Right
wait_for "Välj!"
expect_row 7 "q :  Avsluta programmet."
expect_row 9 "f :  Läs in nya inlägg från moderfilen!  I så fall rade-"
tm send-keys q
wait_for "Annars tryck Enter."
tm send-keys q
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"

echo "key_labels_test: all checks passed"
