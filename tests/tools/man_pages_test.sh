#!/usr/bin/env bash
# The manual pages format without a warning (groff -ww): on groff's
# default device when it has one (groff-base alone lacks it), and on a
# UTF-8 terminal as man shows them.
set -euo pipefail
source_dir=${TRAVIK_SOURCE_DIR:?}
source "$(dirname "$0")/../support/tools.sh"
need groff
devices=(-Tutf8)
if groff -z </dev/null 2>/dev/null; then
  devices+=("")
fi
status=0
for page in "$source_dir"/man/*.1; do
  for device in "${devices[@]}"; do
    warnings=$(groff -man -ww -z $device "$page" 2>&1) || true
    if [ -n "$warnings" ]; then
      echo "FAIL: groff -man -ww -z $device $page:"
      echo "$warnings"
      status=1
    fi
  done
done
[ "$(ls "$source_dir"/man/*.1 | wc -l)" -eq 2 ] || { echo "FAIL: expected two pages"; status=1; }
exit $status
