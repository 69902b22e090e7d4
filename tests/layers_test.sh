#!/usr/bin/env bash
# The source folders are layers, bottom to top: platform, loading, output,
# screen, control. A file may include its own folder and those below it,
# never one above. This reads every #include "folder/..." under src/ and
# fails on an upward one, naming the file, the line and the layers.
set -euo pipefail

source_dir=${1:-${TRAVIK_SOURCE_DIR:-$(dirname "$0")/..}}
layers="platform loading output screen control"

shopt -s nullglob
files=("$source_dir"/src/*/*.h "$source_dir"/src/*/*.cc)
[ "${#files[@]}" -gt 0 ] || { echo "no source files under $source_dir/src"; exit 1; }

awk -v layers="$layers" -v prefix="$source_dir/" '
  BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
  FNR == 1 {
    ++files
    count = split(FILENAME, parts, "/")
    folder = parts[count - 1]
    if (!(folder in rank)) { print FILENAME ": the folder " folder " is no layer"; ++failures }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*/, "", included)
    target = included
    sub(/\/.*/, "", target)
    # Standard and system headers name no folder of ours.
    if ((target in rank) && (folder in rank) && rank[target] > rank[folder]) {
      file = FILENAME
      sub("^" prefix, "", file)
      print file ":" FNR ": " folder " includes " included ", from the layer above (" target ")"
      ++failures
    }
  }
  END {
    if (failures > 0) { print "layers_test: " failures " upward include(s); the order is " layers; exit 1 }
    print "layers_test: " files " files, no upward include"
  }
' "${files[@]}"
