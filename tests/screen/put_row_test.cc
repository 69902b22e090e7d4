/*
 * Checks that writing a row replaces its 80 characters and nothing else: cell colours,
 * neighbouring rows and the cursor stay as they were. Rows are prepared with older text or
 * colours, so that leftovers would show.
 */
#include "screen/put_row.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless.h"

namespace travik {
namespace {

// A screen cleared in the run's colours, yellow on blue.
class PutRowTest : public ::testing::Test {
 protected:
  PutRowTest() {
    m.console.SetTextColour(14);
    m.console.SetBackground(1);
    m.console.ClearWindow();
  }
  TextScreen& screen() { return m.screen; }
  HeadlessMachine m;
};

TEST_F(PutRowTest, EmptyTextBlanksTheWholeRowAndKeepsItsColours) {
  PutRow(m.screen, 5, std::string(80, 'x'));
  // An odd colour in one cell shows that blanking writes characters only.
  screen().Mutable(5, 7).colour = 0x4F;
  PutRow(m.screen, 5, "");
  EXPECT_EQ(std::string(80, ' '), screen().RowCharacters(5));
  EXPECT_EQ(0x4F, screen().At(5, 7).colour);
  // 0x1E is background 1 in the high four bits and text colour 14 in the low.
  EXPECT_EQ(0x1E, screen().At(5, 1).colour);
}

TEST_F(PutRowTest, ShorterTextIsPaddedAndLongerTextCutAtColumn80) {
  PutRow(m.screen, 3, std::string(80, 'x'));
  PutRow(m.screen, 3, "abc");
  EXPECT_EQ("abc" + std::string(77, ' '), screen().RowCharacters(3));
  // 82 characters: the b lands in column 80, and c and d are dropped.
  const std::string long_text = std::string(79, 'a') + "bcd";
  PutRow(m.screen, 3, long_text);
  EXPECT_EQ(long_text.substr(0, 80), screen().RowCharacters(3));
  EXPECT_EQ("", m.Row(4));
}

TEST_F(PutRowTest, BytesBelow32AreGlyphsNotControlCodes) {
  PutRow(m.screen, 1, "\x1A\x1B\r\n\x07");
  EXPECT_EQ("→←♪◙•", m.Row(1));
  EXPECT_EQ("", m.Row(2));
}

TEST_F(PutRowTest, Row25FilledToTheLastCellNeitherScrollsNorMovesTheCursor) {
  // Column comes first: column 10, row 4.
  m.console.MoveCursor(10, 4);
  // A scroll would push this row off the screen.
  PutRow(m.screen, 1, "top");
  PutRow(m.screen, 25, std::string(80, 'z'));
  EXPECT_EQ("top", m.Row(1));
  EXPECT_EQ(std::string(80, 'z'), m.Row(25));
  EXPECT_EQ(4, screen().cursor_row());
  EXPECT_EQ(10, screen().cursor_column());
  EXPECT_EQ(0x1E, screen().At(25, 80).colour);
}

}  // namespace
}  // namespace travik
