// The AVX2 and AVX-512 passes. Built for every x86-64 processor through
// function attributes, and only called where the processor has them.
#include "loading/byte_scan.h"

#if TRAVIK_X86_VECTORS

#include <immintrin.h>

#include <bit>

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
  for (std::size_t k = 0; k < kNationalCodes.size(); ++k) {
    const unsigned slot = ShuffleSlot(kNationalCodes[k]);
    if (taken[slot]) throw "two national codes share a shuffle slot";
    taken[slot] = true;
    t.codes[slot] = kNationalCodes[k];
    t.flips[slot] = static_cast<unsigned char>(kNationalCodes[k] ^ kNationalLetters[k]);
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

__attribute__((target("avx2"))) inline std::uint64_t Mask(__m256i m) {
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(m)));
}

// The masks of one 32-byte half of a chunk, one bit a byte.
struct HalfMasks {
  std::uint64_t crs, markers, odd, ctrl_z;
};

__attribute__((target("avx2"))) inline HalfMasks Classify(__m256i x) {
  HalfMasks m;
  m.crs = Mask(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\r')));
  m.markers = Mask(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(kMarkerFirstBytes[0])),
                                   _mm256_cmpeq_epi8(x, _mm256_set1_epi8(kMarkerFirstBytes[1]))));
  // 32 to 126 move to -128 to -34 when 96 is added (as signed bytes).
  const __m256i printable =
      _mm256_cmpgt_epi8(_mm256_set1_epi8(-33), _mm256_add_epi8(x, _mm256_set1_epi8(96)));
  const __m256i plain = _mm256_or_si256(printable, _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n')));
  m.odd = ~Mask(plain) & 0xFFFFFFFFu;
  m.ctrl_z = Mask(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(26)));
  return m;
}

}  // namespace

__attribute__((target("avx2"))) std::size_t ClassifyAvx2(char* data, std::size_t size,
                                                          const ByteMasks& masks) {
  const __m256i codes = Broadcast(kShuffleTables.codes);
  const __m256i flips = Broadcast(kShuffleTables.flips);
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    __m256i* p = reinterpret_cast<__m256i*>(data + chunk);
    const __m256i x0 = _mm256_loadu_si256(p);
    const __m256i x1 = _mm256_loadu_si256(p + 1);
    const HalfMasks m0 = Classify(x0);
    const HalfMasks m1 = Classify(x1);
    _mm256_storeu_si256(p, Translate(x0, codes, flips));
    _mm256_storeu_si256(p + 1, Translate(x1, codes, flips));
    const std::size_t word = chunk / 64;
    const std::uint64_t markers = m0.markers | m1.markers << 32;
    const std::uint64_t odd = m0.odd | m1.odd << 32;
    const std::uint64_t crs = m0.crs | m1.crs << 32;
    masks.crs[word] = crs;
    masks.special[word] = markers | (odd & ~crs);
    const std::uint64_t ctrl_z = m0.ctrl_z | m1.ctrl_z << 32;
    if (ctrl_z != 0 && first_ctrl_z == size) {
      const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ctrl_z));
      if (at < size) first_ctrl_z = at;
    }
  }
  return first_ctrl_z;
}

__attribute__((target("avx2"))) std::size_t MarkAvx2(const char* data, std::size_t size,
                                                      const LineMasks& masks) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i first = _mm256_set1_epi8(kMarkerFirstBytes[0]);
  const __m256i second = _mm256_set1_epi8(kMarkerFirstBytes[1]);
  const __m256i ctrl_z_byte = _mm256_set1_epi8(26);
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    const auto* p = reinterpret_cast<const __m256i*>(data + chunk);
    const __m256i x0 = _mm256_loadu_si256(p);
    const __m256i x1 = _mm256_loadu_si256(p + 1);
    const std::uint64_t crs =
        Mask(_mm256_cmpeq_epi8(x0, cr)) | Mask(_mm256_cmpeq_epi8(x1, cr)) << 32;
    const std::uint64_t markers =
        Mask(_mm256_or_si256(_mm256_cmpeq_epi8(x0, first), _mm256_cmpeq_epi8(x0, second))) |
        Mask(_mm256_or_si256(_mm256_cmpeq_epi8(x1, first), _mm256_cmpeq_epi8(x1, second))) << 32;
    masks.crs[chunk / 64] = crs;
    masks.markers[chunk / 64] = markers;
    // A Ctrl-Z is rare: one test for both halves.
    const __m256i z = _mm256_or_si256(_mm256_cmpeq_epi8(x0, ctrl_z_byte),
                                      _mm256_cmpeq_epi8(x1, ctrl_z_byte));
    if (_mm256_testz_si256(z, z) == 0 && first_ctrl_z == size) {
      const std::uint64_t ctrl_z = Mask(_mm256_cmpeq_epi8(x0, ctrl_z_byte)) |
                                   Mask(_mm256_cmpeq_epi8(x1, ctrl_z_byte)) << 32;
      const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ctrl_z));
      if (at < size) first_ctrl_z = at;
    }
  }
  return first_ctrl_z;
}

namespace {

// The letter of each shuffle slot's code; a free slot's is never used.
constexpr std::array<unsigned char, 16> kSlotLetters = [] {
  std::array<unsigned char, 16> letters{};
  for (unsigned slot = 0; slot < 16; ++slot) {
    letters[slot] = static_cast<unsigned char>(kShuffleTables.codes[slot] ^ kShuffleTables.flips[slot]);
  }
  return letters;
}();

// A table in each of the four lanes of a 512-bit register.
constexpr std::array<unsigned char, 64> FourLanes(const std::array<unsigned char, 16>& t) {
  std::array<unsigned char, 64> lanes{};
  for (std::size_t i = 0; i < 64; ++i) lanes[i] = t[i % 16];
  return lanes;
}
constexpr std::array<unsigned char, 64> kCodes512 = FourLanes(kShuffleTables.codes);
constexpr std::array<unsigned char, 64> kLetters512 = FourLanes(kSlotLetters);

// Classifies and translates one chunk of 64 bytes in place: where its CRs,
// its bytes that need a closer look, and its Ctrl-Zs are.
struct ChunkMasks {
  std::uint64_t crs;
  std::uint64_t special;
  std::uint64_t ctrl_z;
};

__attribute__((target("avx512f,avx512bw"))) inline ChunkMasks ClassifyChunk512(char* p,
                                                                               __m512i codes,
                                                                               __m512i letters) {
  const __m512i x = _mm512_loadu_si512(p);
  const std::uint64_t crs = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\r'));
  const std::uint64_t markers = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(kMarkerFirstBytes[0])) |
                                _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(kMarkerFirstBytes[1]));
  // 32 to 126 are the bytes that lie at most 94 above 32.
  const std::uint64_t plain =
      _mm512_cmple_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8(32)), _mm512_set1_epi8(94)) |
      _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n'));
  const std::uint64_t ctrl_z = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(26));
  // The same slots as the AVX2 pass; a byte that is its slot's code
  // takes the slot's letter.
  const __m512i slot = _mm512_and_si512(
      _mm512_xor_si512(x, _mm512_and_si512(_mm512_srli_epi16(x, 3), _mm512_set1_epi8(0x04))),
      _mm512_set1_epi8(0x0F));
  const __mmask64 hit = _mm512_cmpeq_epi8_mask(x, _mm512_shuffle_epi8(codes, slot));
  _mm512_storeu_si512(p, _mm512_mask_shuffle_epi8(x, hit, letters, slot));
  return {crs, markers | (~plain & ~crs), ctrl_z};
}

}  // namespace

__attribute__((target("avx512f,avx512bw"))) std::size_t ClassifyAvx512(char* data,
                                                                        std::size_t size,
                                                                        const ByteMasks& masks) {
  const __m512i codes = _mm512_loadu_si512(kCodes512.data());
  const __m512i letters = _mm512_loadu_si512(kLetters512.data());
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    const ChunkMasks found = ClassifyChunk512(data + chunk, codes, letters);
    const std::size_t word = chunk / 64;
    masks.crs[word] = found.crs;
    masks.special[word] = found.special;
    if (found.ctrl_z != 0 && first_ctrl_z == size) {
      const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(found.ctrl_z));
      if (at < size) first_ctrl_z = at;
    }
  }
  return first_ctrl_z;
}

__attribute__((target("avx512f,avx512bw"))) std::size_t MarkAvx512(const char* data,
                                                                    std::size_t size,
                                                                    const LineMasks& masks) {
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i first = _mm512_set1_epi8(kMarkerFirstBytes[0]);
  const __m512i second = _mm512_set1_epi8(kMarkerFirstBytes[1]);
  const __m512i ctrl_z_byte = _mm512_set1_epi8(26);
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    const __m512i x = _mm512_loadu_si512(data + chunk);
    masks.crs[chunk / 64] = _mm512_cmpeq_epi8_mask(x, cr);
    masks.markers[chunk / 64] =
        _mm512_cmpeq_epi8_mask(x, first) | _mm512_cmpeq_epi8_mask(x, second);
    const std::uint64_t ctrl_z = _mm512_cmpeq_epi8_mask(x, ctrl_z_byte);
    if (ctrl_z != 0 && first_ctrl_z == size) {
      const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ctrl_z));
      if (at < size) first_ctrl_z = at;
    }
  }
  return first_ctrl_z;
}

namespace {

constexpr std::array<unsigned char, 64> kIota = [] {
  std::array<unsigned char, 64> iota{};
  for (unsigned i = 0; i < 64; ++i) iota[i] = static_cast<unsigned char>(i);
  return iota;
}();

// Appends the indices of the set bits of a chunk's mask to a list: the
// bytes 0 to 63 are packed where the mask has bits and widened, sixteen
// entries a store. (The zero-masked forms of the widening and the
// extraction say the same as the plain ones, without a GCC 12 warning on
// the plain ones' undefined source.)
__attribute__((target("avx512f,avx512bw"))) inline __m512i Widen(__m512i base, __m128i sixteen) {
  return _mm512_add_epi32(base, _mm512_maskz_cvtepu8_epi32(0xFFFF, sixteen));
}

__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) inline std::uint32_t* ListChunk(
    std::uint64_t mask, __m512i iota, __m512i base, std::uint32_t* out) {
  const __m512i packed = _mm512_maskz_compress_epi8(mask, iota);
  _mm512_storeu_si512(out, Widen(base, _mm512_maskz_extracti32x4_epi32(0xF, packed, 0)));
  const auto n = static_cast<std::size_t>(_mm_popcnt_u64(mask));
  if (n > 16) {
    _mm512_storeu_si512(out + 16, Widen(base, _mm512_maskz_extracti32x4_epi32(0xF, packed, 1)));
    if (n > 32) {
      _mm512_storeu_si512(out + 32, Widen(base, _mm512_maskz_extracti32x4_epi32(0xF, packed, 2)));
      _mm512_storeu_si512(out + 48, Widen(base, _mm512_maskz_extracti32x4_epi32(0xF, packed, 3)));
    }
  }
  return out + n;
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t ClassifyAndListAvx512(
    char* data, std::size_t size, const ByteMasks& masks, std::uint32_t first,
    std::uint32_t** crs_list, std::uint32_t** specials_list) {
  const __m512i codes = _mm512_loadu_si512(kCodes512.data());
  const __m512i letters = _mm512_loadu_si512(kLetters512.data());
  const __m512i iota = _mm512_loadu_si512(kIota.data());
  std::uint32_t* crs_out = *crs_list;
  std::uint32_t* specials_out = *specials_list;
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    const ChunkMasks found = ClassifyChunk512(data + chunk, codes, letters);
    const std::uint64_t crs = found.crs;
    const std::uint64_t special = found.special;
    const std::uint64_t ctrl_z = found.ctrl_z;
    const std::size_t word = chunk / 64;
    masks.crs[word] = crs;
    masks.special[word] = special;
    const __m512i base = _mm512_set1_epi32(static_cast<int>(first + chunk));
    crs_out = ListChunk(crs, iota, base, crs_out);
    if (special != 0) specials_out = ListChunk(special, iota, base, specials_out);
    if (ctrl_z != 0 && first_ctrl_z == size) {
      const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ctrl_z));
      if (at < size) first_ctrl_z = at;
    }
  }
  *crs_list = crs_out;
  *specials_list = specials_out;
  return first_ctrl_z;
}

__attribute__((target("bmi,popcnt"))) std::uint32_t* ListSetBitsBmi(
    const std::uint64_t* words, std::size_t count, std::uint32_t first, std::uint32_t* out) {
  // Four entries a word are written whether there are as many bits or not
  // (most words hold fewer), and the end moves on by the true count: no
  // branch but for a word of more.
  for (std::size_t w = 0; w < count; ++w) {
    std::uint64_t bits = words[w];
    const auto base = first + static_cast<std::uint32_t>(64 * w);
    const auto n = static_cast<std::size_t>(_mm_popcnt_u64(bits));
    out[0] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    out[1] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    out[2] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    out[3] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    if (n > 4) {
      for (std::size_t k = 4; k < n; ++k) {
        bits = _blsr_u64(bits);
        out[k] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
      }
    }
    out += n;
  }
  return out;
}

__attribute__((target("bmi,popcnt"))) std::uint32_t* ListSparseBitsBmi(
    const std::uint64_t* words, std::size_t count, std::uint32_t first, std::uint32_t* out) {
  // Two entries a word are written whether there are as many bits or not,
  // and the end moves on by the true count: no branch but for a word of
  // more.
  for (std::size_t w = 0; w < count; ++w) {
    std::uint64_t bits = words[w];
    const auto base = first + static_cast<std::uint32_t>(64 * w);
    const auto n = static_cast<std::size_t>(_mm_popcnt_u64(bits));
    out[0] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    out[1] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    if (n > 2) {
      for (std::size_t k = 2; k < n; ++k) {
        bits = _blsr_u64(bits);
        out[k] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
      }
    }
    out += n;
  }
  return out;
}

}  // namespace travik::scan_detail

#endif  // TRAVIK_X86_VECTORS
