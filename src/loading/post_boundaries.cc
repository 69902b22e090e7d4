#include "loading/post_boundaries.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace travik {

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// A byte repeated in all eight bytes of a word.
constexpr std::uint64_t EveryByte(char byte) {
  return 0x0101010101010101ull * static_cast<unsigned char>(byte);
}

// The marker bytes among the 16 bytes at p, one bit each.
inline unsigned MarkerBits16(const char* p) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[0])),
                                     _mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[1])))));
#else
  unsigned bits = 0;
  for (unsigned k = 0; k < 16; ++k) bits |= (IsMarkerFirstByte(p[k]) ? 1u : 0u) << k;
  return bits;
#endif
}

// The marker bytes among the 8 bytes at p, one bit each: a byte equal to
// the one sought is found as a zero byte of the difference, exactly (the
// test that adds 0x7F to the low seven bits of each byte cannot carry
// into the next one).
inline unsigned MarkerBits8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const auto zero_bytes = [](std::uint64_t v) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((v & kLow7) + kLow7) | v | kLow7);  // 0x80 where a byte of v is 0
  };
  const std::uint64_t found = zero_bytes(word ^ EveryByte(kMarkerFirstBytes[0])) |
                              zero_bytes(word ^ EveryByte(kMarkerFirstBytes[1]));
  // Gather the eight top bits into the low byte.
  return static_cast<unsigned>(((found >> 7) * 0x0102040810204080ull) >> 56);
}

// Calls found(at) for each marker byte of the line in turn, until it
// returns true. Lines are short: sixteen bytes are looked at in one step,
// the last sixteen of the line for its tail, without a call into the
// library and without reading past the line.
template <typename Found>
void ForEachMarkerByte(std::string_view line, Found&& found) {
  const auto each = [&](std::size_t base, unsigned bits) {
    for (; bits != 0; bits &= bits - 1) {
      if (found(base + static_cast<std::size_t>(std::countr_zero(bits)))) return true;
    }
    return false;
  };
  const std::size_t size = line.size();
  if (size < 16) {
    // Short lines, such as most end lines: the first eight bytes and the
    // last eight (they may overlap), or byte by byte below eight.
    unsigned bits = 0;
    if (size >= 8) {
      bits = MarkerBits8(line.data()) | MarkerBits8(line.data() + size - 8) << (size - 8);
    } else {
      for (std::size_t k = 0; k < size; ++k) bits |= (IsMarkerFirstByte(line[k]) ? 1u : 0u) << k;
    }
    each(0, bits);
    return;
  }
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    if (each(i, MarkerBits16(line.data() + i))) return;
  }
  if (i < size) each(i, MarkerBits16(line.data() + size - 16) >> (16 - (size - i)));
}

bool SeventhByteIsSpace(std::string_view line) {
  return line.size() >= 7 && line[6] == ' ';
}

// True when the line begins with a marker text of the kind.
bool StartsWithMarkerOf(std::string_view line, MarkerKind kind) {
  for (const MarkerText& marker : kMarkerTexts) {
    if (marker.kind == kind && line.starts_with(marker.text)) return true;
  }
  return false;
}

}  // namespace

std::optional<PostStartMatch> FindPostStart(std::string_view line) {
  // One pass finds the first marker text of each kind; the kinds are then
  // tried in their order.
  const bool msg_may_start = line.size() > 20;
  const bool tcl_may_start = SeventhByteIsSpace(line);
  std::array<std::size_t, kPostKindCodes.size()> first;
  first.fill(kNotFound);
  const std::size_t& msg = first[static_cast<std::size_t>(MarkerKind::kMsg)];
  const std::size_t& tcl = first[static_cast<std::size_t>(MarkerKind::kTcl)];
  const std::size_t& pb = first[static_cast<std::size_t>(MarkerKind::kPb)];
  ForEachMarkerByte(line, [&](std::size_t at) {
    const std::string_view rest = line.substr(at);
    for (const MarkerText& marker : kMarkerTexts) {
      std::size_t& position = first[static_cast<std::size_t>(marker.kind)];
      if (position == kNotFound && rest.starts_with(marker.text)) position = at;
    }
    // The first kind decides as soon as it is found.
    return msg_may_start && msg != kNotFound;
  });
  if (msg_may_start && msg != kNotFound) return PostStartMatch{kKindMsg, msg};
  if (tcl_may_start && tcl != kNotFound) return PostStartMatch{kKindTcl, tcl};
  if (pb != kNotFound) return PostStartMatch{kKindPb, 0};
  return std::nullopt;
}

bool IsPostEndLine(std::string_view line) {
  if (line.empty() || !IsMarkerFirstByte(line[0])) return false;
  if (line.size() < 20 && StartsWithMarkerOf(line, MarkerKind::kMsg)) return true;
  return StartsWithMarkerOf(line, MarkerKind::kTcl) && !SeventhByteIsSpace(line);
}

}  // namespace travik
