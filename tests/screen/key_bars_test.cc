#include "screen/key_bars.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "support/post_store_builder.h"

namespace travik {
namespace {

const std::string kTop =
    "╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗ ";
const std::string kBottom =
    "╚═════════════╩═════════════╩═════════════╩═══════════════╩═══════════════════╝ ";

// Row 24 of the status bar, whole, for a copy count text and a post number
// text of four characters each.
std::string StatusLine(const std::string& copied, const std::string& number) {
  return "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: " +
         copied + " av " + number + " ║ ";
}

std::string FullRow(BrowsingMachine& m, int row) {
  return Cp437ToUtf8(m.machine.screen.RowCharacters(row));
}

TEST(FourCharacterCountTest, RightAlignsAndKeepsTheFirstFourDigits) {
  const struct {
    std::int64_t count;
    const char* text;
  } cases[] = {
      {0, "   0"},    {1, "   1"},       {7, "   7"},        {12, "  12"},
      {1234, "1234"}, {12345, "1234"}, {98765, "9876"},    {123456789012, "1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, FourCharacterCount(c.count)) << c.count;
}

TEST(DrawStatusBarTest, FramesAndLineColumnByColumn) {
  const struct {
    std::int64_t post_number;
    const char* copied_text;
    const char* number_text;
  } cases[] = {
      {1, "   0", "   1"},
      {12, "  12", "  12"},
      {1234, "   3", "1234"},
      {12345, "1234", "1234"},
      {123456789012, "9999", "1234"},
  };
  for (const auto& c : cases) {
    BrowsingMachine m;
    m.s.PostNumber = c.post_number;
    m.s.CopiedCountText = c.copied_text;
    DrawStatusBar(m.s);
    EXPECT_EQ(c.number_text, m.s.PostNumberText);
    EXPECT_EQ(kTop, FullRow(m, 23));
    EXPECT_EQ(StatusLine(c.copied_text, c.number_text), FullRow(m, 24)) << c.post_number;
    EXPECT_EQ(kBottom, FullRow(m, 25));
    EXPECT_EQ("", m.Row(22));
  }
}

TEST(DrawStatusBarTest, BarsLineUpUnderTheJunctionsAndLeaveColumn80Blank) {
  BrowsingMachine m;
  m.s.PostNumber = 7;
  DrawStatusBar(m.s);
  const TextScreen& screen = m.machine.screen;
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
  BrowsingMachine m;
  DrawPagingBar(m.s);
  EXPECT_EQ(kTop, FullRow(m, 23));
  EXPECT_EQ(
      "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║ ",
      FullRow(m, 24));
  EXPECT_EQ(kBottom, FullRow(m, 25));
  // The arrows are the bytes 1A, 1B, 19 and 18.
  const std::string line = m.machine.screen.RowCharacters(24);
  EXPECT_EQ('\x1A', line[2]);
  EXPECT_EQ('\x1B', line[16]);
  EXPECT_EQ("\x19\x18", line.substr(43, 2));
}

}  // namespace
}  // namespace travik
