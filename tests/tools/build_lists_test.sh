#!/usr/bin/env bash
# CMakeLists.txt names every source it builds and every script it runs, and
# finds none by pattern: each .cc file under tests/ and bench/ and each test
# script under tests/terminal/ and tests/tools/ is named there, everything
# named there exists, and the Makefile's default FUZZ_TARGETS are exactly
# the fuzz targets.
set -euo pipefail
source_dir=${TRAVIK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$source_dir"
# This runs under make test: the inner make must not take part in the outer
# one's jobs.
unset MAKEFLAGS MFLAGS MAKELEVEL FUZZ_TARGETS
fail() { echo "FAIL: $*"; exit 1; }

named=$(grep -oE '(tests|bench)/[A-Za-z0-9_/]+\.(cc|sh)' CMakeLists.txt | sort -u)
present=$({
  find tests bench -name '*.cc'
  find tests/terminal tests/tools -name '*_test.sh'
} | sort -u)
unnamed=$(comm -13 <(echo "$named") <(echo "$present"))
[ -z "$unnamed" ] || fail "not named in CMakeLists.txt:"$'\n'"$unnamed"
for file in $named; do
  [ -e "$file" ] || fail "$file is named in CMakeLists.txt, but not in the tree"
done

fuzz_targets=$(find tests -name '*_fuzz.cc' -printf '%f\n' | sed 's/\.cc$//' | sort)
default_targets=$(make -s -f Makefile -f <(printf 'print-fuzz-targets:\n\t@echo $(FUZZ_TARGETS)\n') \
  print-fuzz-targets | tr ' ' '\n' | sed '/^$/d' | sort)
[ "$default_targets" = "$fuzz_targets" ] ||
  fail "the Makefile's FUZZ_TARGETS:"$'\n'"$default_targets"$'\n'"the fuzz targets:"$'\n'"$fuzz_targets"
echo "build_lists_test: $(wc -l <<<"$named") files named, all present, none left out"
