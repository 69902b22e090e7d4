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


// The list's bar: its junctions stand over and under the cells' borders
// whatever the counts; the counts are right-aligned as wide as the posts
// in memory need (at least four characters), and never cut: past seven
// digits the last key cell gives way to them.
TEST(DrawPostListBarTest, CellsAndCountsWithTheJunctionsOverTheBorders) {
  const struct {
    std::int64_t marked;
    std::int64_t in_memory;
    const char* top;
    const char* line;
    const char* bottom;
  } cases[] = {
      {0, 1,
       "╔══════════╦══════════════════╦═══════════╦════════╦══════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark:    0 av    1       ║",
       "╚══════════╩══════════════════╩═══════════╩════════╩══════════════════════════╝"},
      {12, 10002,
       "╔══════════╦══════════════════╦═══════════╦════════╦══════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark:    12 av 10002     ║",
       "╚══════════╩══════════════════╩═══════════╩════════╩══════════════════════════╝"},
      {1300000, 1300000,
       "╔══════════╦══════════════════╦═══════════╦════════╦══════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark: 1300000 av 1300000 ║",
       "╚══════════╩══════════════════╩═══════════╩════════╩══════════════════════════╝"},
      {3, 12345678,
       "╔══════════╦══════════════════╦═══════════╦═══════════════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║F10 Kopiera║ Mark:        3 av 12345678        ║",
       "╚══════════╩══════════════════╩═══════════╩═══════════════════════════════════╝"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_memory);
    HeadlessMachine m;
    DrawPostListBar(m.screen, c.marked, c.in_memory);
    EXPECT_EQ(std::string(c.top) + " ", FullRow(m, 23));
    EXPECT_EQ(std::string(c.line) + " ", FullRow(m, 24));
    EXPECT_EQ(std::string(c.bottom) + " ", FullRow(m, 25));
  }
}

// Where the terminal keeps the function keys for itself, each bar names the
// letters beside F10 and F1 in the cells of the keys' names: every frame,
// border and count stays in its column.
TEST(KeyBarsTest, TheLettersTakeTheFunctionKeysCells) {
  HeadlessMachine m;
  DrawStatusBar(m.screen, 7, 12, KeyLabels::kLetters);
  EXPECT_EQ(kBarTop + " ", FullRow(m, 23));
  EXPECT_EQ("║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║  q   Sluta    ║ Kop:   12 av    7 ║ ",
            FullRow(m, 24));
  EXPECT_EQ(kBarBottom + " ", FullRow(m, 25));

  DrawPagingBar(m.screen, KeyLabels::kLetters);
  EXPECT_EQ(kBarTop + " ", FullRow(m, 23));
  EXPECT_EQ("║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║ ",
            FullRow(m, 24));
  EXPECT_EQ(kBarBottom + " ", FullRow(m, 25));

  DrawPostListBar(m.screen, 3, 40, KeyLabels::kLetters);
  EXPECT_EQ("╔══════════╦══════════════════╦═══════════╦════════╦══════════════════════════╗ ",
            FullRow(m, 23));
  EXPECT_EQ("║Enter Visa║Mellanslag Markera║s   Kopiera║Esc Åter║ Mark:    3 av   40       ║ ",
            FullRow(m, 24));
  EXPECT_EQ("╚══════════╩══════════════════╩═══════════╩════════╩══════════════════════════╝ ",
            FullRow(m, 25));
}

// While a filter is on, the count's cell begins with the posts it shows,
// as wide as the other counts; the key cells give way from the last.
TEST(DrawPostListBarTest, AFilterPutsTheShownPostsFirstInTheCountsCell) {
  const struct {
    std::int64_t shown;
    std::int64_t marked;
    std::int64_t in_memory;
    const char* top;
    const char* line;
  } cases[] = {
      {3, 1, 6,
       "╔══════════╦══════════════════╦═══════════╦═══════════════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║F10 Kopiera║ Urval:    3  Mark:    1 av    6   ║"},
      {1299999, 12, 1300000,
       "╔══════════╦══════════════════╦═══════════════════════════════════════════════╗",
       "║Enter Visa║Mellanslag Markera║ Urval: 1299999  Mark:      12 av 1300000      ║"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in_memory);
    HeadlessMachine m;
    DrawPostListBar(m.screen, c.marked, c.in_memory, KeyLabels::kFunctionKeys, c.shown);
    EXPECT_EQ(std::string(c.top) + " ", FullRow(m, 23));
    EXPECT_EQ(std::string(c.line) + " ", FullRow(m, 24));
  }
}

}  // namespace
}  // namespace travik
