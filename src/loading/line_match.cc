#include "loading/line_match.h"

#include <cstdint>
#include <cstring>

#include "platform/text/cp437_case.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if TRAVIK_X86_VECTORS
#include <immintrin.h>
#endif

namespace travik {
namespace {

// The other case of a letter: the byte that upper-cases to the same capital
// as b; b itself when it has none.
std::uint8_t OtherCase(std::uint8_t b) {
  for (int other = 0; other < 256; ++other) {
    if (other != b && UpCaseChar(static_cast<std::uint8_t>(other)) == UpCaseChar(b)) {
      return static_cast<std::uint8_t>(other);
    }
  }
  return b;
}

#if TRAVIK_X86_VECTORS
// Whether this processor has AVX2; settled before main.
const bool kHaveAvx2 = Processor().avx2;
#endif

}  // namespace

LineMatcher::LineMatcher(std::string_view cp437_text) : folded_(UpCaseStr(cp437_text)) {
  first_a_ = folded_.empty() ? 0 : static_cast<unsigned char>(folded_[0]);
  first_b_ = OtherCase(first_a_);
  second_a_ = folded_.size() < 2 ? 0 : static_cast<unsigned char>(folded_[1]);
  second_b_ = OtherCase(second_a_);
}

std::size_t LineMatcher::size() const { return folded_.size(); }

bool LineMatcher::RestMatches(const unsigned char* at) const {
  for (std::size_t i = 1; i < folded_.size(); ++i) {
    if (UpCaseChar(at[i]) != static_cast<unsigned char>(folded_[i])) return false;
  }
  return true;
}

#if TRAVIK_X86_VECTORS
// The search of Find with 32 starts at a time, for a line of at least 33
// bytes; only called where the processor has AVX2.
__attribute__((target("avx2"))) std::size_t LineMatcher::FindAvx2(const unsigned char* line,
                                                                  std::size_t size,
                                                                  std::size_t from) const {
  const std::size_t n = folded_.size();
  const std::size_t last = size - n;
  const std::size_t extra = n >= 2 ? 1 : 0;
  const std::size_t last_base = size - 32 - extra;
  const __m256i first_a = _mm256_set1_epi8(static_cast<char>(first_a_));
  const __m256i first_b = _mm256_set1_epi8(static_cast<char>(first_b_));
  const __m256i second_a = _mm256_set1_epi8(static_cast<char>(second_a_));
  const __m256i second_b = _mm256_set1_epi8(static_cast<char>(second_b_));
  for (std::size_t i = from;;) {
    const std::size_t base = i < last_base ? i : last_base;
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + base));
    __m256i candidates = _mm256_or_si256(_mm256_cmpeq_epi8(at, first_a), _mm256_cmpeq_epi8(at, first_b));
    if (extra != 0) {
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + base + 1));
      candidates = _mm256_and_si256(
          candidates,
          _mm256_or_si256(_mm256_cmpeq_epi8(next, second_a), _mm256_cmpeq_epi8(next, second_b)));
    }
    std::uint32_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(candidates));
    mask &= ~std::uint32_t{0} << (i - base);
    if (last - base < 31) mask &= (std::uint32_t{2} << (last - base)) - 1;
    while (mask != 0) {
      const std::size_t start = base + static_cast<std::size_t>(__builtin_ctz(mask));
      if (RestMatches(line + start)) return start;
      mask &= mask - 1;
    }
    i = base + 32;
    if (base == last_base || i > last) return std::string_view::npos;
  }
}
#endif

bool LineMatcher::Runs(Way way) {
#if TRAVIK_X86_VECTORS
  if (way == Way::kThirtyTwo) return kHaveAvx2;
#endif
  return way == Way::kSixteen;
}

std::size_t LineMatcher::Find(std::string_view cp437_line, std::size_t from) const {
#if TRAVIK_X86_VECTORS
  return FindBy(kHaveAvx2 ? Way::kThirtyTwo : Way::kSixteen, cp437_line, from);
#else
  return FindBy(Way::kSixteen, cp437_line, from);
#endif
}

std::size_t LineMatcher::FindBy(Way way, std::string_view cp437_line, std::size_t from) const {
  const std::size_t n = folded_.size();
  if (from > cp437_line.size() || cp437_line.size() - from < n) return std::string_view::npos;
  if (n == 0) return from;
  const auto* line = reinterpret_cast<const unsigned char*>(cp437_line.data());
  std::size_t size = cp437_line.size();
  // Every start from `from` to last leaves room for the whole text.
  const std::size_t last = size - n;
#if TRAVIK_X86_VECTORS
  // A line too short for one 32-byte chunk takes the 16-byte way, which
  // pads only the shortest lines.
  if (way == Way::kThirtyTwo && size >= 33) return FindAvx2(line, size, from);
#else
  static_cast<void>(way);
#endif
#if defined(__SSE2__)
  // Sixteen starts at a time: a start is a candidate when its byte is the
  // text's first letter in either case and, for a longer text, the next
  // byte its second; only candidates are compared further. The chunks are
  // loaded whole: the last one overlaps the one before it, and a line too
  // short for one chunk is copied into a zeroed buffer first. Starts before
  // from or after last are masked off.
  const std::size_t extra = n >= 2 ? 1 : 0;  // the second letter's load reaches one further
  alignas(16) unsigned char padded[48];
  if (size < 16 + extra) {
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, line, size);
    line = padded;
    size = 16 + extra;
  }
  const std::size_t last_base = size - 16 - extra;
  const __m128i first_a = _mm_set1_epi8(static_cast<char>(first_a_));
  const __m128i first_b = _mm_set1_epi8(static_cast<char>(first_b_));
  const __m128i second_a = _mm_set1_epi8(static_cast<char>(second_a_));
  const __m128i second_b = _mm_set1_epi8(static_cast<char>(second_b_));
  for (std::size_t i = from;;) {
    const std::size_t base = i < last_base ? i : last_base;
    const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + base));
    __m128i candidates = _mm_or_si128(_mm_cmpeq_epi8(at, first_a), _mm_cmpeq_epi8(at, first_b));
    if (extra != 0) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + base + 1));
      candidates = _mm_and_si128(
          candidates, _mm_or_si128(_mm_cmpeq_epi8(next, second_a), _mm_cmpeq_epi8(next, second_b)));
    }
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(candidates));
    mask &= ~0u << (i - base);
    if (last - base < 15) mask &= (2u << (last - base)) - 1;
    while (mask != 0) {
      const std::size_t start = base + static_cast<std::size_t>(__builtin_ctz(mask));
      if (RestMatches(line + start)) return start;
      mask &= mask - 1;
    }
    i = base + 16;
    if (base == last_base || i > last) return std::string_view::npos;
  }
#else
  for (std::size_t i = from; i <= last; ++i) {
    if ((line[i] == first_a_ || line[i] == first_b_) && RestMatches(line + i)) return i;
  }
  return std::string_view::npos;
#endif
}

}  // namespace travik
