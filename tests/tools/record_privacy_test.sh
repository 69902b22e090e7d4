#!/usr/bin/env bash
# Code outside the post store cannot decode a record: a file that includes
# the store's read API compiles while it reads posts through it, and fails
# to compile as soon as it touches a record's parts. (Including the store's
# private headers from outside is the layer check's to refuse.)
set -euo pipefail
build=${TRAVIK_BUILD_DIR:?}
source_dir=${TRAVIK_SOURCE_DIR:?}
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$scratch/probe.cc" <<'PROBE'
#include "loading/post_store.h"

std::size_t FirstLineLength(const travik::PostView& post) {
  return post.FirstLine().text().size();
}
#ifdef DECODE
std::size_t RecordLength(const travik::LineNode& record) { return record.Text().size(); }
#endif
PROBE

compile() {
  "$compiler" -std=c++20 -fsyntax-only -I "$source_dir/src" -I "$build/generated" "$@" \
    "$scratch/probe.cc" 2>&1
}
out=$(compile) || fail "the read API alone does not compile: $out"
if out=$(compile -DDECODE); then fail "a record's text was read outside the store"; fi
grep -q "private" <<<"$out" || fail "the decode failed for another reason: $out"
echo "record_privacy_test: a record cannot be decoded outside the store"
