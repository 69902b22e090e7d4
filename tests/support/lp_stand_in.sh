#!/bin/sh
# A stand-in for the print spooler's client, lp, for the tests of printing.
# The tests put a command named lp first on PATH that runs this script
# (tests/support/spooler_stand_in.h for the unit tests, lp_on_path below for
# the terminal tests). TRAVIK_TEST_LP names what it does, and what it reads
# of the job is added to the file TRAVIK_TEST_SPOOLED:
#
#   accept          reads the whole job and takes it, as lp with a printer
#   accept-warning  the same, with a warning on its standard error
#   refuse          no printer set up: says so and fails at once
#   refuse-silently fails at once without a word
#   refuse-first    refuses the first job of a run (TRAVIK_TEST_SPOOLED.refused
#                   remembers it), then takes every job as accept does
#   end-early       ends at once with success, before reading anything
#   killed          is killed at once
#   fail-at-end     reads the whole job, then fails it
#   hang            takes nothing and never ends
#   take-then-hang  reads the whole job and never ends
#
# Sourced with the argument "--define" it only defines lp_on_path FOLDER, for
# shell tests: a command lp in FOLDER that runs this script.
if [ "${1:-}" = "--define" ]; then
  lp_stand_in_script=$(cd "$(dirname "${BASH_SOURCE:-$0}")" && pwd)/lp_stand_in.sh
  lp_on_path() {
    mkdir -p "$1"
    printf '#!/bin/sh\nexec sh %s "$@"\n' "'$lp_stand_in_script'" >"$1/lp"
    chmod +x "$1/lp"
  }
  return 0 2>/dev/null || exit 0
fi

spooled=${TRAVIK_TEST_SPOOLED:-/dev/null}
take() { cat >>"$spooled"; }
refuse() {
  echo 'lp: Error - No default destination' >&2
  exit 1
}

case ${TRAVIK_TEST_LP:-accept} in
  accept) take; echo 'request id is PRN-1 (1 file(s))' ;;
  accept-warning) take; echo 'lp: warning' >&2 ;;
  refuse) refuse ;;
  refuse-silently) exit 3 ;;
  refuse-first)
    if [ ! -e "$spooled.refused" ]; then
      : >"$spooled.refused"
      refuse
    fi
    take ;;
  end-early) exit 0 ;;
  killed) kill -9 $$ ;;
  fail-at-end) take; printf 'lp: job\nrejected\n' >&2; exit 2 ;;
  hang) exec sleep 60 ;;
  take-then-hang) cat >/dev/null; exec sleep 60 ;;
  *) echo "lp stand-in: no behaviour '$TRAVIK_TEST_LP'" >&2; exit 99 ;;
esac
