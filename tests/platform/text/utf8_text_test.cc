#include "platform/text/utf8_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp437.h"

namespace travik {
namespace {

using namespace std::string_view_literals;

std::string Utf8Text(std::string_view cp437) {
  std::string out;
  AppendUtf8Text(cp437, &out);
  return out;
}

TEST(Utf8Text, LineEndsBecomeLfAndEveryOtherByteItsGlyph) {
  struct Case {
    std::string_view cp437;
    std::string_view utf8;
  } cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"\r\n\r\n", "\n\n"},
      {"\x8F\x8E\x99 \x86\x84\x94\r\n", "ÅÄÖ åäö\n"},
      // A stored LF stays in its line as its picture; so does a CR on its
      // own, and the CR of a CR CR LF.
      {"a\nb\r\n", "a◙b\n"},
      {"\n\r\n", "◙\n"},
      {"a\rb", "a♪b"},
      {"\r\r\n", "♪\n"},
      {"\r", "♪"},
      {"\x1B[0m\x1A\x7F\x00\xFF"sv, "←[0m→⌂ \u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.utf8, Utf8Text(c.cp437)) << c.cp437;
  }
}

TEST(Utf8Text, EveryByteIsTheGlyphTheScreenShows) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string glyphs;
  AppendGlyphsAsUtf8(all, &glyphs);
  EXPECT_EQ(Cp437ToUtf8(all), glyphs);
  // Without a CR LF pair in it, the text form is the same.
  EXPECT_EQ(glyphs, Utf8Text(all));
}

}  // namespace
}  // namespace travik
