// Scanning captured bytes a vector at a time: the end of a line and what the
// line holds, and translating plain text into its stored form. The loader's
// hot path: on x86-64 AVX2 when the processor has it (chosen once, at
// start-up), else SSE2; plain loops elsewhere.
#ifndef TRAVIK_LOADING_BYTE_SCAN_H_
#define TRAVIK_LOADING_BYTE_SCAN_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The AVX2 scan is built into every x86-64 binary and chosen at run time,
// so the program still runs on processors without it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRAVIK_SCAN_AVX2 1
#else
#define TRAVIK_SCAN_AVX2 0
#endif

#include "loading/line_cleaning.h"
#include "loading/stored_text.h"

namespace travik {

/// What a scan found out about a line, so that the loader can skip work
/// that cannot apply to it.
struct LineTraits {
  /// The line holds '(' or '>': only then can it begin or end a post.
  bool marker_bytes = false;
  /// Every byte is LF or 32 to 126: cleaning drops nothing and only
  /// translates the national codes, so the stored text keeps the length.
  bool plain = true;
};

namespace scan_detail {

/// What each byte becomes in the stored text: itself, its national letter,
/// or 0 when cleaning drops it (byte 0 is never allowed).
inline constexpr std::array<unsigned char, 256> kCleaned = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 1; b < 256; ++b) {
    if (AllowedChars[b]) table[b] = static_cast<unsigned char>(b);
  }
  for (std::size_t k = 0; k < NationalCodes.size(); ++k) {
    table[NationalCodes[k]] = NationalLetters[k];
  }
  return table;
}();

inline bool IsPlain(unsigned char b) { return b == '\n' || (b >= 32 && b <= 126); }

#if defined(__SSE2__)
inline __m128i Load(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline unsigned Mask(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }

// Copies 16 bytes and puts the national letters in place of their codes,
// without a branch: each code is compared for and xored into its letter.
inline __m128i Translate(__m128i x) {
  __m128i y = x;
  for (std::size_t k = 0; k < NationalCodes.size(); ++k) {
    const __m128i hit = _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(NationalCodes[k])));
    const char flip = static_cast<char>(NationalCodes[k] ^ NationalLetters[k]);
    y = _mm_xor_si128(y, _mm_and_si128(hit, _mm_set1_epi8(flip)));
  }
  return y;
}

inline void TranslateChunk(const char* src, char* out) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Translate(Load(src)));
}
#endif

}  // namespace scan_detail

/// How many bytes of a line ScanLine writes out in their stored form.
inline constexpr std::size_t kScanStored = kMaxStoredText;

/// How far past its limit ScanLine may read.
inline constexpr std::size_t kScanOverread = 63;

namespace scan_detail {

/// ScanLine with SSE2 (plain loops where there is none). Reads up to 15
/// bytes past p + limit.
inline std::size_t ScanLineBaseline(const char* p, std::size_t limit, LineTraits* traits,
                                    char* stored) {
#if defined(__SSE2__)
  static_assert(kScanStored % 16 == 0);
  unsigned markers = 0;
  unsigned odd = 0;
  for (std::size_t i = 0; i < limit; i += 16) {
    const __m128i x = Load(p + i);
    if (i < kScanStored && stored != nullptr) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + i), Translate(x));
    }
    const unsigned valid = limit - i >= 16 ? 0xFFFFu : (1u << (limit - i)) - 1;
    const unsigned crs = Mask(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))) & valid;
    const unsigned before = crs != 0 ? (crs & (0u - crs)) - 1 : valid;
    markers |= Mask(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('(')),
                                 _mm_cmpeq_epi8(x, _mm_set1_epi8('>')))) &
               before;
    const __m128i plain =
        _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(31)),
                                   _mm_cmplt_epi8(x, _mm_set1_epi8(127))),
                     _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
    odd |= ~Mask(plain) & before;
    if (crs != 0) {
      traits->marker_bytes = markers != 0;
      traits->plain = odd == 0;
      return i + static_cast<std::size_t>(std::countr_zero(crs));
    }
  }
  traits->marker_bytes = markers != 0;
  traits->plain = odd == 0;
  return limit;
#else
  traits->marker_bytes = false;
  traits->plain = true;
  for (std::size_t i = 0; i < limit; ++i) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    if (b == '\r') return i;
    if (i < kScanStored) stored[i] = static_cast<char>(kCleaned[b]);
    traits->marker_bytes |= b == '(' || b == '>';
    traits->plain &= IsPlain(b);
  }
  return limit;
#endif
}

#if TRAVIK_SCAN_AVX2
/// Whether this processor runs the AVX2 scan; settled before main.
inline const bool kHaveAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

/// ScanLine with AVX2, 32 bytes at a time, translating through byte
/// shuffles. Only to be called when kHaveAvx2 holds. Reads up to 63 bytes
/// past p + limit.
std::size_t ScanLineAvx2(const char* p, std::size_t limit, LineTraits* traits, char* stored);
#endif

}  // namespace scan_detail

/// Looks for the first CR among the first limit bytes at p and returns its
/// index, or limit when there is none; traits describe the bytes before it.
/// On the way it writes the first kScanStored bytes to stored, translated
/// as cleaning translates plain text: when traits->plain comes out true,
/// the line's stored form is already there. Reads up to kScanOverread
/// bytes past p + limit, which the caller's buffer must allow (their values
/// do not matter); stored must have room for kScanStored bytes.
inline std::size_t ScanLine(const char* p, std::size_t limit, LineTraits* traits, char* stored) {
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx2) return scan_detail::ScanLineAvx2(p, limit, traits, stored);
#endif
  return scan_detail::ScanLineBaseline(p, limit, traits, stored);
}

/// The stored form of text whose bytes are all plain (see LineTraits):
/// the same bytes with the national codes translated. Writes exactly
/// text.size() bytes to out.
inline void TranslatePlainText(const char* text, std::size_t size, char* out) {
  using namespace scan_detail;
#if defined(__SSE2__)
  if (size >= 16) {
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) TranslateChunk(text + i, out + i);
    // The last chunk overlaps the one before; it is translated from the
    // source again, so the overlap comes out the same.
    if (i < size) TranslateChunk(text + size - 16, out + size - 16);
    return;
  }
  char in[16] = {};
  char translated[16];
  std::memcpy(in, text, size);
  TranslateChunk(in, translated);
  std::memcpy(out, translated, size);
#else
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = static_cast<char>(kCleaned[static_cast<unsigned char>(text[i])]);
  }
#endif
}

}  // namespace travik

#endif  // TRAVIK_LOADING_BYTE_SCAN_H_
