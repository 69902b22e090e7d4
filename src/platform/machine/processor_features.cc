/*
 * Finds which vector extensions the processor offers and sums them up as a level. Processor probes
 * once, applies the cap from the environment and keeps the result for later calls.
 * VectorLevelNamed compares against LevelName, so reading and writing a level share one spelling.
 */
#include "platform/machine/processor_features.h"

#include <cstdlib>

namespace travik {

namespace {

ProcessorFeatures Probe() {
  // Where the x86 vector code is not built, every flag stays false.
  ProcessorFeatures found;
#if TRAVIK_X86_VECTORS
  __builtin_cpu_init();
  found.popcnt = __builtin_cpu_supports("popcnt") != 0;
  found.bmi1 = __builtin_cpu_supports("bmi") != 0;
  found.avx2 = __builtin_cpu_supports("avx2") != 0;
  found.avx512bw =
      __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
  found.avx512vbmi2 = found.avx512bw && __builtin_cpu_supports("avx512vbmi2") != 0;
#endif
  return found;
}

}  // namespace

ProcessorFeatures ProcessorFeatures::CappedAt(Level level) const {
  ProcessorFeatures capped = *this;
  // Relies on the enumerators rising in width: kAvx2 clears the two AVX-512 flags, kBaseline all
  // five.
  if (level < Level::kAvx512) capped.avx512bw = capped.avx512vbmi2 = false;
  if (level < Level::kAvx2) capped.avx2 = capped.bmi1 = capped.popcnt = false;
  return capped;
}

std::optional<ProcessorFeatures::Level> VectorLevelNamed(std::string_view name) {
  for (const auto level : {ProcessorFeatures::Level::kBaseline, ProcessorFeatures::Level::kAvx2,
                           ProcessorFeatures::Level::kAvx512}) {
    if (name == LevelName(level)) return level;
  }
  return std::nullopt;
}

const ProcessorFeatures& Processor() {
  // The initialiser runs once, even if several threads call first; later changes to the
  // environment have no effect.
  static const ProcessorFeatures features = [] {
    const ProcessorFeatures probed = Probe();
    const char* cap = std::getenv(kVectorLevelVariable);
    // An unset variable or an unknown name means no cap.
    const std::optional<ProcessorFeatures::Level> level =
        cap == nullptr ? std::nullopt : VectorLevelNamed(cap);
    return level ? probed.CappedAt(*level) : probed;
  }();
  return features;
}

ProcessorFeatures::Level WidestLevel(const ProcessorFeatures& features) {
  if (features.avx512bw) return ProcessorFeatures::Level::kAvx512;
  // Goes by avx2 alone, so AVX2 without BMI1 still gives kAvx2.
  if (features.avx2) return ProcessorFeatures::Level::kAvx2;
  return ProcessorFeatures::Level::kBaseline;
}

std::string_view LevelName(ProcessorFeatures::Level level) {
  switch (level) {
    case ProcessorFeatures::Level::kAvx512:
      return "avx512";
    case ProcessorFeatures::Level::kAvx2:
      return "avx2";
    case ProcessorFeatures::Level::kBaseline:
      break;
  }
  return "baseline";
}

}  // namespace travik
