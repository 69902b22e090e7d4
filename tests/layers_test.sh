#!/usr/bin/env bash
# The source folders are layers, bottom to top: platform, loading, output,
# screen, control. A file may include its own folder and those below it,
# never one above. This reads every #include "folder/..." under src/ and
# fails on an upward one, naming the file, the line and the layers.
set -euo pipefail

source_dir=${1:-${TRAVIK_SOURCE_DIR:-$(dirname "$0")/..}}
layers=(platform loading output screen control)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

failures=0
checked=0
for file in "$source_dir"/src/*/*.h "$source_dir"/src/*/*.cc; do
  [ -e "$file" ] || continue
  folder=$(basename "$(dirname "$file")")
  own=$(rank "$folder")
  if [ "$own" -lt 0 ]; then
    echo "$file: the folder $folder is no layer"
    failures=$((failures + 1))
    continue
  fi
  checked=$((checked + 1))
  while IFS=: read -r line included; do
    target=${included%%/*}
    other=$(rank "$target")
    # Standard and system headers name no folder of ours.
    [ "$other" -lt 0 ] && continue
    if [ "$other" -gt "$own" ]; then
      echo "${file#"$source_dir"/}:$line: $folder includes $included, from the layer above ($target)"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done

[ "$checked" -gt 0 ] || { echo "no source files under $source_dir/src"; exit 1; }
if [ "$failures" -gt 0 ]; then
  echo "layers_test: $failures upward include(s); the order is ${layers[*]}"
  exit 1
fi
echo "layers_test: $checked files, no upward include"
