// vector_level: prints the vector level the program's fast paths run at
// here ("avx512", "avx2" or "baseline"), as TRAVIK_VECTOR_LEVEL leaves it,
// and on a second line the processor extensions they may use. For the
// loading benchmark, which names the level behind each figure.
#include <cstdio>
#include <string>

#include "platform/machine/processor_features.h"

int main() {
  const travik::ProcessorFeatures& features = travik::Processor();
  std::string names;
  const struct {
    bool present;
    const char* name;
  } extensions[] = {{features.avx512vbmi2, "avx512vbmi2"}, {features.avx512bw, "avx512bw"},
                    {features.avx2, "avx2"},               {features.bmi1, "bmi1"},
                    {features.popcnt, "popcnt"}};
  for (const auto& extension : extensions) {
    if (!extension.present) continue;
    if (!names.empty()) names += ' ';
    names += extension.name;
  }
  std::printf("%s\n%s\n", std::string(travik::LevelName(travik::WidestLevel(features))).c_str(),
              names.empty() ? "sse2 only" : names.c_str());
  return 0;
}
