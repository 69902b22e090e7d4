#!/usr/bin/env bash
# Runs build/travik in tmux with names longer than the 40 characters of the
# prompt field, beside a file named by their first 40 characters, and checks
# that the names are used whole: the echo lines and the summary show them,
# the copy goes to the long name, and the other file stays as it was. The
# prompt field, once full, refuses further characters.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-long.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

mother=en_fangst_fran_konferensen_om_batar_och_hav.log
daughter=inlagg_fran_konferensen_om_batar_och_hav.txt
cut=${daughter:0:40}
upper() { tr 'a-z' 'A-Z' <<<"$1"; }
{
  printf 'Välkommen\r\n>>> Ett inlägg om båtar\r\nFörsta raden\r\n>>> Två\r\nAndra inlägget\r\n'
} | iconv -f UTF-8 -t CP437 >"$work/$mother"
printf 'orört\r\n' >"$work/$cut"

# --- Long names from the command line ------------------------------------------
start "$mother" "$daughter"
wait_for "TRYCK NÅGON TANGENT!"
expect_row 1 "Moderfil   = $(upper "$mother")"
expect_row 2 "Dotterfil   = $(upper "$daughter")"
tm send-keys x
wait_for "Kop:"
tm send-keys F10
wait_for "Andra inlägget"
tm send-keys F1
wait_for "st inlägg av"
summary="1 st inlägg av 2 kopierade från $(upper "$mother") till $(upper "$daughter")."
# The console wraps the line at column 80, which holds the blank before
# "till" (the pane drops it at the row's end).
[ "$(row 1) $(row 2)" = "$summary" ] || fail "the summary reads '$(row 1)' '$(row 2)'"
expect_row 4 "Om du vill gå tillbaka till programmet, tryck ← !"
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
# The file named by the first 40 characters is as it was.
printf 'orört\r\n' | expect_file "$work/$cut" UTF-8
printf '>>> Ett inlägg om båtar\r\nFörsta raden\r\n\r\n' | expect_file "$work/$(upper "$daughter")"

# --- The prompt field takes 40 characters and refuses more ---------------------
start
wait_for "T R A V I K . E X E"
tm send-keys a
wait_for "Ange moderfil:"
tm send-keys -l "$(printf 'q%.0s' $(seq 45))"
sleep 0.3
expect_row 1 "Ange moderfil:   $(printf 'q%.0s' $(seq 40))"
tm send-keys Escape
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after Esc"

echo "long_name_test: all checks passed"
