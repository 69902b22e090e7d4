# Sourced by the terminal tests: each run of a program gets a tmux server of
# its own (80 x 25, UTF-8) on a socket in the test's work folder, and the
# test reads the screen as a user would. Set $work before sourcing.
runs=0
socket=$work/tmux-$runs
export LANG=C.UTF-8
# A terminal built on VTE says so in VTE_VERSION, and the program's bars
# then name letters; the tests' tmux server is no such terminal, whatever
# runs the tests.
unset VTE_VERSION

tm() { tmux -S "$socket" "$@" </dev/null; }
cleanup() { tmux -S "$socket" kill-server </dev/null >/dev/null 2>&1 || true; }
trap 'cleanup; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/tools.sh"
need tmux iconv

# Ends the last server and names a fresh socket: a server just told to quit
# may still hold its own.
new_server() {
  cleanup
  runs=$((runs + 1))
  socket=$work/tmux-$runs
}

screen_text() { tm capture-pane -p; }
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen_text || true
  exit 1
}

# wait_for TEXT [SECONDS]: waits (10 s unless told) for a text on the screen.
wait_for() {
  local tries=$(( ${2:-10} * 20 ))
  for _ in $(seq "$tries"); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "'$1' never appeared"
}

# The travik process under the pane, once it runs.
program_pid() {
  local pane
  pane=$(tm list-panes -F '#{pane_pid}')
  pgrep -P "$pane" -x travik || pgrep -s "$pane" -x travik || fail "no travik process under the pane"
}

# Sends a signal to the program and expects it gone within 2 s; its exit
# code is then in $exit_code.
signal_ends_run() {
  local signal=$1 program
  program=$(program_pid)
  kill -"$signal" "$program"
  for _ in $(seq 40); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program" 2>/dev/null && fail "SIG$signal did not end the run within 2 s"
  wait_for_exit
}

# A row of the screen as text.
row() { screen_text | sed -n "$1p"; }
expect_row() {
  local got
  got=$(row "$1")
  [ "$got" = "$2" ] || fail "row $1 is '$got', expected '$2'"
}

# A row with its escape sequences, as capture-pane -e gives them.
coloured_row() { tm capture-pane -p -e | sed -n "$1p"; }
esc=$'\e'

# Row 24 of the status bar, with the copy count and the post number.
status_line() {
  printf '║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: %4s av %4s ║' "$1" "$2"
}
# Row 24 of the paging bar.
paging_line='║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║'

# The capture of three posts, in UTF-8 (iconv turns it into the CP437 of a
# capture): a short post, one of thirty lines that waits for its second
# page, and a short one.
three_posts() {
  printf 'Välkommen till basen\r\n'
  printf '>>> Ett inlägg om båtar\r\nFörsta raden\r\nAndra raden\r\n'
  printf '>>> Två: ett långt inlägg\r\n'
  for i in $(seq 2 30); do printf 'Rad %d av trettio\r\n' "$i"; done
  printf '>>> Tre\r\nSista inlägget\r\n'
}

# expect_file FILE [CHARSET]: FILE holds exactly the bytes of the text on
# standard input, which is given in UTF-8 and turned into CHARSET (CP437
# unless told) first.
expect_file() {
  iconv -f UTF-8 -t "${2:-CP437}" >"$work/expected" || fail "the text expected in $1 is not ${2:-CP437}"
  cmp -s "$work/expected" "$1" ||
    fail "$1 is not as expected ($(cmp "$work/expected" "$1" 2>&1)); it holds:
$(od -c "$1" 2>&1 | head -40)"
}

# Waits up to 10 s for the run to end; its exit code is then in $exit_code
# (the shell around the program writes it to $work/exit).
wait_for_exit() {
  for _ in $(seq 200); do
    if [ -s "$work/exit" ]; then
      exit_code=$(cat "$work/exit")
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end"
}

# Starts $travik with the given arguments in a fresh 80 x 25 window, on a
# server of its own, in the work folder, with printer output going to
# $work/printer.out; the shell around it writes the exit code to
# $work/exit and keeps the pane open.
start() { launch "" "" "$@"; }

# The same with settings for the environment: start_with NO_COLOR=1 m.log d.txt
start_with() {
  local settings=$1
  shift
  launch "" "$settings" "$@"
}

# The same with standard input from a pipe that the shell command PRODUCER
# fills: start_piped "cat capture.log" - copies.txt
start_piped() {
  local producer=$1
  shift
  launch "$producer |" "" "$@"
}

launch() {
  local before=$1 settings=$2
  shift 2
  new_server
  rm -f "$work/exit"
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "$before env TERM=tmux-256color TRAVIK_PRINTER='$work/printer.out' $settings '$travik' $*; echo \$? > '$work/exit'; sleep 600"
}
