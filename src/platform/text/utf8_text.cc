/*
 * Appends CP437 text to the caller's string as UTF-8, taking each byte's sequence from a table
 * built at compile time. One function turns CR LF into LF on the way; the other treats CR and LF
 * as glyphs like any other byte. Both keep what the string already holds.
 */
#include "platform/text/utf8_text.h"

#include <array>
#include <cstdint>

#include "platform/text/cp437.h"

namespace travik {
namespace {

// The UTF-8 bytes of each glyph, worked out once: every glyph of code page
// 437 lies below U+10000, so three bytes hold any of them.
struct Utf8Glyph {
  std::uint8_t size;
  char bytes[3];
};

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char32_t c = kCp437Glyphs[b];
    Utf8Glyph& g = table[b];
    if (c < 0x80) {
      g = {1, {static_cast<char>(c), 0, 0}};
    } else if (c < 0x800) {
      g = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
    } else {
      // For example ◙, U+25D9, becomes E2 97 99.
      g = {3,
           {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))}};
    }
  }
  return table;
}();

inline void AppendGlyph(unsigned char byte, std::string* out) {
  const Utf8Glyph& g = kUtf8Glyphs[byte];
  // A three-byte glyph leaves no room for a terminating zero, so the length has to be passed.
  out->append(g.bytes, g.size);
}

}  // namespace

void AppendGlyphsAsUtf8(std::string_view cp437, std::string* out) {
  // An estimate, not a limit: box-drawing glyphs take three bytes each, and the string then grows
  // further.
  out->reserve(out->size() + cp437.size() + cp437.size() / 2);
  for (char byte : cp437) AppendGlyph(static_cast<unsigned char>(byte), out);
}

void AppendUtf8Text(std::string_view cp437_text, std::string* out) {
  out->reserve(out->size() + cp437_text.size() + cp437_text.size() / 2);
  for (std::size_t i = 0; i < cp437_text.size(); ++i) {
    if (cp437_text[i] == '\r' && i + 1 < cp437_text.size() && cp437_text[i + 1] == '\n') {
      out->push_back('\n');
      // Steps over the LF, which would otherwise be appended as ◙.
      ++i;
    } else {
      AppendGlyph(static_cast<unsigned char>(cp437_text[i]), out);
    }
  }
}

}  // namespace travik
