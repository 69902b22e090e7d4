#!/usr/bin/env bash
# The layer check (tests/layers_test.sh) run on small trees made here: a tree
# that keeps the rules passes, and each way of breaking them fails with a
# line that names the file and the fault.
set -euo pipefail
source_dir=${TRAVIK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# tree NAME FILE=INCLUDE...: a tree of files, each including one header
# ("-" for none).
tree() {
  local dir=$scratch/$1
  shift
  rm -rf "$dir"
  for entry in "$@"; do
    local file=${entry%%=*} included=${entry#*=}
    mkdir -p "$(dirname "$dir/$file")"
    if [ "$included" = "-" ]; then : >"$dir/$file"; else echo "#include \"$included\"" >"$dir/$file"; fi
  done
  echo "$dir"
}

# The files of a tree that keeps the rules.
good=(
  "src/platform/text/cp.h=-"
  "src/loading/private/record.h=platform/text/cp.h"
  "src/loading/store.cc=loading/private/record.h"
  "src/loading/store.h=platform/text/cp.h"
  "src/output/copy.cc=loading/store.h"
  "src/dump/dump.cc=output/copy.h"
  "src/control/main.cc=dump/dump.h"
  "tests/loading/private/records.h=loading/private/record.h"
  "tests/loading/store_test.cc=loading/private/records.h"
  "tests/screen/view_test.cc=loading/store.h"
  "bench/bench.cc=loading/store.h"
  "src/platform/terminal/term.h=platform/text/cp.h"
  "src/control/program_main.cc=platform/terminal/term.h"
  "tests/platform/terminal/term_test.cc=platform/terminal/term.h"
  "tests/terminal/probe_main.cc=platform/terminal/term.h"
)

out=$(bash "$source_dir/tests/layers_test.sh" "$(tree good "${good[@]}")" 2>&1) ||
  fail "a tree that keeps the rules: $out"

# Each case: what to add to the good tree, and the line the check must print.
cases=(
  "src/loading/up.cc=screen/view.h|src/loading/up.cc:1: loading includes screen/view.h, from the layer above (screen)"
  "src/output/up.cc=dump/dump.h|src/output/up.cc:1: output includes dump/dump.h, from the layer above (dump)"
  "src/screen/peek.cc=loading/private/record.h|src/screen/peek.cc:1: includes loading/private/record.h, which only src/loading and tests/loading may see"
  "tests/screen/peek_test.cc=loading/private/record.h|tests/screen/peek_test.cc:1: includes loading/private/record.h, which only src/loading and tests/loading may see"
  "tests/screen/peek2_test.cc=loading/private/records.h|tests/screen/peek2_test.cc:1: includes loading/private/records.h, which only src/loading and tests/loading may see"
  "bench/peek.cc=loading/private/record.h|bench/peek.cc:1: includes loading/private/record.h, which only src/loading and tests/loading may see"
  "src/extra/z.cc=-|src/extra/z.cc: the folder extra is no layer"
  "src/loading/odd.cc=loading/odd/x.h|src/loading/odd.cc:1: includes loading/odd/x.h, from loading/odd, which is no layer"
  "src/control/run.cc=platform/terminal/term.h|src/control/run.cc:1: includes platform/terminal/term.h, from the terminal front end (platform/terminal), which only the programs' mains and its own tests may include"
  "src/loading/keys.cc=platform/terminal/term.h|src/loading/keys.cc:1: includes platform/terminal/term.h, from the terminal front end (platform/terminal), which only the programs' mains and its own tests may include"
  "tests/control/run_test.cc=platform/terminal/term.h|tests/control/run_test.cc:1: includes platform/terminal/term.h, from the terminal front end (platform/terminal), which only the programs' mains and its own tests may include"
  "bench/screen.cc=platform/terminal/term.h|bench/screen.cc:1: includes platform/terminal/term.h, from the terminal front end (platform/terminal), which only the programs' mains and its own tests may include"
  "src/platform/terminal/up.cc=loading/store.h|src/platform/terminal/up.cc:1: platform/terminal includes loading/store.h, from the layer above (loading)"
)
for entry in "${cases[@]}"; do
  added=${entry%%|*} expected=${entry#*|}
  if out=$(bash "$source_dir/tests/layers_test.sh" "$(tree bad "${good[@]}" "$added")" 2>&1); then
    fail "$added passed the check"
  fi
  grep -qxF "$expected" <<<"$out" || fail "$added: expected '$expected', got: $out"
done
echo "layers_check_test: ${#cases[@]} faults found, the good tree passes"
