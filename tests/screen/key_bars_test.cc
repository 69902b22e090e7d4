#include "screen/key_bars.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/whole_run.h"

namespace travik {
namespace {

// A row whole, all 80 columns, as UTF-8.
std::string FullRow(const HeadlessMachine& m, int row) {
  return Cp437ToUtf8(m.screen.RowCharacters(row));
}

// Both counts are right-aligned in four characters, and a number of five
// digits or more keeps its first four.
TEST(DrawStatusBarTest, FramesAndCountsColumnByColumn) {
  const struct {
    std::int64_t post_number;
    std::int64_t copied;
    const char* number_text;
    const char* copied_text;
  } cases[] = {
      {0, 0, "   0", "   0"},
      {1, 0, "   1", "   0"},
      {7, 9, "   7", "   9"},
      {12, 12, "  12", "  12"},
      {1234, 3, "1234", "   3"},
      {12345, 9999, "1234", "9999"},
      {98765, 10000, "9876", "1000"},
      {123456789012, 70000, "1234", "7000"},
  };
  for (const auto& c : cases) {
    HeadlessMachine m;
    DrawStatusBar(m.screen, c.post_number, c.copied);
    EXPECT_EQ(kBarTop + " ", FullRow(m, 23));
    EXPECT_EQ(StatusLine(c.copied_text, c.number_text) + " ", FullRow(m, 24)) << c.post_number;
    EXPECT_EQ(kBarBottom + " ", FullRow(m, 25));
    EXPECT_EQ("", m.Row(22));
  }
}

TEST(DrawStatusBarTest, BarsLineUpUnderTheJunctionsAndLeaveColumn80Blank) {
  HeadlessMachine m;
  m.console.SetTextColour(14);
  m.console.SetBackground(1);
  m.console.ClearWindow();
  DrawStatusBar(m.screen, 7, 0);
  const TextScreen& screen = m.screen;
  for (int column : {1, 15, 29, 43, 59, 79}) {
    EXPECT_EQ(0xBA, screen.At(24, column).character) << column;
    EXPECT_NE(0xCD, screen.At(23, column).character) << column;
    EXPECT_NE(0xCD, screen.At(25, column).character) << column;
  }
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(' ', screen.At(row, 80).character);
    EXPECT_EQ(0x1E, screen.At(row, 80).colour);
  }
  const std::string line = screen.RowCharacters(24);
  EXPECT_EQ(" Kop: ", line.substr(59, 6));        // columns 60-65
  EXPECT_EQ("   0", line.substr(65, 4));          // 66-69
  EXPECT_EQ(" av ", line.substr(69, 4));          // 70-73
  EXPECT_EQ("   7", line.substr(73, 4));          // 74-77
  EXPECT_EQ(' ', line[77]);                       // 78
}

TEST(DrawPagingBarTest, FramesAndLineExactly) {
  HeadlessMachine m;
  DrawPagingBar(m.screen);
  EXPECT_EQ(kBarTop + " ", FullRow(m, 23));
  EXPECT_EQ(kPagingLine + " ", FullRow(m, 24));
  EXPECT_EQ(kBarBottom + " ", FullRow(m, 25));
  // The arrows are the bytes 1A, 1B, 19 and 18.
  const std::string line = m.screen.RowCharacters(24);
  EXPECT_EQ('\x1A', line[2]);
  EXPECT_EQ('\x1B', line[16]);
  EXPECT_EQ("\x19\x18", line.substr(43, 2));
}

}  // namespace
}  // namespace travik
