#!/usr/bin/env bash
# The source folders are layers, bottom to top: the platform's folders (text,
# process, files, machine, terminal), then loading, output, screen and
# control. A file may include its own folder and those below it, never one
# above. This reads every #include "folder/..." under src/ and fails on an
# upward one, naming the file, the line and the layers; a source file in a
# folder that is no layer, or an include of one, fails too.
set -euo pipefail

source_dir=${1:-${TRAVIK_SOURCE_DIR:-$(dirname "$0")/..}}
layers="platform/text platform/process platform/files platform/machine platform/terminal loading output screen control"

mapfile -t files < <(find "$source_dir/src" -type f \( -name '*.h' -o -name '*.cc' \) | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no source files under $source_dir/src"; exit 1; }

awk -v layers="$layers" -v prefix="$source_dir/src/" '
  BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
  # The folder of a path below src/: everything before its last "/".
  function folder_of(path) { sub(/\/[^\/]*$/, "", path); return path }
  FNR == 1 {
    ++files
    file = FILENAME
    sub("^" prefix, "", file)
    folder = folder_of(file)
    if (!(folder in rank)) { print "src/" file ": the folder " folder " is no layer"; ++failures }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*/, "", included)
    # Standard and system headers, and headers of the same folder named
    # without one, name no folder of ours.
    if (included !~ /\//) next
    target = folder_of(included)
    top = target
    sub(/\/.*/, "", top)
    if (!(top in rank) && !((top "/text") in rank)) next
    if (!(target in rank)) {
      print "src/" file ":" FNR ": includes " included ", from " target ", which is no layer"
      ++failures
    } else if ((folder in rank) && rank[target] > rank[folder]) {
      print "src/" file ":" FNR ": " folder " includes " included ", from the layer above (" target ")"
      ++failures
    }
  }
  END {
    if (failures > 0) { print "layers_test: " failures " fault(s); the order is " layers; exit 1 }
    print "layers_test: " files " files, no upward include"
  }
' "${files[@]}"
