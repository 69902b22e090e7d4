#!/usr/bin/env bash
# Runs build/travik in tmux (80 x 25, UTF-8) on a small capture written
# here, and checks what a user sees: the help screen, the prompts, a post
# with the status bar, the paging bar, copying with F10 and printing with F8
# into a TRAVIK_PRINTER file, the summary with its count, the form-feed
# question, the exit code and the last screen kept after the end; then a
# run with both names given that a SIGTERM ends with the copies kept, and
# terminal types that cannot be used.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-run.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

travik_pid() { pgrep -P "$(tm list-panes -F '#{pane_pid}')" -x travik; }

# --- The capture: three posts, the second longer than the text area ----------
three_posts | iconv -f UTF-8 -t CP437 >"$work/kavrin.log"

# --- A whole run: help, prompts, browsing, copying, printing, summary --------
start kavrin.log
wait_for "T R A V I K . E X E"
expect_row 1 "                         T R A V I K . E X E"
expect_row 25 "     TRYCK NÅGON TANGENT!"
tm send-keys a
wait_for "Ange dotterfil:"
expect_row 1 "Moderfil   = KAVRIN.LOG"
expect_row 3 "┌─────────────────────────────────────────────────────────┐"
expect_row 12 "Ange dotterfil:"
tm send-keys -l "kopior.txt"
tm send-keys Enter
wait_for "TRYCK NÅGON TANGENT!"
expect_row 12 "Dotterfil   = KOPIOR.TXT"
expect_row 15 "Inlägg nr: 3"
tm send-keys x
wait_for "Kop:"
expect_row 1 ">>> Ett inlägg om båtar"
expect_row 3 "Andra raden"
expect_row 24 "$(status_line 0 1)"
expect_row 23 "╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗"

# F10 copies the first post and shows the second, which waits for a page.
tm send-keys F10
wait_for "PgDn/Up"
expect_row 1 ">>> Två: ett långt inlägg"
expect_row 22 "Rad 22 av trettio"
expect_row 24 "$paging_line"
# F8 prints it and leaves the page as it was.
tm send-keys F8
for _ in $(seq 100); do
  [ -s "$work/printer.out" ] && break
  sleep 0.05
done
sleep 0.2
expect_row 22 "Rad 22 av trettio"
expect_row 24 "$paging_line"
tm send-keys NPage
wait_for "Rad 30 av trettio"
expect_row 1 "Rad 22 av trettio"
expect_row 24 "$(status_line 1 2)"

tm send-keys F1
wait_for "st inlägg av"
expect_row 1 "1 st inlägg av 2 kopierade från KAVRIN.LOG till KOPIOR.TXT."
expect_row 3 "Om du vill gå tillbaka till programmet, tryck ← !"
expect_row 4 "Annars tryck Enter."
# Left goes back to the post, from its first line.
tm send-keys Left
wait_for "PgDn/Up"
expect_row 1 ">>> Två: ett långt inlägg"
tm send-keys Right
wait_for "Sista inlägget"
expect_row 24 "$(status_line 1 3)"
tm send-keys F1
wait_for "st inlägg av"
tm send-keys Enter
# The hardcopy started a printer page, so the form feed is offered.
wait_for "Skall Form Feed göras på printern? (J)"
tm send-keys n
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after the summary"
# The summary stays readable after the end.
sleep 0.2
screen_text | grep -qF "1 st inlägg av 3 kopierade från KAVRIN.LOG till KOPIOR.TXT." ||
  fail "the summary is gone after the end"

first_post() { printf '>>> Ett inlägg om båtar\r\nFörsta raden\r\nAndra raden\r\n\r\n'; }
first_post | expect_file "$work/KOPIOR.TXT"
# The hardcopy, each line behind three spaces and then an empty line, and
# no form feed after n.
{
  printf '   >>> Två: ett långt inlägg\r\n'
  for i in $(seq 2 30); do printf '   Rad %d av trettio\r\n' "$i"; done
  printf '\r\n'
} | expect_file "$work/printer.out"

# --- Both names given: no help screen; SIGTERM ends the run, copies kept -----
rm -f "$work/printer.out"
start kavrin.log ny.txt
wait_for "TRYCK NÅGON TANGENT!"
expect_row 1 "Moderfil   = KAVRIN.LOG"
expect_row 2 "Dotterfil   = NY.TXT"
tm send-keys x
wait_for "Kop:"
tm send-keys F10
wait_for "PgDn/Up"
kill -TERM "$(travik_pid)"
wait_for_exit
[ "$exit_code" = 143 ] || fail "exit code $exit_code after SIGTERM"
first_post | expect_file "$work/NY.TXT"

# --- A hang-up with nothing copied removes the new daughter file -------------
start kavrin.log tom.txt
wait_for "TRYCK NÅGON TANGENT!"
[ -e "$work/TOM.TXT" ] || fail "the daughter file was not created"
kill -HUP "$(travik_pid)"
wait_for_exit
[ "$exit_code" = 129 ] || fail "exit code $exit_code after SIGHUP"
[ ! -e "$work/TOM.TXT" ] || fail "the unused daughter file was kept"

# --- No terminal ----------------------------------------------------------------
set +e
reason=$("$travik" "$work/kavrin.log" </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ "$status" = 2 ] || fail "without a terminal travik exited with $status"
[ -n "$reason" ] || fail "without a terminal travik gave no reason"

# --- Terminal types that cannot show the screen --------------------------------
# Refused before any file is opened: one line naming the type and why, exit 2.
for case in "dumb:it cannot move the cursor to a row and column" \
            "travik-no-such-terminal:it is not in the terminal database"; do
  type=${case%%:*}
  new_server
  rm -f "$work/exit" "$work/stderr"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "env TERM=$type '$travik' kavrin.log blind.txt 2>'$work/stderr'; echo \$? > '$work/exit'; sleep 600"
  wait_for_exit
  [ "$exit_code" = 2 ] || fail "TERM=$type: exit code $exit_code"
  printf 'travik: cannot use the terminal type "%s": %s\n' "$type" "${case#*:}" | expect_file "$work/stderr" UTF-8
  [ ! -e "$work/BLIND.TXT" ] || fail "TERM=$type: the daughter file was created"
done

echo "travik_test: all checks passed"
