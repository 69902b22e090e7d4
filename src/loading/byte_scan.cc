/*
 * Scans captured bytes in chunks of 64, one mask word a chunk, with SSE2 or else byte by byte, and
 * turns mask words into lists of indices. A chunk that size cuts through is still handled whole,
 * so the buffer needs up to 63 bytes of room past size; only the Ctrl-Z search stops at size.
 */
#include "loading/byte_scan.h"

#include <bit>

namespace travik::scan_detail {

namespace {

// The index of the first Ctrl-Z among the set bits of a chunk's mask, if
// it lies before size.
inline void NoteCtrlZ(std::uint64_t ctrl_z, std::size_t chunk, std::size_t size,
                      std::size_t* first) {
  // A *first equal to size means none found yet, so a later chunk cannot replace an earlier hit.
  if (ctrl_z == 0 || *first != size) return;
  const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ctrl_z));
  // With size 70, a Ctrl-Z at bit 10 of the second chunk is byte 74 and is ignored; higher bits
  // lie further out still.
  if (at < size) *first = at;
}

#if defined(__SSE2__)
inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline std::uint64_t Mask(__m128i m) {
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
}

// The national letters in place of their codes, without a branch: each
// code is compared for and xored into its letter.
inline __m128i Translate(__m128i x) {
  __m128i y = x;
  for (std::size_t k = 0; k < kNationalCodes.size(); ++k) {
    // Compares with x, not y, so a letter just put in is never taken for another code.
    const __m128i hit = _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(kNationalCodes[k])));
    // Xoring a code with code ^ letter leaves the letter; where there is no hit the flip is masked
    // to 0 and the byte stays.
    const char flip = static_cast<char>(kNationalCodes[k] ^ kNationalLetters[k]);
    y = _mm_xor_si128(y, _mm_and_si128(hit, _mm_set1_epi8(flip)));
  }
  return y;
}
#endif

}  // namespace

std::size_t ClassifyBaseline(char* data, std::size_t size, const ByteMasks& masks) {
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    std::uint64_t crs = 0, markers = 0, odd = 0, ctrl_z = 0;
#if defined(__SSE2__)
    for (unsigned part = 0; part < 64; part += 16) {
      char* p = data + chunk + part;
      const __m128i x = Load(p);
      crs |= Mask(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))) << part;
      markers |= Mask(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[0])),
                                   _mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[1]))))
                 << part;
      // Signed compares: the bytes from 128 up are negative.
      const __m128i plain =
          _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(31)),
                                     _mm_cmplt_epi8(x, _mm_set1_epi8(127))),
                       _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
      // The inversion also sets the bits above the 16 of this part; without the 0xFFFF they would
      // mark bytes of later parts as odd.
      odd |= (~Mask(plain) & 0xFFFFu) << part;
      ctrl_z |= Mask(_mm_cmpeq_epi8(x, _mm_set1_epi8(26))) << part;
      // Stored only after the compares have used x, so the masks describe the bytes as captured,
      // not as translated.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), Translate(x));
    }
#else
    for (unsigned bit = 0; bit < 64; ++bit) {
      const unsigned char b = static_cast<unsigned char>(data[chunk + bit]);
      const std::uint64_t one = std::uint64_t{1} << bit;
      if (b == '\r') crs |= one;
      if (IsMarkerFirstByte(static_cast<char>(b))) markers |= one;
      if (b != '\n' && (b < 32 || b > 126)) odd |= one;
      if (b == 26) ctrl_z |= one;
      data[chunk + bit] = static_cast<char>(kTranslated[b]);
    }
#endif
    const std::size_t word = chunk / 64;
    masks.crs[word] = crs;
    // A CR is below 32 and so counts as odd; it is taken out here because it has its own mask, or
    // every line end would look special.
    masks.special[word] = markers | (odd & ~crs);
    NoteCtrlZ(ctrl_z, chunk, size, &first_ctrl_z);
  }
  return first_ctrl_z;
}

// Compares as ClassifyBaseline does but leaves out the odd bytes and the translation, so the data
// can be const.
std::size_t MarkBaseline(const char* data, std::size_t size, const LineMasks& masks) {
  std::size_t first_ctrl_z = size;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    std::uint64_t crs = 0, markers = 0, ctrl_z = 0;
#if defined(__SSE2__)
    for (unsigned part = 0; part < 64; part += 16) {
      const __m128i x = Load(data + chunk + part);
      crs |= Mask(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))) << part;
      markers |= Mask(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[0])),
                                   _mm_cmpeq_epi8(x, _mm_set1_epi8(kMarkerFirstBytes[1]))))
                 << part;
      ctrl_z |= Mask(_mm_cmpeq_epi8(x, _mm_set1_epi8(26))) << part;
    }
#else
    for (unsigned bit = 0; bit < 64; ++bit) {
      const char b = data[chunk + bit];
      const std::uint64_t one = std::uint64_t{1} << bit;
      if (b == '\r') crs |= one;
      if (IsMarkerFirstByte(b)) markers |= one;
      if (b == 26) ctrl_z |= one;
    }
#endif
    masks.crs[chunk / 64] = crs;
    masks.markers[chunk / 64] = markers;
    NoteCtrlZ(ctrl_z, chunk, size, &first_ctrl_z);
  }
  return first_ctrl_z;
}

std::uint32_t* ListSetBitsBaseline(const std::uint64_t* words, std::size_t count,
                                   std::uint32_t first, std::uint32_t* out) {
  for (std::size_t w = 0; w < count; ++w) {
    if (words[w] == 0) continue;
    // With first 1000, bits 3 and 5 of word 1 have base 1064 and are listed as 1067 and 1069.
    const auto base = first + static_cast<std::uint32_t>(64 * w);
    // bits & (bits - 1) clears the lowest set bit, so the loop runs once for each set bit, in
    // ascending order, and writes nothing past the returned end.
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      *out++ = base + static_cast<std::uint32_t>(std::countr_zero(bits));
    }
  }
  return out;
}

}  // namespace travik::scan_detail
