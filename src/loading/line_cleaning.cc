#include "loading/line_cleaning.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "loading/byte_scan.h"
#include "platform/machine/processor_features.h"

#if TRAVIK_X86_VECTORS
#include <immintrin.h>
#endif

namespace travik {

namespace {

constexpr unsigned char kBackspace = 8;

// Erasing the first backspace together with the byte in front of it,
// again and again, leaves what a stack leaves when every backspace pops
// the byte on top (or nothing, when the stack is empty). Only the bytes
// from the first backspace to the last need a look, each without a
// branch: it is written to the top, and the top moves up for a byte and
// down, if it can, for a backspace. The rest moves down whole.
std::size_t ApplyBackspaces(char* out, std::size_t length, std::size_t first, std::size_t last) {
  std::size_t kept = first;
  for (std::size_t i = first; i <= last; ++i) {
    const char c = out[i];
    out[kept] = c;
    const bool backspace = static_cast<unsigned char>(c) == kBackspace;
    kept = backspace ? kept - (kept != 0) : kept + 1;
  }
  const std::size_t rest = length - last - 1;
  std::memmove(out + kept, out + last + 1, rest);
  return kept + rest;
}

}  // namespace

std::size_t CleanLineInto(std::string_view text, char* out) {
  // Filter and translate in one pass without branches: every byte is
  // written, and the output position moves on only for bytes that stay.
  std::size_t length = 0;
  bool has_backspace = false;
  for (const char c : text) {
    const unsigned char cleaned = scan_detail::kCleaned[static_cast<unsigned char>(c)];
    out[length] = static_cast<char>(cleaned);
    length += cleaned != 0;
    has_backspace |= cleaned == kBackspace;
  }
  return has_backspace ? ApplyBackspaces(out, length, 0, length - 1) : length;
}

#if TRAVIK_X86_VECTORS
namespace {

// CleanTranslatedInto 64 bytes at a time: the bytes cleaning keeps are
// packed together in one step, and only backspaces are left to apply.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t
CleanTranslatedAvx512(std::string_view text, char* out) {
  std::size_t length = 0;
  bool backspaces = false;
  for (std::size_t i = 0; i < text.size(); i += 64) {
    const std::size_t left = std::min<std::size_t>(text.size() - i, 64);
    const __mmask64 in = left == 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
    const __m512i x = _mm512_maskz_loadu_epi8(in, text.data() + i);
    const __mmask64 backspace = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(kBackspace));
    __mmask64 keep =
        _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(32)), _mm512_set1_epi8(94)) |
        _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n')) |
        _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\r')) | backspace;
    for (const std::uint8_t letter : kNationalLetters) {
      keep |= _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(static_cast<char>(letter)));
    }
    keep &= in;
    _mm512_storeu_si512(out + length, _mm512_maskz_compress_epi8(keep, x));
    length += static_cast<std::size_t>(_mm_popcnt_u64(keep));
    backspaces |= (backspace & in) != 0;
  }
  if (!backspaces) return length;
  const auto* first = static_cast<const char*>(std::memchr(out, kBackspace, length));
  const auto* last = static_cast<const char*>(memrchr(out, kBackspace, length));
  return ApplyBackspaces(out, length, static_cast<std::size_t>(first - out),
                         static_cast<std::size_t>(last - out));
}

}  // namespace
#endif

namespace clean_detail {

// Chosen before main: the processor must drop bytes from a vector in one
// step (VBMI2), and count them (POPCNT).
std::size_t (*const kCleanTranslatedAvx512)(std::string_view, char*) = [] {
#if TRAVIK_X86_VECTORS
  if (Processor().avx512vbmi2 && Processor().popcnt) return &CleanTranslatedAvx512;
#endif
  return static_cast<std::size_t (*)(std::string_view, char*)>(nullptr);
}();

std::size_t CleanTranslatedBaseline(std::string_view text, char* out) {
  std::size_t length = 0;
  // Where the first and the last backspace went in out, if any came.
  std::size_t first_backspace = text.size();
  std::size_t last_backspace = 0;
  std::size_t i = 0;
  const auto one = [&] {
    const unsigned char cleaned = scan_detail::kCleaned[static_cast<unsigned char>(text[i++])];
    out[length] = static_cast<char>(cleaned);
    if (cleaned == kBackspace) {
      first_backspace = std::min(first_backspace, length);
      last_backspace = length;
    }
    length += cleaned != 0;
  };
#if defined(__SSE2__)
  // Sixteen bytes are copied as they are; the output moves on over those
  // before the first that is not LF or 32 to 126 (within the text), which
  // is cleaned alone.
  while (i < text.size()) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + length), x);
    const __m128i plain =
        _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(31)),
                                   _mm_cmplt_epi8(x, _mm_set1_epi8(127))),
                     _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
    const std::size_t left = std::min<std::size_t>(text.size() - i, 16);
    const unsigned odd = ~static_cast<unsigned>(_mm_movemask_epi8(plain)) & ((1u << left) - 1);
    const std::size_t run = odd == 0 ? left : static_cast<std::size_t>(std::countr_zero(odd));
    i += run;
    length += run;
    if (odd != 0) one();
  }
#endif
  while (i < text.size()) one();
  if (first_backspace == text.size()) return length;
  return ApplyBackspaces(out, length, first_backspace, last_backspace);
}

}  // namespace clean_detail

std::size_t CleanTranslatedInto(std::string_view text, char* out) {
  if (clean_detail::kCleanTranslatedAvx512 != nullptr) {
    return clean_detail::kCleanTranslatedAvx512(text, out);
  }
  return clean_detail::CleanTranslatedBaseline(text, out);
}

std::string CleanLine(std::string_view text) {
  std::string cleaned(text.size(), '\0');
  cleaned.resize(CleanLineInto(text, cleaned.data()));
  return cleaned;
}

}  // namespace travik
