// The AVX2 line scan. Built for every x86-64 processor through a function
// attribute, and only called where the processor has AVX2.
#include "loading/byte_scan.h"

#if TRAVIK_SCAN_AVX2

#include <immintrin.h>

namespace travik::scan_detail {

namespace {

// The national codes are looked up with one 16-entry byte shuffle. Its
// index is a byte's low four bits with bit 2 flipped when bit 5 is set:
// that gives each of the ten codes a slot of its own.
constexpr unsigned ShuffleSlot(unsigned char b) { return (b ^ ((b >> 3) & 0x04u)) & 0x0Fu; }

struct ShuffleTables {
  // The code that owns each slot. A free slot holds a byte whose own slot
  // is another one, so that no byte ever equals it.
  std::array<unsigned char, 16> codes{};
  // What turns a slot's code into its letter by xor; 0 in a free slot.
  std::array<unsigned char, 16> flips{};
};

constexpr ShuffleTables kShuffleTables = [] {
  ShuffleTables t;
  std::array<bool, 16> taken{};
  for (std::size_t k = 0; k < NationalCodes.size(); ++k) {
    const unsigned slot = ShuffleSlot(NationalCodes[k]);
    if (taken[slot]) throw "two national codes share a shuffle slot";
    taken[slot] = true;
    t.codes[slot] = NationalCodes[k];
    t.flips[slot] = static_cast<unsigned char>(NationalCodes[k] ^ NationalLetters[k]);
  }
  for (unsigned slot = 0; slot < 16; ++slot) {
    if (taken[slot]) continue;
    t.codes[slot] = static_cast<unsigned char>(0x20u | slot);
    if (ShuffleSlot(t.codes[slot]) == slot) throw "a free slot's byte must own another slot";
  }
  return t;
}();

__attribute__((target("avx2"))) inline __m256i Broadcast(const std::array<unsigned char, 16>& t) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data())));
}

// 32 bytes with the national letters in place of their codes.
__attribute__((target("avx2"))) inline __m256i Translate(__m256i x, __m256i codes, __m256i flips) {
  const __m256i slot = _mm256_and_si256(
      _mm256_xor_si256(x, _mm256_and_si256(_mm256_srli_epi16(x, 3), _mm256_set1_epi8(0x04))),
      _mm256_set1_epi8(0x0F));
  const __m256i hit = _mm256_cmpeq_epi8(x, _mm256_shuffle_epi8(codes, slot));
  return _mm256_xor_si256(x, _mm256_and_si256(hit, _mm256_shuffle_epi8(flips, slot)));
}

__attribute__((target("avx2"))) inline unsigned Mask(__m256i m) {
  return static_cast<unsigned>(_mm256_movemask_epi8(m));
}

}  // namespace

__attribute__((target("avx2"))) std::size_t ScanLineAvx2(const char* p, std::size_t limit,
                                                          LineTraits* traits, char* stored) {
  // The stored bytes end halfway through the third chunk.
  static_assert(kScanStored % 32 == 16);
  const __m256i codes = Broadcast(kShuffleTables.codes);
  const __m256i flips = Broadcast(kShuffleTables.flips);
  unsigned markers = 0;
  unsigned odd = 0;
  for (std::size_t i = 0; i < limit; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    if (i < kScanStored && stored != nullptr) {
      const __m256i translated = Translate(x, codes, flips);
      if (i + 32 <= kScanStored) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(stored + i), translated);
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + i),
                         _mm256_castsi256_si128(translated));
      }
    }
    const unsigned valid = limit - i >= 32 ? ~0u : (1u << (limit - i)) - 1;
    const unsigned crs = Mask(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r'))) & valid;
    const unsigned before = crs != 0 ? (crs & (0u - crs)) - 1 : valid;
    markers |= Mask(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('(')),
                                    _mm256_cmpeq_epi8(x, _mm256_set1_epi8('>')))) &
               before;
    // 32 to 126 move to -128 to -34 when 96 is added (as signed bytes).
    const __m256i printable =
        _mm256_cmpgt_epi8(_mm256_set1_epi8(-33), _mm256_add_epi8(x, _mm256_set1_epi8(96)));
    const __m256i plain = _mm256_or_si256(printable, _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n')));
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
}

}  // namespace travik::scan_detail

#endif  // TRAVIK_SCAN_AVX2
