/*
 * Converts strings between CP437 and UTF-8 by way of code points; every byte survives the trip
 * there and back except 0, which shows as a blank and returns as 0x20.
 */
#include "platform/text/cp437.h"

namespace travik {

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // For example ä, U+00E4, becomes C3 A4.
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  // Plain char may be signed; without the cast, byte 0x84 could index before the table.
  for (char ch : cp437) AppendUtf8(kCp437Glyphs[static_cast<unsigned char>(ch)], &out);
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const int b = UnicodeToCp437(DecodeUtf8(utf8, &pos));
    // Malformed input decodes as U+FFFD, which has no CP437 byte, so it is dropped here too.
    if (b >= 0) out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace travik
