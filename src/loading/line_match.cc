#include "loading/line_match.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace travik {
namespace {

// The small and capital letters of code page 437 that the program's
// upper-casing pairs, besides a-z.
constexpr std::uint8_t kNationalPairs[][2] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};

// The other case of a byte, or the byte itself when it has none.
constexpr std::uint8_t OtherCase(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 32);
  if (b >= 'A' && b <= 'Z') return static_cast<std::uint8_t>(b + 32);
  for (const auto& pair : kNationalPairs) {
    if (b == pair[0]) return pair[1];
    if (b == pair[1]) return pair[0];
  }
  return b;
}

}  // namespace

constinit const std::array<std::uint8_t, 256> kFoldedCase = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<std::uint8_t>(b - 32);
  for (const auto& pair : kNationalPairs) table[pair[0]] = pair[1];
  return table;
}();

LineMatcher::LineMatcher(std::string_view cp437_text) : folded_(cp437_text) {
  for (char& c : folded_) c = static_cast<char>(kFoldedCase[static_cast<unsigned char>(c)]);
  first_a_ = folded_.empty() ? 0 : static_cast<unsigned char>(folded_[0]);
  first_b_ = OtherCase(first_a_);
}

std::size_t LineMatcher::size() const { return folded_.size(); }

bool LineMatcher::RestMatches(const unsigned char* at) const {
  for (std::size_t i = 1; i < folded_.size(); ++i) {
    if (kFoldedCase[at[i]] != static_cast<unsigned char>(folded_[i])) return false;
  }
  return true;
}

std::size_t LineMatcher::Find(std::string_view cp437_line, std::size_t from) const {
  const std::size_t n = folded_.size();
  if (from > cp437_line.size() || cp437_line.size() - from < n) return std::string_view::npos;
  if (n == 0) return from;
  const auto* line = reinterpret_cast<const unsigned char*>(cp437_line.data());
  // Every start from i to last leaves room for the whole text.
  const std::size_t last = cp437_line.size() - n;
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen starts at a time: the bytes that equal the first letter in
  // either case are candidates, and only they are compared further. The
  // load stays inside the line because i + 15 <= last.
  const __m128i a = _mm_set1_epi8(static_cast<char>(first_a_));
  const __m128i b = _mm_set1_epi8(static_cast<char>(first_b_));
  for (; i + 15 <= last; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, a), _mm_cmpeq_epi8(chunk, b))));
    while (mask != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      if (RestMatches(line + at)) return at;
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= last; ++i) {
    if ((line[i] == first_a_ || line[i] == first_b_) && RestMatches(line + i)) return i;
  }
  return std::string_view::npos;
}

}  // namespace travik
