#!/usr/bin/env bash
# The loading benchmark (make bench): a generated 200 MB capture loaded
# the two ways a user waits for, each timed in turn with a grep for the
# header markers and with wc -l on the same file, best of several rounds:
# the program's own start up to its press-any-key line with the whole
# capture in one batch (program_load, TRAVIK_MEMORY=2G), and travik-dump
# --count. Both run at the widest vector level this processor has, and
# again at AVX2 where it has AVX-512 (TRAVIK_VECTOR_LEVEL), each figure
# named with its level; the program itself in a tmux pane up to that line,
# in turn with grep in a pane; the loads again after a few seconds of rest;
# then the same on one core; what the post store
# costs per stored line; and the most memory each form of travik-dump
# holds. A verdict line for each goal. Exit status 1 only when a load
# finds another number of posts than the generator wrote: the timings and
# the verdicts on them are figures to read, not a pass or fail.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TRAVIK_BUILD_DIR:-build}
bytes=${TRAVIK_BENCH_BYTES:-200000000}
rounds=${TRAVIK_BENCH_ROUNDS:-7}
seed=1991
out=${TRAVIK_BENCH_OUT:-bench/out}
capture=$out/capture-$seed-$bytes.log

for tool in travik-dump program_load make_capture loader_memory peak_memory vector_level; do
  [ -x "$build/$tool" ] || { echo "missing $build/$tool: run make first" >&2; exit 1; }
done
mkdir -p "$out"
if [ ! -f "$capture" ] || [ ! -f "$capture.posts" ]; then
  echo "writing $capture ..."
  "$build/make_capture" "$seed" "$bytes" "$capture" > "$capture.posts"
fi
cat "$capture" > /dev/null  # into the page cache, so every command reads from memory

export LC_ALL=C  # the same byte semantics for all three, and grep's fastest mode

program=(env TRAVIK_MEMORY=2G "$build/program_load" "$capture")
dump=("$build/travik-dump" --count "$capture")
grep_markers=(grep -c -F -e '( Brev' -e '( Text' -e '(Brev ' -e '(Text ' -e '>>> ' "$capture")
count_lines=(wc -l "$capture")

# timed COMMAND...: runs the command once; its wall time in seconds in
# $elapsed, its output (captured, so that no tool can tell it goes
# nowhere) in $result.
timed() {
  local start end
  start=$EPOCHREALTIME
  result=$("$@")
  end=$EPOCHREALTIME
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
}

# smaller A B: the smaller of two times; A may be empty.
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# Runs the four in turn, $rounds times, so that each meets the machine in
# the same moods, and keeps each one's best. The arguments are a prefix
# for every command (taskset), or none; TRAVIK_VECTOR_LEVEL, if set, holds
# for both of the program's.
race() {
  local prefix=("$@")
  best_program= best_dump= best_grep= best_wc=
  for _ in $(seq "$rounds"); do
    timed "${prefix[@]}" "${program[@]}"; best_program=$(smaller "$best_program" "$elapsed")
    program_posts=$result
    timed "${prefix[@]}" "${dump[@]}"; best_dump=$(smaller "$best_dump" "$elapsed")
    dump_posts=$result
    timed "${prefix[@]}" "${grep_markers[@]}"; best_grep=$(smaller "$best_grep" "$elapsed")
    timed "${prefix[@]}" "${count_lines[@]}"; best_wc=$(smaller "$best_wc" "$elapsed")
  done
  for found in "travik-dump $dump_posts" "program_load $program_posts"; do
    if [ "${found#* }" != "$(cat "$capture.posts")" ]; then
      echo "${found% *} found ${found#* } posts; the generator wrote $(cat "$capture.posts")"
      exit 1
    fi
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
verdict() { if "$@"; then echo "met"; else echo "NOT met"; fi; }

size_mb=$(awk -v b="$(stat -L -c %s "$capture")" 'BEGIN { printf "%.0f", b / 1e6 }')
echo "capture: $capture ($size_mb MB), $(cat "$capture.posts") posts, best of $rounds rounds in turn"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "processor: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo);" \
     "the fast paths may use: $("$build/vector_level" | sed -n 2p)"

# The widest level first, then AVX2 where the processor has more.
levels=("$("$build/vector_level" | head -1)")
[ "${levels[0]}" = avx512 ] && levels+=(avx2)
verdicts=()
for level in "${levels[@]}"; do
  export TRAVIK_VECTOR_LEVEL=$level
  race
  echo "-- vector level $level"
  printf '%-52s %8s s\n' "program_load (start to the press-any-key line, 2G)" "$best_program"
  printf '%-52s %8s s\n' "travik-dump --count" "$best_dump"
  printf '%-52s %8s s\n' "grep -c -F <five markers>" "$best_grep"
  printf '%-52s %8s s\n' "wc -l" "$best_wc"
  program_ratio=$(ratio "$best_program" "$best_grep")
  dump_ratio=$(ratio "$best_dump" "$best_grep")
  echo "[$level] program_load / grep: $program_ratio   travik-dump --count / grep: $dump_ratio" \
       "  program_load / wc -l: $(ratio "$best_program" "$best_wc")" \
       "  travik-dump --count / wc -l: $(ratio "$best_dump" "$best_wc")"
  verdicts+=("verdict [$level]: the program's start in one batch at most grep's time (ratio <= 1.00): $(verdict at_most "$program_ratio" 1.00) ($program_ratio)")
  verdicts+=("verdict [$level]: travik-dump --count at most 0.8 x grep's time (ratio <= 0.80): $(verdict at_most "$dump_ratio" 0.80) ($dump_ratio)")
done
export TRAVIK_VECTOR_LEVEL=${levels[0]}

# The program itself in a tmux pane, as a user sees it: from the moment
# its command starts to the moment the press-any-key line shows, the screen
# read every 10 ms, in turn with grep timed the same way in a pane of its
# own (from its start to its count on the screen) and with grep alone;
# best of the rounds. Only where tmux is there.
if command -v tmux > /dev/null && [ -x "$build/travik" ]; then
  work=$(mktemp -d)
  socket=$work/tmux
  # in_pane COMMAND SEEN: runs COMMAND in a new 80 x 25 pane and waits
  # until SEEN shows; the time from the command's start in $elapsed.
  in_pane() {
    LANG=C.UTF-8 tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash --norc --noprofile"
    sleep 0.2
    tmux -S "$socket" send-keys "printf %s \"\$EPOCHREALTIME\" > '$work/start' && $1" Enter
    for _ in $(seq 6000); do
      tmux -S "$socket" capture-pane -p | grep -q "$2" && break
      sleep 0.01
    done
    local seen=$EPOCHREALTIME
    tmux -S "$socket" kill-server
    elapsed=$(awk -v a="$(cat "$work/start")" -v b="$seen" 'BEGIN { printf "%.4f", b - a }')
  }
  # grep's count line: the typed command shows the sum unworked out.
  grep_line="LC_ALL=C ${grep_markers[*]@Q}; echo GREP-\$((6 * 7))"
  best_pane= best_pane_grep= best_grep=
  for _ in $(seq "$rounds"); do
    in_pane "TRAVIK_MEMORY=2G exec '$build/travik' '$capture' PRN" "TRYCK N"
    best_pane=$(smaller "$best_pane" "$elapsed")
    in_pane "$grep_line" "GREP-42"
    best_pane_grep=$(smaller "$best_pane_grep" "$elapsed")
    timed "${grep_markers[@]}"; best_grep=$(smaller "$best_grep" "$elapsed")
  done
  rm -rf "$work"
  pane_ratio=$(ratio "$best_pane" "$best_pane_grep")
  echo "travik in a tmux pane, start to the press-any-key line (2G, level ${levels[0]}):" \
       "$best_pane s; grep in a pane, start to its count: $best_pane_grep s; ratio $pane_ratio" \
       "(the screen read every 10 ms); grep alone $best_grep s, ratio $(ratio "$best_pane" "$best_grep")"
  verdicts+=("verdict [${levels[0]}]: travik in a tmux pane at most grep's time in a pane (ratio <= 1.00): $(verdict at_most "$pane_ratio" 1.00) ($pane_ratio)")
fi

# The same loads after a rest, as a user meets them: every run above comes
# right after another, whose freed memory the next one takes again at
# once; after some seconds of rest a virtual machine's host may have taken
# freed memory back (free page reporting), and then every fresh page of the
# post store is the host's to give again, while grep, which keeps no copy,
# reads the page cache as before. Each run after $rest s of rest; the
# program with the whole capture in one batch and with the default budget
# (its first part), and grep; best and worst of the rounds.
rest=${TRAVIK_BENCH_REST:-5}
if [ "$rest" != 0 ]; then
  rested=(); rested_default=(); rested_grep=()
  for _ in $(seq 3); do
    sleep "$rest"; timed "${program[@]}"; rested+=("$elapsed")
    sleep "$rest"; timed env -u TRAVIK_MEMORY "$build/program_load" "$capture"; rested_default+=("$elapsed")
    sleep "$rest"; timed "${grep_markers[@]}"; rested_grep+=("$elapsed")
  done
  low() { printf '%s\n' "$@" | sort -g | head -1; }
  high() { printf '%s\n' "$@" | sort -g | tail -1; }
  rested_ratio=$(ratio "$(low "${rested[@]}")" "$(low "${rested_grep[@]}")")
  echo "after ${rest} s of rest (level ${levels[0]}): program_load 2G $(low "${rested[@]}")-$(high "${rested[@]}") s," \
       "program_load with the default budget $(low "${rested_default[@]}")-$(high "${rested_default[@]}") s," \
       "grep $(low "${rested_grep[@]}")-$(high "${rested_grep[@]}") s; best against best: 2G / grep $rested_ratio," \
       "default budget / grep $(ratio "$(low "${rested_default[@]}")" "$(low "${rested_grep[@]}")")"
  verdicts+=("verdict [${levels[0]}]: the program's start in one batch after a rest at most grep's time (ratio <= 1.00): $(verdict at_most "$rested_ratio" 1.00) ($rested_ratio)")
fi

race taskset -c 0
echo "on one core (taskset -c 0, level ${levels[0]}): program_load $best_program s," \
     "travik-dump $best_dump s, grep $best_grep s; program_load / grep:" \
     "$(ratio "$best_program" "$best_grep"), travik-dump / grep: $(ratio "$best_dump" "$best_grep")"
unset TRAVIK_VECTOR_LEVEL

"$build/loader_memory" "$capture" > "$out/loader_memory.txt"
grep -v -e '^budget_bytes' -e '^overhead_per_line' "$out/loader_memory.txt"
budget=$(awk '/^budget_bytes/ { print $2 }' "$out/loader_memory.txt")
overhead=$(awk '/^overhead_per_line/ { print $2 }' "$out/loader_memory.txt")
echo "store overhead per stored capture line, its post's end marker counted in: $overhead bytes"

# The most memory travik-dump holds in each of its forms, the highest of
# three runs each; the verdict takes the highest of all.
limit_kib=$(( budget / 1024 + 4096 ))
peak_kib=0
for form in --count "" --utf8 --json "--match mötet"; do
  form_kib=0
  for _ in 1 2 3; do
    # shellcheck disable=SC2086  # the form's words are separate arguments
    kib=$("$build/peak_memory" "$build/travik-dump" $form "$capture")
    form_kib=$(awk -v a="$form_kib" -v b="$kib" 'BEGIN { print (b > a) ? b : a }')
  done
  printf 'peak memory of travik-dump %-16s %s KiB\n' "${form:-(daughter form)}" "$form_kib"
  peak_kib=$(awk -v a="$peak_kib" -v b="$form_kib" 'BEGIN { print (b > a) ? b : a }')
done
echo "memory limit: budget $(( budget / 1024 )) KiB + 4096 KiB = $limit_kib KiB"

printf '%s\n' "${verdicts[@]}"
echo "verdict: store overhead at most 8 bytes per line: $(verdict at_most "$overhead" 8) ($overhead)"
echo "verdict: peak memory of every travik-dump form within TRAVIK_MEMORY + 4 MiB:" \
     "$(verdict at_most "$peak_kib" "$limit_kib") ($peak_kib KiB)"
exit 0
