#!/usr/bin/env bash
# Runs build/travik in tmux on captures that keep its reads waiting, fed by
# the test: a FIFO named on the command line (three posts, a stall, two
# more), where keys typed during the wait only ring the bell, Esc shows the
# posts whole so far, and f in the end-of-batch menu reads on; SIGTERM
# during a stall on a named FIFO, and SIGINT during one on a "<(...)" name;
# "tail -f LOG | travik -", read on with F5 after the log grew; and a device
# that always has bytes (/dev/zero), shown as it is read, with Esc.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-wait.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

waiting="Väntar på moderfilen ...   Tryck Esc för att se inläggen som kommit hittills!"

# Post N of kind MSG, whole once its end line has come.
post() { printf '( Text %d )  1991-03-13  Kalle Nilsson\r\nRad ett i inlägg %d\r\n( Text %d )\r\n' "$1" "$1" "$1"; }
posts() { for n in "$@"; do post "$n"; done | iconv -f UTF-8 -t CP437; }
# A copy in the daughter file: the post's lines, then an empty line.
copies() { for n in "$@"; do post "$n"; printf '\r\n'; done | iconv -f UTF-8 -t CP437; }

status_line() {
  printf '║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: %4s av %4s ║' "$1" "$2"
}

# Sends a signal to the program and expects it gone within 2 s with exit
# code 128 + the signal, and no daughter file left behind.
expect_signal_ends_run() {
  local signal=$1 number=$2
  signal_ends_run "$signal"
  [ "$exit_code" = $((128 + number)) ] || fail "exit code $exit_code after SIG$signal during a wait"
  [ ! -e "$work/D.TXT" ] || fail "the daughter file was left behind after SIG$signal"
}

# --- A FIFO named on the command line: 3 posts, a stall, then 2 more --------------
mkfifo "$work/cap.fifo"
start cap.fifo d.txt
wait_for "Vänta ...   Jag kopierar inläggen till datorns minne!"
# The program has the FIFO open; the test writes into it.
exec 7>"$work/cap.fifo"
posts 1 2 3 >&7
wait_for "Inlägg nr: 3"
wait_for "$waiting"
expect_row 6 "$waiting"
# Keys typed during the wait ring the bell and do nothing, then or later:
# F10 here would otherwise copy the first post after the key that follows
# the load.
tm send-keys x
tm send-keys F10
sleep 0.3
tm send-keys Escape
wait_for "TRYCK NÅGON TANGENT!"
expect_row 5 "Inlägg nr: 3"
expect_row 6 "TRYCK NÅGON TANGENT!"
tm send-keys k
wait_for "Kop:"
expect_row 1 "( Text 1 )  1991-03-13  Kalle Nilsson"
expect_row 24 "$(status_line 0 1)"
tm send-keys s
wait_for "( Text 2 )  1991"
tm send-keys Right
wait_for "( Text 3 )  1991"
# The last post whole so far: s copies it, and the end-of-batch menu comes.
tm send-keys s
wait_for "Du har nått sista inlästa inlägget."
tm send-keys f
wait_for "$waiting"
expect_row 3 "Inlägg nr:"
posts 4 5 >&7
exec 7>&-
wait_for "TRYCK NÅGON TANGENT!"
expect_row 3 "Inlägg nr: 5"
tm send-keys k
wait_for "Kop:"
expect_row 1 "( Text 4 )  1991-03-13  Kalle Nilsson"
expect_row 24 "$(status_line 2 4)"
tm send-keys s s
wait_for "st inlägg av"
expect_row 1 "4 st inlägg av 5 kopierade från CAP.FIFO till D.TXT."
tm send-keys q
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after q in the summary"
copies 1 3 4 5 >"$work/expected"
cmp "$work/expected" "$work/D.TXT" || fail "the daughter file holds other copies"

# --- SIGTERM during a stall on a named FIFO -------------------------------------
rm -f "$work/D.TXT"
mkfifo "$work/stall.fifo"
start stall.fifo d.txt
wait_for "Vänta ...   Jag kopierar inläggen till datorns minne!"
exec 7>"$work/stall.fifo"
posts 1 >&7
printf '( Text 2 )  1991-03-13  Kalle Nilsson\r\nhalf a post' >&7
wait_for "$waiting"
expect_row 5 "Inlägg nr: 1"
expect_signal_ends_run TERM 15
exec 7>&-

# --- SIGINT during a stall on a "<(...)" name ----------------------------------
# The producer writes one post, then waits on a FIFO that the test opens
# once the run has ended.
posts 1 >"$work/part.log"
mkfifo "$work/hold"
printf '#!/usr/bin/env bash\nexec "$1" <(cat part.log hold) d.txt\n' >"$work/substituted.sh"
new_server
rm -f "$work/exit"
tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
  "env TERM=tmux-256color bash '$work/substituted.sh' '$travik'; echo \$? > '$work/exit'; sleep 600"
wait_for "$waiting"
expect_row 1 "Moderfil   = /DEV/FD/63"
expect_row 5 "Inlägg nr: 1"
expect_signal_ends_run INT 2
: >"$work/hold"

# --- tail -f LOG | travik - : F5 reads what came since ------------------------------
posts 1 2 >"$work/live.log"
start_piped "tail -f live.log" - d.txt
wait_for "$waiting"
expect_row 5 "Inlägg nr: 2"
tm send-keys Escape
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys k
wait_for "Kop:"
expect_row 1 "( Text 1 )  1991-03-13  Kalle Nilsson"
tm send-keys Right
wait_for "( Text 2 )  1991"
posts 3 4 >>"$work/live.log"
tm send-keys Right
wait_for "Du har nått sista inlästa inlägget."
tm send-keys F5
wait_for "Inlägg nr: 4"
wait_for "$waiting"
tm send-keys Escape
wait_for "TRYCK NÅGON TANGENT!"
tm send-keys k
wait_for "Kop:"
expect_row 1 "( Text 3 )  1991-03-13  Kalle Nilsson"
expect_row 24 "$(status_line 0 3)"
tm send-keys s
wait_for "( Text 4 )  1991"
tm send-keys q
wait_for "st inlägg av"
expect_row 1 "1 st inlägg av 4 kopierade från - till D.TXT."
program=$(program_pid)
tm send-keys q
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
# tail ends, and the pipeline with it, at its next write.
posts 5 >>"$work/live.log"
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after q q on a piped capture"
copies 3 >"$work/expected"
cmp "$work/expected" "$work/D.TXT" || fail "the daughter file holds other copies"

# --- A device that always has bytes and never a post --------------------------
# No read ever waits, yet the loading screen is shown as it goes, and Esc,
# taken between the reads, shows the end-of-batch menu.
rm -f "$work/D.TXT"
start /dev/zero d.txt
wait_for "Inlägg nr:"
tm send-keys Escape
wait_for "Du har nått sista inlästa inlägget."
tm send-keys F1
wait_for "st inlägg av"
expect_row 1 "0 st inlägg av 0 kopierade från /DEV/ZERO till D.TXT."
tm send-keys Enter
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after Esc on a device"

echo "capture_wait_test: all checks passed"
