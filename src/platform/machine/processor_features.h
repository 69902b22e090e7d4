// The processor's instruction-set extensions that the vector code uses,
// probed once for the whole program.
#ifndef TRAVIK_PLATFORM_MACHINE_PROCESSOR_FEATURES_H_
#define TRAVIK_PLATFORM_MACHINE_PROCESSOR_FEATURES_H_

#include <optional>
#include <string_view>

// x86-64 code for AVX2 and AVX-512 is built into every binary through
// function attributes and chosen at run time, so that the program still
// runs on processors without them.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRAVIK_X86_VECTORS 1
#else
#define TRAVIK_X86_VECTORS 0
#endif

namespace travik {

/// What the processor offers of the extensions the fast paths use. A path
/// is chosen only when every extension it uses is here: a machine, such as
/// a virtual one, may offer AVX2 without BMI1.
struct ProcessorFeatures {
  bool popcnt = false;
  bool bmi1 = false;       // TZCNT, BLSR
  bool avx2 = false;
  bool avx512bw = false;   // with AVX-512 F, which it needs
  bool avx512vbmi2 = false;  // with AVX-512 F and BW: packing bytes in one step

  /// The features up to a level of vector instructions: each level drops
  /// what lies above it.
  enum class Level { kBaseline, kAvx2, kAvx512 };
  ProcessorFeatures CappedAt(Level level) const;
};

/// The name of the environment variable that caps the vector level for a
/// run: "baseline" (SSE2 alone), "avx2" or "avx512". Benchmarks and tests
/// use it to time or check a slower way on a processor that has a faster
/// one; it can only take away what the processor has.
inline constexpr const char* kVectorLevelVariable = "TRAVIK_VECTOR_LEVEL";

/// The level named by a value of kVectorLevelVariable, none for another.
std::optional<ProcessorFeatures::Level> VectorLevelNamed(std::string_view name);

/// This processor's features, capped as kVectorLevelVariable says: probed
/// on first use, then the same for the rest of the run.
const ProcessorFeatures& Processor();

/// The widest level of the features: what the vector code runs at.
ProcessorFeatures::Level WidestLevel(const ProcessorFeatures& features);

/// The name of a level, as kVectorLevelVariable takes it.
std::string_view LevelName(ProcessorFeatures::Level level);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_MACHINE_PROCESSOR_FEATURES_H_
