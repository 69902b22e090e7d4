#!/bin/sh
# fuzz_run.sh [--fresh] BINARY SEEDS CORPUS [libFuzzer options...]
# Runs a fuzz target on its seeds (the files in the folder SEEDS, which
# must hold some: a target that started from nothing would find little in
# the runs of the test pass, and nobody would see it) and the inputs it has
# found before in CORPUS, where new ones go. --fresh starts CORPUS empty,
# so that a run with a fixed seed and a fixed number of runs takes the same
# path every time (the test pass); without it the corpus grows from run to
# run (make fuzz).
set -eu
fresh=no
if [ "$1" = "--fresh" ]; then
  fresh=yes
  shift
fi
binary=$1
seeds=$2
corpus=$3
shift 3
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
  echo "fuzz_run.sh: no seeds in $seeds" >&2
  exit 1
fi
if [ "$fresh" = yes ]; then rm -rf "$corpus"; fi
# A smaller quarantine of freed memory than AddressSanitizer's 256 MB: the
# targets allocate afresh for every input, and memory not reused soon means
# a page fault for every new page, which is most of a run's time here.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
mkdir -p "$corpus"
# Findings go where they were asked to go, or into this folder, named from
# here: a target may run the program in a working folder of its own, and
# a finding is written while it runs.
prefix=-artifact_prefix=$PWD/
for option in "$@"; do
  case $option in
    -artifact_prefix=/*) prefix= ;;
    -artifact_prefix=*) prefix=-artifact_prefix=$PWD/${option#-artifact_prefix=} ;;
  esac
done
exec "$binary" "$@" $prefix "$corpus" "$seeds"
