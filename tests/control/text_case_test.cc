#include <gtest/gtest.h>

#include "control/file_selection.h"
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

TEST(ProgramFileName, UpperCasedAndWhole) {
  EXPECT_EQ("C:\\LOG.TXT", ProgramFileName("c:\\log.txt"));
  EXPECT_EQ(std::string(300, 'X'), ProgramFileName(std::string(300, 'x')));
}

}  // namespace
}  // namespace travik
