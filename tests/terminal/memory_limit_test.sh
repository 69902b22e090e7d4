#!/usr/bin/env bash
# Runs build/travik in tmux with a memory budget the process cannot have:
# TRAVIK_MEMORY=100G under "ulimit -v 100000" (about 98 MB of address
# space), on a capture of 80 MB. The budget is held to what the store
# could reserve, so the capture loads in parts with the memory notice, F5
# loads each next part, and the last part ends at the capture's last post.
set -euo pipefail

build=${TRAVIK_BUILD_DIR:?TRAVIK_BUILD_DIR must name the build folder}
travik=$build/travik
work=$(mktemp -d "${TMPDIR:-/tmp}/travik-memory.XXXXXX")
source "$(dirname "$0")/tmux_session.sh"

if [ ! -x "$build/make_capture" ]; then
  under_ci && fail "make_capture is not built here, and CI needs it"
  echo "SKIP: make_capture is not built here"
  exit 77
fi
posts=$("$build/make_capture" 7 80000000 "$work/big.log")

new_server
rm -f "$work/exit"
tm -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
  "ulimit -v 100000; env TERM=tmux-256color TRAVIK_MEMORY=100G '$travik' big.log d.txt; echo \$? > '$work/exit'; sleep 600"
wait_for "Moderfilen är tyvärr för stor att rymmas i sin helhet." 30
parts=1
for _ in $(seq 10); do
  wait_for "TRYCK NÅGON TANGENT!" 30
  # The part's first post, its last, then the menu or, after the
  # capture's last post, the summary.
  tm send-keys x G Right
  for _ in $(seq 200); do
    screen_text | grep -qE "^(Du har nått sista inlästa inlägget\.|[0-9]+ st inlägg av)" && break
    sleep 0.05
  done
  if screen_text | grep -qF "st inlägg av"; then break; fi
  wait_for "Du har nått sista inlästa inlägget."
  tm send-keys f
  parts=$((parts + 1))
done
expect_row 1 "0 st inlägg av $posts kopierade från BIG.LOG till D.TXT."
[ "$parts" -ge 2 ] || fail "the capture loaded in $parts part"
tm send-keys q
wait_for_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"

echo "memory_limit_test: all checks passed"
