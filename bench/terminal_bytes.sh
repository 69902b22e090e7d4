#!/usr/bin/env bash
# The terminal benchmark (make bench): the bytes travik sends to the
# terminal per PgDn and per Down, on TERM=tmux-256color and
# TERM=xterm-256color, beside those of less showing the same lines in the
# same terminal. Each program runs in tmux (80 x 25, UTF-8) on one post of
# 200 lines of about 60 characters of Swedish text; tmux pipe-pane records
# every byte the program writes. Each key is sent only once the screen shows
# the previous one's effect and the output has been quiet for a moment, so
# no two keys share a frame. The figures and the verdict are to be read,
# not a pass or fail: the exit status is 1 only when a run could not be
# measured.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TRAVIK_BUILD_DIR:-build}
travik=${TRAVIK_BIN:-$build/travik}
[ -x "$travik" ] || { echo "missing $travik: run make first" >&2; exit 1; }
command -v tmux >/dev/null || { echo "terminal benchmark: tmux is missing" >&2; exit 1; }
travik=$(cd "$(dirname "$travik")" && pwd)/$(basename "$travik")

downs=20
pages=5
text_lines=200

work=$(mktemp -d "${TMPDIR:-/tmp}/travik-bytes.XXXXXX")
runs=0
socket=$work/tmux-$runs
export LANG=C.UTF-8
tm() { tmux -S "$socket" "$@" </dev/null; }
stop() { tmux -S "$socket" kill-server </dev/null >/dev/null 2>&1 || true; }
# Ends the last server and names a fresh socket: a server just told to quit
# may still hold its own.
new_server() {
  stop
  runs=$((runs + 1))
  socket=$work/tmux-$runs
}
trap 'stop; rm -rf "$work"' EXIT

# --- The text: one post, its header and 200 numbered lines --------------------
phrases=(
  "Hej allihopa, nu har jag äntligen fått igång mitt nya modem."
  "Det går i 2400 baud när det är bra väder och ingen ringer på."
  "Någon som vet var man får tag på en billig hårddisk i Göteborg?"
  "Jag läste i tidningen att föreningen ska ha stämma på lördag."
  "Sysopen säger att filarean blir större när den nya noden är klar."
  "Tack för tipset om terminalprogrammet, det fungerar utmärkt nu."
  "Kaffe och bullar på mötet, så glöm inte att anmäla er i tid!"
  "Min skrivare vägrar skriva ut å, ä och ö ordentligt, någon idé?"
)
{
  echo ">>> Ett långt inlägg om modem, möten och skrivare"
  for i in $(seq "$text_lines"); do
    printf '%03d %s\n' "$i" "${phrases[$(( (i * 5) % ${#phrases[@]} ))]}"
  done
} >"$work/post.txt"
sed 's/$/\r/' "$work/post.txt" | iconv -f UTF-8 -t CP437 >"$work/capture.log"

# --- Measuring -------------------------------------------------------------------
bytes_out=$work/out.bytes

out_size() { stat -c %s "$bytes_out" 2>/dev/null || echo 0; }

# settle TEXT: waits until the screen shows TEXT and no output has come for
# a quarter of a second.
settle() {
  local size last=-1 quiet=0
  for _ in $(seq 400); do
    size=$(out_size)
    if [ "$size" = "$last" ] && tm capture-pane -p 2>/dev/null | grep -qF -- "$1"; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 5 ] && return 0
    else
      quiet=0
    fi
    last=$size
    sleep 0.05
  done
  echo "terminal benchmark: '$1' never appeared" >&2
  tm capture-pane -p >&2 || true
  exit 1
}

# line N: how line N of the post begins on screen.
line() { printf '%03d ' "$1"; }

# measure KEY COUNT FIRST STEP: sends KEY COUNT times; after the k-th the
# screen shows line FIRST + k * STEP. Prints the bytes per key.
measure() {
  local key=$1 count=$2 first=$3 step=$4 before
  before=$(out_size)
  for k in $(seq "$count"); do
    tm send-keys "$key"
    settle "$(line $((first + k * step)))"
  done
  echo $(( ($(out_size) - before) / count ))
}

# run TERM KIND: starts travik or less in an 80 x 25 window of a new server
# with that terminal type, waits for the first page, pipes the pane's output
# to a file from then on and measures Down, then PgDn. Prints "down pgdn".
run() {
  local type=$1 kind=$2 last_row down pgdn
  rm -f "$bytes_out"
  if [ "$kind" = travik ]; then
    tm -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
      "env TERM=$type '$travik' capture.log kopia$runs.txt; sleep 600"
    settle "TRYCK NÅGON TANGENT!"
    tm send-keys x
    last_row=22
  else
    tm -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
      "env TERM=$type LESS= LESSKEY= LESSHISTFILE=- less post.txt; sleep 600"
    last_row=24
  fi
  # The header is line 1, text line N is line N + 1 of the post.
  settle "$(line $((last_row - 1)))"
  tm pipe-pane -O "cat >'$bytes_out'"
  sleep 0.2
  down=$(measure Down "$downs" $((last_row - 1)) 1)
  # PgDn keeps one line of overlap in travik, none in less.
  if [ "$kind" = travik ]; then
    pgdn=$(measure NPage "$pages" $((last_row - 1 + downs)) $((last_row - 1)))
  else
    pgdn=$(measure NPage "$pages" $((last_row - 1 + downs)) "$last_row")
  fi
  echo "$down $pgdn"
}

command -v less >/dev/null && have_less=1 || have_less=0
verdict=met
echo "terminal bytes per key: tmux $(tmux -V | cut -d' ' -f2), 80 x 25, UTF-8, one post of $text_lines lines;" \
  "mean of $downs Down and $pages PgDn"
printf '%-16s %-8s %10s %10s\n' "TERM" "program" "PgDn" "Down"
# measured TYPE KIND: runs and reads "down pgdn" into $down and $pgdn; a
# run that could not be measured ends the benchmark.
measured() {
  local figures
  new_server
  figures=$(run "$1" "$2") || exit 1
  read -r down pgdn <<<"$figures"
  [[ "$down" =~ ^[0-9]+$ && "$pgdn" =~ ^[0-9]+$ ]] || { echo "terminal benchmark: $2 on $1 gave no figures" >&2; exit 1; }
}

for type in tmux-256color xterm-256color; do
  measured "$type" travik
  t_down=$down t_pgdn=$pgdn
  printf '%-16s %-8s %10s %10s\n' "$type" travik "$t_pgdn" "$t_down"
  if [ "$have_less" = 1 ]; then
    measured "$type" less
    l_down=$down l_pgdn=$pgdn
    printf '%-16s %-8s %10s %10s\n' "$type" less "$l_pgdn" "$l_down"
    if [ "$t_pgdn" -gt "$l_pgdn" ] || [ "$t_down" -gt "$l_down" ]; then verdict="not met"; fi
  fi
done
if [ "$have_less" = 1 ]; then
  echo "verdict: travik at most less's bytes per PgDn and per Down on both terminal types: $verdict"
else
  echo "verdict: less is not installed, so there is nothing to compare with"
fi
