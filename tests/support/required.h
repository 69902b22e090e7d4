// What a test needs from outside itself, such as a built program or a
// tool on the PATH: where it is missing the test is skipped, and shows as
// skipped by name, except under CI, where everything must be there and
// the test fails instead.
#ifndef TRAVIK_TESTS_SUPPORT_REQUIRED_H_
#define TRAVIK_TESTS_SUPPORT_REQUIRED_H_

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace travik {

/// True when the tests run under CI: the environment variable CI is set,
/// and not to "false" or "0" (CI services set it to "true", as .ci/run
/// does).
inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  if (ci == nullptr) return false;
  const std::string_view value(ci);
  return !value.empty() && value != "false" && value != "0";
}

}  // namespace travik

/// Ends the test (or its SetUp) when `present` is false: skipped, naming
/// `what` is missing, or failed under CI.
#define SKIP_UNLESS_PRESENT(present, what)                                         \
  do {                                                                             \
    if (!(present)) {                                                              \
      if (::travik::UnderCi()) FAIL() << (what) << " is missing, and CI needs it"; \
      GTEST_SKIP() << (what) << " is missing";                                     \
    }                                                                              \
  } while (false)

#endif  // TRAVIK_TESTS_SUPPORT_REQUIRED_H_
