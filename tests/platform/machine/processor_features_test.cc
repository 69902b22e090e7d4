#include "platform/machine/processor_features.h"

#include <gtest/gtest.h>

namespace travik {
namespace {

using Level = ProcessorFeatures::Level;

// A cap takes away what lies above its level and keeps the rest: the
// AVX2 level keeps the bit instructions that such processors have, the
// baseline keeps nothing but SSE2.
TEST(ProcessorFeatures, ACapTakesAwayWhatLiesAboveItsLevel) {
  const ProcessorFeatures all{
      .popcnt = true, .bmi1 = true, .avx2 = true, .avx512bw = true, .avx512vbmi2 = true};
  struct Case {
    Level level;
    ProcessorFeatures expected;
  };
  const Case cases[] = {
      {Level::kAvx512, all},
      {Level::kAvx2, {.popcnt = true, .bmi1 = true, .avx2 = true}},
      {Level::kBaseline, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LevelName(c.level));
    const ProcessorFeatures capped = all.CappedAt(c.level);
    EXPECT_EQ(c.expected.popcnt, capped.popcnt);
    EXPECT_EQ(c.expected.bmi1, capped.bmi1);
    EXPECT_EQ(c.expected.avx2, capped.avx2);
    EXPECT_EQ(c.expected.avx512bw, capped.avx512bw);
    EXPECT_EQ(c.expected.avx512vbmi2, capped.avx512vbmi2);
    EXPECT_EQ(c.level, WidestLevel(capped));
    EXPECT_EQ(c.level, VectorLevelNamed(LevelName(c.level)));
  }
  // A cap never gives what the processor lacks: AVX2 without BMI1 stays so.
  const ProcessorFeatures no_bmi{.popcnt = true, .avx2 = true};
  EXPECT_FALSE(no_bmi.CappedAt(Level::kAvx512).bmi1);
  EXPECT_EQ(Level::kAvx2, WidestLevel(no_bmi.CappedAt(Level::kAvx512)));
  EXPECT_FALSE(VectorLevelNamed("AVX2"));
  EXPECT_FALSE(VectorLevelNamed(""));
}

}  // namespace
}  // namespace travik
