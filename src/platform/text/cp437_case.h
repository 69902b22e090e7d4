// The program's one upper-casing of code page 437 text: the names it keeps,
// the answers it reads, the search that ignores case and the file names it
// finds on disk all use this rule.
#ifndef TRAVIK_PLATFORM_TEXT_CP437_CASE_H_
#define TRAVIK_PLATFORM_TEXT_CP437_CASE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/cp437.h"

namespace travik {

/// Every CP437 byte as the program upper-cases it: a-z as A-Z and the eight
/// national letters ü é ä å ç æ ö ñ as Ü É Ä Å Ç Æ Ö Ñ; every other byte
/// stays itself. Code page 437 has no capital for its other accented
/// letters (á, à, ê ...), so they stay small.
inline constexpr std::array<std::uint8_t, 256> kCp437UpperCase = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<std::uint8_t>(b - 32);
  table[0x81] = 0x9A;  // ü Ü
  table[0x82] = 0x90;  // é É
  table[0x84] = 0x8E;  // ä Ä
  table[0x86] = 0x8F;  // å Å
  table[0x87] = 0x80;  // ç Ç
  table[0x91] = 0x92;  // æ Æ
  table[0x94] = 0x99;  // ö Ö
  table[0xA4] = 0xA5;  // ñ Ñ
  return table;
}();

/// One byte upper-cased (see kCp437UpperCase); 0 and 13 stay as they are,
/// so a key byte can be upper-cased before it is looked at.
constexpr std::uint8_t UpCaseChar(std::uint8_t c) { return kCp437UpperCase[c]; }

/// Every byte of text upper-cased; the length stays.
std::string UpCaseStr(std::string_view text);

/// A code point upper-cased by the same rule, through the CP437 byte whose
/// glyph it is: a-z and the glyphs of the eight national letters become
/// their capitals; every other code point, and one that code page 437
/// lacks, stays itself.
constexpr char32_t UpCaseGlyph(char32_t c) {
  if (c < 0x80) return kCp437UpperCase[c];
  for (int b = 0x80; b < 256; ++b) {
    if (kCp437UpperCase[b] != b && kCp437Glyphs[b] == c) return kCp437Glyphs[kCp437UpperCase[b]];
  }
  return c;
}

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TEXT_CP437_CASE_H_
