#!/usr/bin/env bash
# Stopped and continued from outside, the program takes its terminal back
# whole: its keys read raw again after SIGSTOP and the shell's fg (the shell
# set its own modes meanwhile), the shell's screen shown while SIGTSTP holds
# it stopped and its own after fg, and a SIGTSTP that nothing could
# continue (no shell with job control above it) changes nothing.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-stop.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"
need stty

three_posts | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

# The first page of the second post, waiting for the next.
second_post_waiting() {
  wait_for "TRYCK NÅGON TANGENT!"
  tm send-keys x
  wait_for "Kop:"
  tm send-keys F10
  wait_for "PgDn/Up"
  expect_row 1 ">>> Två: ett långt inlägg"
  expect_row 22 "Rad 22 av trettio"
  expect_row 24 "$paging_line"
}
# The next page after PgDn, which only a key read raw brings.
next_page_after_pgdn() {
  tm send-keys NPage
  wait_for "Rad 30 av trettio"
  expect_row 1 "Rad 22 av trettio"
  expect_row 24 "$(status_line 1 2)"
}
# Waits until the program has drawn its screen again over the shell's
# words ("Stopped", the fg typed).
wait_for_redraw() {
  for _ in $(seq 200); do
    if [ "$(row 1)" = ">>> Två: ett långt inlägg" ] && ! screen_text | grep -qE "Stopped|fg"; then
      return 0
    fi
    sleep 0.05
  done
  fail "the screen was not drawn again after fg"
}
# Whether the pane's terminal reads lines (the shell's mode) or bytes.
pane_reads_lines() {
  stty -a -F "$(tm display -p '#{pane_tty}')" | grep -qE '(^| )icanon( |$)'
}

# The program under an interactive shell, as a job of its own.
under_shell() {
  new_server
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "env TERM=tmux-256color PS1='prompt> ' bash --norc --noprofile -i"
  wait_for "prompt>"
  tm send-keys "TRAVIK_PRINTER='$work/printer.out' '$travik' kavrin.log kopior$runs.txt" Enter
  second_post_waiting
}

# --- SIGSTOP, then fg -----------------------------------------------------------
under_shell
kill -STOP "$(program_pid)"
wait_for "Stopped"
tm send-keys "fg" Enter
wait_for_redraw
if pane_reads_lines; then fail "after fg the terminal still reads whole lines"; fi
next_page_after_pgdn

# --- SIGTSTP, then fg -----------------------------------------------------------
under_shell
kill -TSTP "$(program_pid)"
# The shell's own screen while the program is stopped.
wait_for "Stopped"
screen_text | grep -qF "PgDn/Up" && fail "the program's screen stayed while it was stopped"
tm send-keys "fg" Enter
wait_for_redraw
expect_row 22 "Rad 22 av trettio"
if pane_reads_lines; then fail "after fg the terminal still reads whole lines"; fi
next_page_after_pgdn

# --- SIGTSTP with no shell to continue the program -------------------------------
start kavrin.log kopior.txt
second_post_waiting
kill -TSTP "$(program_pid)"
sleep 0.5
expect_row 1 ">>> Två: ett långt inlägg"
expect_row 22 "Rad 22 av trettio"
expect_row 24 "$paging_line"
next_page_after_pgdn
tm send-keys F1
wait_for "st inlägg av"
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after the stop that was dropped"

echo "stop_test: ok"
