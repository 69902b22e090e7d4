#include "platform/text/cp437_case.h"

#include <gtest/gtest.h>

#include "platform/text/cp437.h"

namespace travik {
namespace {

TEST(UpCaseChar, LettersAndTheEightNationalLettersOnly) {
  struct Case {
    std::uint8_t in, out;
  };
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'`', '`'}, {'{', '{'}, {'0', '0'},
      {129, 154}, {130, 144}, {132, 142}, {134, 143}, {135, 128}, {145, 146},
      {148, 153}, {164, 165},
      // Other accented letters have no capital in the table and stay.
      {131, 131}, {160, 160}, {137, 137},
      // Capitals, and the bytes QuitDialog relies on, stay as they are.
      {154, 154}, {142, 142}, {0, 0}, {13, 13}, {27, 27}, {255, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, UpCaseChar(c.in)) << int(c.in);
}

TEST(UpCaseChar, ChangesNoOtherByte) {
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += UpCaseChar(static_cast<std::uint8_t>(b)) != b;
  EXPECT_EQ(26 + 8, changed);
}

TEST(UpCaseStr, KeepsLengthAndNonLetters) {
  EXPECT_EQ("C:\\LOG.TXT", UpCaseStr("c:\\log.txt"));
  EXPECT_EQ("BÅT ÖL ÄR MÜ"_cp437, UpCaseStr("båt öl är mü"_cp437));
  EXPECT_EQ("", UpCaseStr(""));
}

// File names on disk are matched by their code points: each one folds as
// the CP437 byte whose glyph it is, and one that code page 437 lacks stays.
TEST(UpCaseGlyph, FoldsCodePointsAsTheirCp437Bytes) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    // A control code below the space is its own byte, not the picture
    // that byte shows.
    const char32_t glyph = b < 0x20 || b == 0x7F ? char32_t(b) : kCp437Glyphs[b];
    const char32_t capital = b < 0x20 || b == 0x7F ? char32_t(b) : kCp437Glyphs[UpCaseChar(byte)];
    EXPECT_EQ(capital, UpCaseGlyph(glyph)) << b;
  }
  struct Case {
    char32_t in, out;
  };
  const Case cases[] = {
      {U'å', U'Å'}, {U'ñ', U'Ñ'}, {U'Ö', U'Ö'},
      // Letters whose capital code page 437 lacks, and their capitals,
      // which it lacks too, stay as they are.
      {U'à', U'à'}, {U'À', U'À'}, {U'ø', U'ø'}, {U'ÿ', U'ÿ'},
      {U'☺', U'☺'}, {0x1F600, 0x1F600},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, UpCaseGlyph(c.in)) << int(c.in);
}

}  // namespace
}  // namespace travik
