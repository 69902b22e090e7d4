// Classifying captured bytes a block at a time: where lines end, which
// bytes could begin a marker text, and which bytes cleaning would do more
// to than translate; on the way the national codes are turned into their
// letters in place. The loader's hot path: on x86-64 AVX-512 or AVX2 as
// far as the processor has them (see Processor()), else SSE2; plain loops
// elsewhere.
#ifndef TRAVIK_LOADING_BYTE_SCAN_H_
#define TRAVIK_LOADING_BYTE_SCAN_H_

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "loading/line_cleaning.h"
#include "loading/marker_texts.h"
#include "platform/machine/processor_features.h"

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

/// One bit for every byte of a block, as counting posts needs them: where
/// lines end, and which bytes can begin a marker text.
struct LineMasks {
  std::uint64_t* crs;      // CR (13)
  std::uint64_t* markers;  // kMarkerFirstBytes
};

/// How far past the bytes it is given ClassifyBlock reads and writes.
inline constexpr std::size_t kClassifyOverrun = 63;

namespace scan_detail {

/// What each byte becomes in the stored text: itself, its national letter,
/// or 0 when cleaning drops it (byte 0 is never allowed).
inline constexpr std::array<unsigned char, 256> kCleaned = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 1; b < 256; ++b) {
    if (kAllowedChars[b]) table[b] = static_cast<unsigned char>(b);
  }
  for (std::size_t k = 0; k < kNationalCodes.size(); ++k) {
    table[kNationalCodes[k]] = kNationalLetters[k];
  }
  return table;
}();

/// The byte in the text with its national code, if it is one, turned into
/// its letter.
inline constexpr std::array<unsigned char, 256> kTranslated = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (std::size_t k = 0; k < kNationalCodes.size(); ++k) {
    table[kNationalCodes[k]] = kNationalLetters[k];
  }
  return table;
}();

/// ClassifyBlock with SSE2, or plain loops where there is none.
std::size_t ClassifyBaseline(char* data, std::size_t size, const ByteMasks& masks);

/// MarkLinesAndMarkers with SSE2, or plain loops where there is none.
std::size_t MarkBaseline(const char* data, std::size_t size, const LineMasks& masks);

/// ListSetBits in plain code.
std::uint32_t* ListSetBitsBaseline(const std::uint64_t* words, std::size_t count,
                                   std::uint32_t first, std::uint32_t* out);

#if TRAVIK_X86_VECTORS
/// Whether this processor runs the AVX2 pass; settled before main.
inline const bool kHaveAvx2 = Processor().avx2;

/// ClassifyBlock with AVX2. Only to be called when kHaveAvx2 holds.
std::size_t ClassifyAvx2(char* data, std::size_t size, const ByteMasks& masks);

/// MarkLinesAndMarkers with AVX2. Only to be called when kHaveAvx2 holds.
std::size_t MarkAvx2(const char* data, std::size_t size, const LineMasks& masks);

/// Whether this processor runs the AVX-512 pass (AVX-512 F and BW);
/// settled before main.
inline const bool kHaveAvx512 = Processor().avx512bw;

/// ClassifyBlock with AVX-512, a whole chunk in one register. Only to be
/// called when kHaveAvx512 holds.
std::size_t ClassifyAvx512(char* data, std::size_t size, const ByteMasks& masks);

/// MarkLinesAndMarkers with AVX-512. Only to be called when kHaveAvx512
/// holds.
std::size_t MarkAvx512(const char* data, std::size_t size, const LineMasks& masks);

/// Whether this processor packs bytes in one step (AVX-512 VBMI2), so that
/// ClassifyAndList lists as it classifies (counting with POPCNT); settled
/// before main.
inline const bool kHaveAvx512Compress = Processor().avx512vbmi2 && Processor().popcnt;

/// Whether this processor has the bit instructions the bit listers use
/// (BMI1 and POPCNT); settled before main.
inline const bool kHaveBitInstructions = Processor().bmi1 && Processor().popcnt;

/// ClassifyAndList in one pass with AVX-512 VBMI2. Only to be called when
/// kHaveAvx512Compress holds.
std::size_t ClassifyAndListAvx512(char* data, std::size_t size, const ByteMasks& masks,
                                  std::uint32_t first, std::uint32_t** crs,
                                  std::uint32_t** specials);

/// ListSetBits with the bit instructions BMI1 and POPCNT. Only to be
/// called when kHaveBitInstructions holds.
std::uint32_t* ListSetBitsBmi(const std::uint64_t* words, std::size_t count,
                              std::uint32_t first, std::uint32_t* out);

/// ListSparseBits the same way. Only to be called when
/// kHaveBitInstructions holds.
std::uint32_t* ListSparseBitsBmi(const std::uint64_t* words, std::size_t count,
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
#if TRAVIK_X86_VECTORS
  if (scan_detail::kHaveAvx512) return scan_detail::ClassifyAvx512(data, size, masks);
  if (scan_detail::kHaveAvx2) return scan_detail::ClassifyAvx2(data, size, masks);
#endif
  return scan_detail::ClassifyBaseline(data, size, masks);
}

/// Sets the mask bits of data[0] to data[size - 1], a whole word at a time
/// (the bits past size describe the bytes there, whatever they are), and
/// leaves the bytes as they are. Returns the index of the first Ctrl-Z
/// (26), or size when there is none. Reads up to kClassifyOverrun bytes
/// past size.
inline std::size_t MarkLinesAndMarkers(const char* data, std::size_t size,
                                       const LineMasks& masks) {
#if TRAVIK_X86_VECTORS
  if (scan_detail::kHaveAvx512) return scan_detail::MarkAvx512(data, size, masks);
  if (scan_detail::kHaveAvx2) return scan_detail::MarkAvx2(data, size, masks);
#endif
  return scan_detail::MarkBaseline(data, size, masks);
}

/// Writes the index of every set bit of words[0] to words[count - 1], in
/// ascending order, to out, counting bit 0 of words[0] as index first;
/// returns the end of what it wrote. Writes up to 7 entries past that end.
/// Made for words with a bit or two each, as CRs come.
inline std::uint32_t* ListSetBits(const std::uint64_t* words, std::size_t count,
                                  std::uint32_t first, std::uint32_t* out) {
#if TRAVIK_X86_VECTORS
  if (scan_detail::kHaveBitInstructions) {
    return scan_detail::ListSetBitsBmi(words, count, first, out);
  }
#endif
  return scan_detail::ListSetBitsBaseline(words, count, first, out);
}

/// ListSetBits for words that mostly have no bit set, or one or two.
/// Writes up to 2 entries past the end.
inline std::uint32_t* ListSparseBits(const std::uint64_t* words, std::size_t count,
                                     std::uint32_t first, std::uint32_t* out) {
#if TRAVIK_X86_VECTORS
  if (scan_detail::kHaveBitInstructions) {
    return scan_detail::ListSparseBitsBmi(words, count, first, out);
  }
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
#if TRAVIK_X86_VECTORS
  if (scan_detail::kHaveAvx512Compress) {
    return scan_detail::ClassifyAndListAvx512(data, size, masks, first, crs, specials);
  }
#endif
  return scan_detail::ClassifyThenList(data, size, masks, first, crs, specials);
}

}  // namespace travik

#endif  // TRAVIK_LOADING_BYTE_SCAN_H_
