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

// What a scan learns from one 32-byte chunk: its CRs, its marker bytes and
// its bytes that are not plain, one bit a byte.
struct ChunkMasks {
  unsigned crs;
  unsigned markers;
  unsigned odd;
};

__attribute__((target("avx2"))) inline ChunkMasks Classify(__m256i x) {
  const unsigned crs = Mask(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r')));
  const unsigned markers = Mask(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('(')),
                                                _mm256_cmpeq_epi8(x, _mm256_set1_epi8('>'))));
  // 32 to 126 move to -128 to -34 when 96 is added (as signed bytes).
  const __m256i printable =
      _mm256_cmpgt_epi8(_mm256_set1_epi8(-33), _mm256_add_epi8(x, _mm256_set1_epi8(96)));
  const __m256i plain = _mm256_or_si256(printable, _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n')));
  return {crs, markers, ~Mask(plain)};
}

}  // namespace

__attribute__((target("avx2"))) std::size_t ScanLineAvx2(const char* p, std::size_t limit,
                                                          LineTraits* traits, char* stored) {
  // The stored bytes end halfway through the third chunk.
  static_assert(kScanStored % 32 == 16 && kScanStored > 64);
  const __m256i codes = Broadcast(kShuffleTables.codes);
  const __m256i flips = Broadcast(kShuffleTables.flips);

  // Most lines end within 64 bytes: the first two chunks are taken
  // together, so that such a line costs one well-predicted branch.
  const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  if (stored != nullptr) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(stored), Translate(x0, codes, flips));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(stored + 32), Translate(x1, codes, flips));
  }
  const ChunkMasks m0 = Classify(x0);
  const ChunkMasks m1 = Classify(x1);
  const auto join = [](unsigned low, unsigned high) {
    return static_cast<std::uint64_t>(low) | static_cast<std::uint64_t>(high) << 32;
  };
  const std::uint64_t valid = limit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << limit) - 1;
  const std::uint64_t crs = join(m0.crs, m1.crs) & valid;
  const std::uint64_t before = crs != 0 ? (crs & (0 - crs)) - 1 : valid;
  traits->marker_bytes = (join(m0.markers, m1.markers) & before) != 0;
  traits->plain = (join(m0.odd, m1.odd) & before) == 0;
  if (crs != 0) return static_cast<std::size_t>(std::countr_zero(crs));
  if (limit <= 64) return limit;

  // A longer line, a chunk at a time.
  bool markers = traits->marker_bytes;
  bool odd = !traits->plain;
  for (std::size_t i = 64; i < limit; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    if (i < kScanStored && stored != nullptr) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + i),
                       _mm256_castsi256_si128(Translate(x, codes, flips)));
    }
    const ChunkMasks m = Classify(x);
    const unsigned chunk_valid = limit - i >= 32 ? ~0u : (1u << (limit - i)) - 1;
    const unsigned chunk_crs = m.crs & chunk_valid;
    const unsigned chunk_before = chunk_crs != 0 ? (chunk_crs & (0u - chunk_crs)) - 1 : chunk_valid;
    markers |= (m.markers & chunk_before) != 0;
    odd |= (m.odd & chunk_before) != 0;
    if (chunk_crs != 0) {
      traits->marker_bytes = markers;
      traits->plain = !odd;
      return i + static_cast<std::size_t>(std::countr_zero(chunk_crs));
    }
  }
  traits->marker_bytes = markers;
  traits->plain = !odd;
  return limit;
}

}  // namespace travik::scan_detail

#endif  // TRAVIK_SCAN_AVX2
