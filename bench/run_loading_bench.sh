#!/usr/bin/env bash
# The loading benchmark (make bench): a generated 200 MB capture loaded by
# travik-dump --count, timed side by side with a grep for the header
# markers and with wc -l on the same file, and what the post store costs
# per stored line. Exit status 1 only when travik-dump finds another number
# of posts than the generator wrote; the timings and the verdict on them are
# figures to read, not a pass or fail.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TRAVIK_BUILD_DIR:-build}
bytes=${TRAVIK_BENCH_BYTES:-200000000}
seed=1991
out=bench/out
capture=$out/capture-$seed-$bytes.log
runs=3

for tool in travik-dump make_capture loader_memory; do
  [ -x "$build/$tool" ] || { echo "missing $build/$tool: run make first" >&2; exit 1; }
done
mkdir -p "$out"
if [ ! -f "$capture" ] || [ ! -f "$capture.posts" ]; then
  echo "writing $capture ..."
  "$build/make_capture" "$seed" "$bytes" "$capture" > "$capture.posts"
fi
cat "$capture" > /dev/null  # into the page cache, so every command reads from memory

export LC_ALL=C  # the same byte semantics for all three, and grep's fastest mode

# best_of NAME COMMAND...: runs the command $runs times, keeps the shortest
# wall time in seconds in $best and its output in $result.
best_of() {
  local name=$1 start end elapsed
  shift
  best=
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    result=$("$@")
    end=$EPOCHREALTIME
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [ -z "$best" ] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$elapsed
    fi
  done
  printf '%-44s %8s s   %s\n' "$name" "$best" "$result"
}

size_mb=$(awk -v b="$(stat -L -c %s "$capture")" 'BEGIN { printf "%.0f", b / 1e6 }')
echo "capture: $capture ($size_mb MB), best of $runs runs, TRAVIK_MEMORY=${TRAVIK_MEMORY:-64M (default)}"
best_of "travik-dump --count (posts)" "$build/travik-dump" --count "$capture"
dump=$best
dump_posts=$result
best_of "grep -c -F <five markers> (lines)" grep -c -F -e '( Brev' -e '( Text' -e '(Brev ' -e '(Text ' -e '>>> ' "$capture"
grep_time=$best
best_of "wc -l (lines)" wc -l "$capture"
echo "posts written by the generator: $(cat "$capture.posts"), found by travik-dump: $dump_posts"
awk -v d="$dump" -v g="$grep_time" 'BEGIN {
  printf "grep time / travik-dump time: %.2f (1.00 or more: travik-dump is at least as fast)\n", g / d }'
"$build/loader_memory" "$capture"

if awk -v d="$dump" -v g="$grep_time" 'BEGIN { exit !(d > g) }'; then
  echo "verdict: travik-dump --count is slower than the grep"
else
  echo "verdict: travik-dump --count is at least as fast as the grep"
fi
if [ "$dump_posts" != "$(cat "$capture.posts")" ]; then
  echo "travik-dump did not find every post the generator wrote"
  exit 1
fi
exit 0
