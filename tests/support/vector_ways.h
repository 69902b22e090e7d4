// Tests that run once for every way the code has of doing a step with
// vector instructions. A way this processor cannot run is reported as
// skipped, with the reason, rather than passing without having run.
#ifndef TRAVIK_TESTS_SUPPORT_VECTOR_WAYS_H_
#define TRAVIK_TESTS_SUPPORT_VECTOR_WAYS_H_

#include <gtest/gtest.h>

#include <string>

namespace travik {

/// One way of doing a step: its name, whether this processor runs it, and
/// what runs it (a function, or a value that chooses the way).
template <typename Function>
struct Way {
  const char* name;
  bool runs_here;
  Function function;
};

/// The test name of a way: its name with an underscore for every
/// character a test name cannot hold.
template <typename Function>
std::string WayName(const ::testing::TestParamInfo<Way<Function>>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9');
    if (!letter_or_digit) c = '_';
  }
  return name;
}

/// The fixture of a test that every way must pass; TEST_P bodies call
/// function(). Instantiate it with the ways and WayName.
template <typename Function>
class EveryWay : public ::testing::TestWithParam<Way<Function>> {
 protected:
  void SetUp() override {
    if (!this->GetParam().runs_here) {
      GTEST_SKIP() << "this processor cannot run the " << this->GetParam().name << " way";
    }
  }
  Function function() const { return this->GetParam().function; }
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_VECTOR_WAYS_H_
