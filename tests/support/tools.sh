# Sourced by the test scripts. need TOOL...: a script that lacks one of the
# tools it runs exits with 77, which ctest shows as skipped, unless it runs
# under CI (CI set, and not to "false" or "0"), where everything must be
# there and the script fails instead.
under_ci() { [ -n "${CI:-}" ] && [ "$CI" != false ] && [ "$CI" != 0 ]; }

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    if under_ci; then
      echo "FAIL: $tool is missing, and CI needs it"
      exit 1
    fi
    echo "SKIP: $tool is missing"
    exit 77
  done
}
