#!/usr/bin/env bash
# The source folders are layers, bottom to top: the platform's folders (text,
# process, files, machine, terminal), then loading, output, dump, screen and
# control. A file may include its own folder and those below it, never one
# above. This reads every #include "folder/..." under src/ and fails on an
# upward one, naming the file, the line and the layers; a source file in a
# folder that is no layer, or an include of one, fails too.
#
# A layer's private/ folder (src/loading/private/, and tests/loading/private/
# for its tests) holds what no other layer may see, such as the post store's
# record layout: only the layer itself and its tests (tests/<layer>/) may
# include from it. That is checked in src/, tests/ and bench/ alike.
#
# The terminal front end (platform/terminal, on ncurses) is a leaf: it uses
# the platform layers below it, and only the programs' mains (*_main.cc)
# and its own tests (tests/platform/terminal/) include it, so that every
# other layer runs headless. That is checked in src/, tests/ and bench/
# alike.
set -euo pipefail

source_dir=${1:-${TRAVIK_SOURCE_DIR:-$(dirname "$0")/..}}
layers="platform/text platform/process platform/files platform/machine platform/terminal loading output dump screen control"
leaf="platform/terminal"

mapfile -t files < <(find "$source_dir/src" -type f \( -name '*.h' -o -name '*.cc' \) | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no source files under $source_dir/src"; exit 1; }
mapfile -t others < <(find "$source_dir/tests" "$source_dir/bench" -type f \( -name '*.h' -o -name '*.cc' \) 2>/dev/null | sort)

awk -v layers="$layers" -v leaf="$leaf" -v root="$source_dir/" '
  # The folder below src/ or tests/ of a file (none for bench/), and the
  # layer that folder belongs to: a private/ folder is its layer'"'"'s.
  function folder_of(path) { sub(/\/[^\/]*$/, "", path); return path }
  function layer_of(folder) { sub(/\/private$/, "", folder); return folder }
  function place(path) {
    file = path
    sub("^" root, "", file)
    in_src = file ~ /^src\//
    folder = file
    sub(/^(src|tests|bench)\//, "", folder)
    folder = folder ~ /\// ? folder_of(folder) : ""
    layer = layer_of(folder)
  }
  BEGIN {
    n = split(layers, order, " ")
    for (i = 1; i <= n; ++i) rank[order[i]] = i
    # Every source file, empty ones too, lies in a layer.
    for (i = 1; i < ARGC; ++i) {
      place(ARGV[i])
      if (!in_src) continue
      ++files
      if (!(layer in rank)) { print file ": the folder " folder " is no layer"; ++failures }
    }
  }
  FNR == 1 { place(FILENAME) }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*/, "", included)
    # Standard and system headers, and headers of the same folder named
    # without one, name no folder of ours.
    if (included !~ /\//) next
    target = folder_of(included)
    target_layer = layer_of(target)
    top = target
    sub(/\/.*/, "", top)
    if (!(top in rank) && !((top "/text") in rank)) next
    if (target ~ /\/private$/ && !(layer == target_layer && (in_src || file ~ /^tests\//))) {
      print file ":" FNR ": includes " included ", which only src/" target_layer \
            " and tests/" target_layer " may see"
      ++failures
    }
    if (target_layer == leaf && layer != leaf && file !~ /_main\.cc$/) {
      print file ":" FNR ": includes " included ", from the terminal front end (" leaf \
            "), which only the programs'"'"' mains and its own tests may include"
      ++failures
    }
    if (!in_src) next
    if (!(target_layer in rank)) {
      print file ":" FNR ": includes " included ", from " target ", which is no layer"
      ++failures
    } else if ((layer in rank) && rank[target_layer] > rank[layer]) {
      print file ":" FNR ": " layer " includes " included ", from the layer above (" target_layer ")"
      ++failures
    }
  }
  END {
    if (failures > 0) { print "layers_test: " failures " fault(s); the order is " layers; exit 1 }
    print "layers_test: " files " files, no upward include, no private one from outside, the terminal front end a leaf"
  }
' "${files[@]}" "${others[@]}"
