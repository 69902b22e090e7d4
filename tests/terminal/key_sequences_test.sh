#!/usr/bin/env bash
# Key sequences the terminal type does not list (TERM=screen lists no keys
# with Ctrl or Shift, nor the keypad's Enter) reach the program as Esc and
# the bytes after it; taken together they are one PC key or none, never
# Esc (which ends the run at a name prompt) and then characters.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-sequences.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

three_posts | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

keypad_enter() { tm send-keys -H 1b 4f 4d; }

start_with TERM=screen
wait_for "T R A V I K"
tm send-keys x
wait_for "Ange moderfil:"
tm send-keys -l kavrin.log
# F13, which the PC has not got: nothing at all.
tm send-keys -H 1b 5b 32 35 7e
keypad_enter
wait_for "Ange dotterfil:"
expect_row 1 "Moderfil   = KAVRIN.LOG"
tm send-keys -l kopior.txt
keypad_enter
wait_for "TRYCK NÅGON TANGENT!"
# Ctrl-Up is a key like any other here.
tm send-keys -H 1b 5b 31 3b 35 41
wait_for "Kop:"
expect_row 1 ">>> Ett inlägg om båtar"
# Shift-F10, Ctrl-PgDn and Ctrl-Up are keys the browser has no use for.
tm send-keys -H 1b 5b 32 31 3b 32 7e
tm send-keys -H 1b 5b 36 3b 35 7e
tm send-keys -H 1b 5b 31 3b 35 41
sleep 0.3
expect_row 1 ">>> Ett inlägg om båtar"
expect_row 24 "$(status_line 0 1)"
# The keypad gives its keys as a PC's without NumLock: its 6 is Right, to
# the next post; its 2 is Down, a line on; its Enter takes a number.
tm send-keys -H 1b 4f 76
wait_for "PgDn/Up"
expect_row 1 ">>> Två: ett långt inlägg"
tm send-keys -H 1b 4f 72
wait_for "Rad 23 av trettio"
expect_row 1 "Rad 2 av trettio"
tm send-keys 3
wait_for "Gå till inlägg nr: 3"
keypad_enter
wait_for "Sista inlägget"
expect_row 1 ">>> Tre"
tm send-keys F1
wait_for "st inlägg av"
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"

echo "key_sequences_test: ok"
