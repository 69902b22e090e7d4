#!/usr/bin/env bash
# Runs build/travik in tmux on a capture piped into it ("-" as the mother):
# the keys come from the terminal while the capture comes through the pipe,
# the first post shows, the letters act as their keys, s copies and q q
# ends. A pipe that stalls shows the load's progress and SIGTERM ends the
# run. Then "-" where keys cannot be read (no terminal of the process's
# own, or the capture's place taken by the terminal) ends at once with one
# line on stderr and exit code 2, and a capture redirected from a file is
# refused as its own daughter.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-pipe.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# --- The capture, in UTF-8 here and CP437 through the pipe ---------------------
three_posts >"$work/posts.txt"
iconv -f UTF-8 -t CP437 <"$work/posts.txt" >"$work/kavrin.log"

# --- A piped capture, browsed with letters -------------------------------------
start_piped "iconv -f UTF-8 -t CP437 posts.txt" - d.txt
wait_for "TRYCK NÅGON TANGENT!"
expect_row 1 "Moderfil   = -"
expect_row 2 "Dotterfil   = D.TXT"
tm send-keys x
wait_for "Kop:"
expect_row 1 ">>> Ett inlägg om båtar"
expect_row 24 "$(status_line 0 1)"
# s copies the first post and shows the second, which waits for a page.
tm send-keys s
wait_for "PgDn/Up"
expect_row 1 ">>> Två: ett långt inlägg"
tm send-keys Space
wait_for "Rad 30 av trettio"
expect_row 1 "Rad 22 av trettio"
expect_row 24 "$(status_line 1 2)"
tm send-keys b
wait_for "PgDn/Up"
expect_row 1 ">>> Två: ett långt inlägg"
tm send-keys G
wait_for "Sista inlägget"
expect_row 24 "$(status_line 1 3)"
tm send-keys q
wait_for "st inlägg av"
expect_row 1 "1 st inlägg av 3 kopierade från - till D.TXT."
tm send-keys q
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after q q"
printf '>>> Ett inlägg om båtar\r\nFörsta raden\r\nAndra raden\r\n\r\n' | expect_file "$work/D.TXT"

# --- A pipe that stalls ----------------------------------------------------------
# The producer writes the first two posts and then waits on a FIFO: the load
# shows its progress meanwhile, and SIGTERM ends the run at once, while the
# pipe is still open, with no daughter file left behind.
head -n 5 "$work/kavrin.log" >"$work/part.log"
mkfifo "$work/hold"
rm -f "$work/D.TXT"
start_piped "cat part.log hold" - d.txt
wait_for "Inlägg nr: 1"
expect_row 1 "Moderfil   = -"
expect_row 4 "Vänta ...   Jag kopierar inläggen till datorns minne!"
pane=$(tm list-panes -F '#{pane_pid}')
program=$(pgrep -P "$pane" -x travik) || fail "no travik process under the pane"
kill -TERM "$program"
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$program" 2>/dev/null && fail "SIGTERM did not end a load waiting on the pipe"
: >"$work/hold"  # lets the producer end, and with it the pipeline
wait_for_exit
[ "$exit_code" = 143 ] || fail "exit code $exit_code after SIGTERM during the load"
[ ! -e "$work/D.TXT" ] || fail "the daughter file was left behind"

# --- No terminal to read the keys from -------------------------------------------
# Each ends before a file is opened: one line on stderr, exit code 2.
no_keys="travik: with the capture on standard input, keys are read from /dev/tty: it and standard output must be a terminal"
terminal_in="travik: '-' reads the capture from standard input, which must be a pipe or a file"
for case in "setsid -w:kavrin.log:$no_keys" ":/dev/tty:$terminal_in"; do
  wrapper=${case%%:*}
  rest=${case#*:}
  input=${rest%%:*}
  reason=${rest#*:}
  new_server
  rm -f "$work/exit" "$work/stderr"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "$wrapper env TERM=tmux-256color '$travik' - unused.txt <$input 2>'$work/stderr'; echo \$? > '$work/exit'; sleep 600"
  wait_for_exit
  [ "$exit_code" = 2 ] || fail "'$wrapper' <$input: exit code $exit_code"
  printf '%s\n' "$reason" | expect_file "$work/stderr" UTF-8
  [ ! -e "$work/UNUSED.TXT" ] || fail "'$wrapper' <$input: the daughter file was created"
done

# --- A capture redirected from a file is not its own daughter ---------------------
start - kavrin.log "<kavrin.log"
wait_for "Ange dotterfil:"
expect_row 1 "Moderfil   = -"
expect_row 2 "Dotterfilen får inte vara moderfilen!"
tm send-keys Escape
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after Esc at the daughter prompt"
# The capture is as it was.
expect_file "$work/kavrin.log" <"$work/posts.txt"

echo "pipe_test: all checks passed"
