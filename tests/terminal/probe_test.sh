#!/usr/bin/env bash
# Runs the terminal probe in tmux (80 x 25, UTF-8) and checks what a user
# would see and what the program would read: every CP437 glyph, the colours,
# monochrome, the key bytes of the function, cursor and editing keys (also
# as terminals send them that the terminal type does not describe) and of a
# Swedish letter, the notice of a terminal too small, an idle program
# asleep, and the ways out (a key, SIGTERM, SIGHUP, no terminal at all).
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
probe=$build/terminal-probe
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-probe.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

# Starts the probe in a fresh 80 x 25 window, on a server of its own (a
# server just told to quit may still hold its socket); the shell around it
# reports the exit code and keeps the pane open.
start() {
  new_server
  tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 \
    "env TERM=xterm-256color $* '$probe'; echo EXIT=\$?; sleep 600"
  wait_for "Tangenter:"
}

# The key numbers the probe has written (rows 10 to 22, joined).
keys_read() { screen_text | sed -n '10,22p' | tr -d '\n'; }

wait_for_keys() {
  for _ in $(seq 100); do
    [ "$(keys_read)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "keys read: '$(keys_read)', expected '$1'"
}

probe_pid() { pgrep -P "$(tm list-panes -F '#{pane_pid}')" -x terminal-probe; }

# --- Glyphs and colours --------------------------------------------------
start
expected_glyphs=' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&'"'"'()*+,-./0123456789:;<=>?
@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂
ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■'
# The last glyph, 0xFF, is a no-break space.
[ "$(screen_text | sed -n '1,4p')" = "$expected_glyphs"$'\u00a0' ] ||
  fail "glyph rows differ"
# The upper half once more, as iconv sees code page 437.
upper=$(printf "$(printf '\\x%02x' $(seq 128 255))" | iconv -f CP437 -t UTF-8)
[ "$(screen_text | sed -n '3,4p' | tr -d '\n')" = "$upper" ] || fail "upper half differs from iconv"

colours=$(tm capture-pane -p -e)
yellow_on_blue=$'\e[93m\e[44m'
grep -qF -- "$yellow_on_blue ☺☻♥" <<<"$colours" || fail "glyphs are not yellow on blue"
grep -qF -- "${yellow_on_blue}GUL/BLÅ" <<<"$colours" || fail "GUL/BLÅ is not yellow on blue"
grep -qF -- $'\e[97m\e[41mVIT/RÖD' <<<"$colours" || fail "VIT/RÖD is not white on red"
grep -qF -- $'\e[30m\e[47mSVART/GRÅ' <<<"$colours" || fail "SVART/GRÅ is not black on grey"
grep -qF -- $'\e[92mLJUSGRÖN' <<<"$colours" || fail "LJUSGRÖN is not bright green"
wait_for "Läge 3"

# --- Keys ------------------------------------------------------------------
tm send-keys F1 F10 Up Down Left Right PPage NPage
wait_for_keys "0,59,0,68,0,72,0,80,0,75,0,77,0,73,0,81,"
tm send-keys Escape
wait_for_keys "0,59,0,68,0,72,0,80,0,75,0,77,0,73,0,81,27,"
tm send-keys -l 'åÅ'
tm send-keys C-c C-z Enter BSpace Tab Home End IC DC F5 F8 a Z
wait_for_keys "0,59,0,68,0,72,0,80,0,75,0,77,0,73,0,81,27,134,143,3,26,13,8,9,0,71,0,79,0,82,0,83,0,63,0,66,97,90,"

# Keys as terminals send them whose terminfo entry lacks them, written to
# the pane byte for byte; the pane's type (xterm-256color) knows none of
# these sequences, and each must still arrive as its key: F1 to F4 as rxvt
# and PuTTY send them (ESC [ 1 1 ~ ...), F1 to F5 from the Linux console
# (ESC [ [ A ...), Home and End of rxvt (ESC [ 7 ~, ESC [ 8 ~) and of the
# console (ESC [ 1 ~, ESC [ 4 ~), and the cursor keys outside keypad mode
# (ESC [ A ...).
send_bytes() { tm send-keys -H $(printf '%s' "$1" | od -An -tx1); }
keys_before=$(keys_read)
for sequence in $'\e[11~' $'\e[12~' $'\e[13~' $'\e[14~'; do send_bytes "$sequence"; done
wait_for_keys "${keys_before}0,59,0,60,0,61,0,62,"
keys_before=$(keys_read)
for sequence in $'\e[[A' $'\e[[B' $'\e[[C' $'\e[[D' $'\e[[E'; do send_bytes "$sequence"; done
wait_for_keys "${keys_before}0,59,0,60,0,61,0,62,0,63,"
keys_before=$(keys_read)
for sequence in $'\e[7~' $'\e[8~' $'\e[1~' $'\e[4~' $'\e[A' $'\e[B' $'\e[C' $'\e[D'; do
  send_bytes "$sequence"
done
wait_for_keys "${keys_before}0,71,0,79,0,71,0,79,0,72,0,80,0,77,0,75,"

# Idle, the probe sleeps in its key wait.
pid=$(probe_pid)
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 1
after=$(ticks)
[ $((after - before)) -lt 20 ] || fail "idle probe used $((after - before)) clock ticks in a second"

# Ctrl-X ends the probe; the last screen stays readable on the normal screen.
tm send-keys C-x
wait_for "EXIT=0"
screen_text | grep -qF "Färger: GUL/BLÅ VIT/RÖD SVART/GRÅ LJUSGRÖN GRÅ" || fail "last screen not kept"

# --- Monochrome --------------------------------------------------------------
start NO_COLOR=1
wait_for "Läge 7"
mono=$(tm capture-pane -p -e)
grep -qF -- $'\e[7mSVART/GRÅ' <<<"$mono" || fail "black on grey is not reverse video in monochrome"
if grep -qE -- $'\e\\[[0-9;]*(3[0-7]|4[0-7]|9[0-7])m' <<<"$mono"; then
  fail "colours in monochrome"
fi
tm send-keys C-x
wait_for "EXIT=0"

# --- A terminal too small, then large enough again ---------------------------
start
tm resize-window -x 60 -y 20
wait_for "Terminalen är för liten: minst 80 × 25 tecken behövs."
tm send-keys a
sleep 0.2
tm resize-window -x 80 -y 25
wait_for "Tangenter:"
wait_for "GUL/BLÅ"
tm send-keys b
# The key typed while the screen could not be seen was not acted on.
wait_for_keys "98,"

# --- Signals -------------------------------------------------------------------
# SIGTERM during long work: the screen is still brought up to date now and
# then, and the signal ends the run with the terminal restored.
tm send-keys W
wait_for "arbete"
kill -TERM "$(probe_pid)"
wait_for "EXIT=143"

start
kill -HUP "$(probe_pid)"
wait_for "EXIT=129"

# --- No terminal -----------------------------------------------------------------
status=0
"$probe" </dev/null >/dev/null 2>"$work/stderr" || status=$?
[ "$status" = 2 ] || fail "without a terminal the probe exited with $status"
printf 'travik: standard input and output must be a terminal\n' | expect_file "$work/stderr" UTF-8

echo "probe_test: all checks passed"
