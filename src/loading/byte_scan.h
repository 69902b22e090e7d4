// Classifying captured bytes a block at a time: where lines end, which
// bytes could begin a marker text, and which bytes cleaning would do more
// to than translate; on the way the national codes are turned into their
// letters in place. The loader's hot path: on x86-64 AVX2 when the
// processor has it (chosen once, at start-up), else SSE2; plain loops
// elsewhere.
#ifndef TRAVIK_LOADING_BYTE_SCAN_H_
#define TRAVIK_LOADING_BYTE_SCAN_H_

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The AVX2 pass is built into every x86-64 binary and chosen at run time,
// so the program still runs on processors without it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRAVIK_SCAN_AVX2 1
#else
#define TRAVIK_SCAN_AVX2 0
#endif

#include "loading/line_cleaning.h"
#include "loading/marker_texts.h"

namespace travik {

/// One bit for every byte of a block: bit i % 64 of word i / 64 stands for
/// byte i.
struct ByteMasks {
  std::uint64_t* crs;  // CR (13)
  // The bytes that make a line worth a closer look: the two that can
  // begin a marker text (kMarkerFirstBytes), and the bytes that cleaning
  // may drop or change beyond translating: neither LF nor 32 to 126 (CR
  // aside).
  std::uint64_t* special;
};

/// How far past the bytes it is given ClassifyBlock reads and writes.
inline constexpr std::size_t kClassifyOverrun = 63;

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

/// The byte in the text with its national code, if it is one, turned into
/// its letter.
inline constexpr std::array<unsigned char, 256> kTranslated = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (std::size_t k = 0; k < NationalCodes.size(); ++k) {
    table[NationalCodes[k]] = NationalLetters[k];
  }
  return table;
}();

/// ClassifyBlock with SSE2, or plain loops where there is none.
std::size_t ClassifyBaseline(char* data, std::size_t size, const ByteMasks& masks);

/// ListSetBits in plain code.
std::uint32_t* ListSetBitsBaseline(const std::uint64_t* words, std::size_t count,
                                   std::uint32_t first, std::uint32_t* out);

#if TRAVIK_SCAN_AVX2
/// Whether this processor runs the AVX2 pass; settled before main.
inline const bool kHaveAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

/// ClassifyBlock with AVX2. Only to be called when kHaveAvx2 holds.
std::size_t ClassifyAvx2(char* data, std::size_t size, const ByteMasks& masks);

/// Whether this processor runs the AVX-512 pass (AVX-512 F and BW);
/// settled before main.
inline const bool kHaveAvx512 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
}();

/// ClassifyBlock with AVX-512, a whole chunk in one register. Only to be
/// called when kHaveAvx512 holds.
std::size_t ClassifyAvx512(char* data, std::size_t size, const ByteMasks& masks);

/// Whether this processor packs bytes in one step (AVX-512 VBMI2), so that
/// ClassifyAndList lists as it classifies; settled before main.
inline const bool kHaveAvx512Compress = [] {
  __builtin_cpu_init();
  return kHaveAvx512 && __builtin_cpu_supports("avx512vbmi2") != 0;
}();

/// ClassifyAndList in one pass with AVX-512 VBMI2. Only to be called when
/// kHaveAvx512Compress holds.
std::size_t ClassifyAndListAvx512(char* data, std::size_t size, const ByteMasks& masks,
                                  std::uint32_t first, std::uint32_t** crs,
                                  std::uint32_t** specials);

/// ListSetBits with the bit instructions that come with AVX2 (BMI and
/// POPCNT). Only to be called when kHaveAvx2 holds.
std::uint32_t* ListSetBitsAvx2(const std::uint64_t* words, std::size_t count,
                               std::uint32_t first, std::uint32_t* out);

/// ListSparseBits the same way. Only to be called when kHaveAvx2 holds.
std::uint32_t* ListSparseBitsAvx2(const std::uint64_t* words, std::size_t count,
                                  std::uint32_t first, std::uint32_t* out);
#endif

}  // namespace scan_detail

/// Sets the mask bits of data[0] to data[size - 1], a whole word at a time
/// (the bits past size describe the bytes there, whatever they are), and
/// turns the national codes among the bytes into their letters, in place.
/// Returns the index of the first Ctrl-Z (26), or size when there is none.
/// The bytes up to kClassifyOverrun past size are read and may be
/// rewritten; their values do not matter.
inline std::size_t ClassifyBlock(char* data, std::size_t size, const ByteMasks& masks) {
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx512) return scan_detail::ClassifyAvx512(data, size, masks);
  if (scan_detail::kHaveAvx2) return scan_detail::ClassifyAvx2(data, size, masks);
#endif
  return scan_detail::ClassifyBaseline(data, size, masks);
}

/// Writes the index of every set bit of words[0] to words[count - 1], in
/// ascending order, to out, counting bit 0 of words[0] as index first;
/// returns the end of what it wrote. Writes up to 7 entries past that end.
/// Made for words with a bit or two each, as CRs come.
inline std::uint32_t* ListSetBits(const std::uint64_t* words, std::size_t count,
                                  std::uint32_t first, std::uint32_t* out) {
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx2) return scan_detail::ListSetBitsAvx2(words, count, first, out);
#endif
  return scan_detail::ListSetBitsBaseline(words, count, first, out);
}

/// ListSetBits for words that mostly have no bit set, or one or two.
/// Writes up to 2 entries past the end.
inline std::uint32_t* ListSparseBits(const std::uint64_t* words, std::size_t count,
                                     std::uint32_t first, std::uint32_t* out) {
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx2) return scan_detail::ListSparseBitsAvx2(words, count, first, out);
#endif
  return scan_detail::ListSetBitsBaseline(words, count, first, out);
}

/// Entries that ClassifyAndList may write past the ends of its lists.
inline constexpr std::size_t kListOverrun = 64 + 16;

namespace scan_detail {
/// ClassifyAndList in two steps, the block classified and then its masks
/// listed: the way of a processor without AVX-512 VBMI2.
inline std::size_t ClassifyThenList(char* data, std::size_t size, const ByteMasks& masks,
                                    std::uint32_t first, std::uint32_t** crs,
                                    std::uint32_t** specials) {
  const std::size_t ctrl_z = ClassifyBlock(data, size, masks);
  const std::size_t words = (size + 63) / 64;
  *crs = ListSetBits(masks.crs, words, first, *crs);
  *specials = ListSparseBits(masks.special, words, first, *specials);
  return ctrl_z;
}
}  // namespace scan_detail

/// ClassifyBlock, and on the way appends to the lists at *crs and
/// *specials the index of every CR and every special byte, bit 0 of word
/// 0 counting as index first, moving both pointers on past what it wrote.
/// Lists the bytes up to the end of the last word, past size: the caller
/// drops what it does not want. Writes up to kListOverrun entries past the
/// ends.
inline std::size_t ClassifyAndList(char* data, std::size_t size, const ByteMasks& masks,
                                   std::uint32_t first, std::uint32_t** crs,
                                   std::uint32_t** specials) {
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx512Compress) {
    return scan_detail::ClassifyAndListAvx512(data, size, masks, first, crs, specials);
  }
#endif
  return scan_detail::ClassifyThenList(data, size, masks, first, crs, specials);
}

}  // namespace travik

#endif  // TRAVIK_LOADING_BYTE_SCAN_H_
