/*
 * Drives a Console over an in-memory TextScreen and reads the cells back to check text, colours
 * and cursor. The console holds the current colours, the window and the cursor, while the screen
 * holds the characters and colour bytes that the console's writes end up in. Most tests share a
 * fixture that sets colours other than the screen's default 0x07, so written cells stand out from
 * untouched ones. The TextScreenTest cases call the screen's row functions directly and use a
 * console just to prepare it. Coordinates start at 1; MoveCursor takes the column first, but At
 * takes the row first.
 */
#include "platform/machine/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/row_text.h"

namespace travik {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Background 1 and text 14 make the colour byte 0x1E: 1 * 16 + 14.
  ConsoleTest() {
    console.SetTextColour(14);
    console.SetBackground(1);
  }
  std::string Row(int row) const { return RowText(screen, row); }

  // The screen must be declared before the console, since members are built in that order and the
  // console is constructed from the screen.
  TextScreen screen;
  Console console{screen};
};

TEST_F(ConsoleTest, WritesAtTheCursorInTheCurrentColours) {
  console.MoveCursor(3, 2);
  console.Write("Hej");
  EXPECT_EQ("  Hej", Row(2));
  EXPECT_EQ(0x1E, screen.At(2, 3).colour);
  EXPECT_EQ(0x07, screen.At(2, 1).colour);  // not written, not touched
  EXPECT_EQ(6, console.CursorColumn());
  EXPECT_EQ(2, console.CursorRow());
  EXPECT_EQ(2, screen.cursor_row());
  EXPECT_EQ(6, screen.cursor_column());
}

TEST_F(ConsoleTest, ControlBytesActAndEveryOtherByteIsAGlyph) {
  // X replaces b after the backspace, and Y replaces a after the carriage return. That leaves the
  // cursor in column 2, where the line feed takes it straight down, so row 2 begins with a blank.
  console.Write("ab\x08X\rY\n\x1B\x1A\x07");
  EXPECT_EQ("YX", Row(1));
  // The line feed keeps the column; ESC and Ctrl-Z are glyphs.
  EXPECT_EQ(std::string(" \x1B\x1A"), Row(2));
  EXPECT_EQ(1, screen.TakeBells());
  // Taking the bells also resets their count, so a second call finds none.
  EXPECT_EQ(0, screen.TakeBells());
  // Backspace stops at the window's left edge.
  console.Write("\r\x08\x08Z");
  EXPECT_EQ(std::string("Z\x1B\x1A"), Row(2));
}

TEST_F(ConsoleTest, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  console.Write(std::string(80, 'a') + "b");
  EXPECT_EQ(std::string(80, 'a'), Row(1));
  EXPECT_EQ("b", Row(2));
  console.MoveCursor(1, 25);
  console.Write("last");
  console.WriteLine();
  // The b was in row 2, so finding it in row 1 shows a scroll of exactly one row.
  EXPECT_EQ("b", Row(1));  // scrolled up one row
  EXPECT_EQ("last", Row(24));
  EXPECT_EQ("", Row(25));
  EXPECT_EQ(0x1E, screen.At(25, 1).colour);  // the new row takes the colours
  // Filling the bottom-right cell scrolls too, as on a PC console.
  console.MoveCursor(80, 25);
  console.Write("z");
  // Index 79 is column 80: the z was written in row 25 and moved up at once, without waiting for
  // another character.
  EXPECT_EQ("z", Row(24).substr(79));
  EXPECT_EQ(25, console.CursorRow());
  EXPECT_EQ(1, console.CursorColumn());
}

TEST_F(ConsoleTest, ClearsInTheCurrentColours) {
  console.Write("xxxxxxxx");
  console.MoveCursor(4, 1);
  console.ClearToLineEnd();
  EXPECT_EQ("xxx", Row(1));
  EXPECT_EQ(4, console.CursorColumn());
  console.SetTextColour(0);
  console.SetBackground(7);
  console.ClearWindow();
  EXPECT_EQ("", Row(1));
  // Column 80 was not written before, so its colour shows that the clearing reaches the right
  // edge.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(0x70, screen.At(r, 80).colour);
  EXPECT_EQ(1, console.CursorColumn());
  EXPECT_EQ(1, console.CursorRow());
}

TEST_F(ConsoleTest, WindowConfinesCursorWritesAndScrolling) {
  // Row r gets the r-th letter, A to Y, so a letter tells which row it came from.
  for (int r = 1; r <= 25; ++r) screen.SetRowCharacters(r, std::string(1, static_cast<char>('A' + r - 1)));
  console.SetWindow(1, 1, 80, 22);
  EXPECT_EQ(1, console.CursorRow());
  console.MoveCursor(1, 23);  // outside: ignored
  EXPECT_EQ(1, console.CursorRow());
  console.MoveCursor(80, 22);
  console.WriteLine();  // the line feed on the last row scrolls rows 1-22
  EXPECT_EQ("B", Row(1));
  EXPECT_EQ("V", Row(21));
  EXPECT_EQ("", Row(22));
  EXPECT_EQ("W", Row(23));  // below the window: untouched
  console.SetWindow(1, 1, 80, 25);
  // The cursor was in row 22, so setting a window also moves it to the window's first row.
  EXPECT_EQ(1, screen.cursor_row());
  // An impossible window is ignored.
  console.SetWindow(5, 5, 90, 30);
  console.MoveCursor(1, 25);
  // Row 25 can still be reached, so the full-screen window set before is still in force.
  EXPECT_EQ(25, console.CursorRow());
}

TEST_F(ConsoleTest, InsertLineMovesTheWindowDownAndDropsItsBottomRow) {
  for (int r = 1; r <= 25; ++r) screen.SetRowCharacters(r, std::string(1, static_cast<char>('A' + r - 1)));
  console.SetWindow(1, 1, 80, 22);
  console.InsertLine();
  EXPECT_EQ("", Row(1));
  // The rows filled above kept 0x07, so 0x1E marks the inserted row as new.
  EXPECT_EQ(0x1E, screen.At(1, 40).colour);
  EXPECT_EQ("A", Row(2));
  EXPECT_EQ("U", Row(22));  // V, the old row 22, is gone
  EXPECT_EQ("W", Row(23));
  EXPECT_EQ(1, console.CursorRow());
}

TEST_F(ConsoleTest, WindowRelativeCoordinates) {
  console.SetWindow(11, 6, 20, 8);
  console.MoveCursor(2, 2);
  console.Write("0123456789AB");  // wraps inside the 10-column window
  // Window column 2, row 2 is screen column 12, row 7. Nine characters fit up to column 20, and
  // the rest go on at the window's left edge, column 11 of row 8.
  EXPECT_EQ(std::string(11, ' ') + "012345678", Row(7));
  EXPECT_EQ(std::string(10, ' ') + "9AB", Row(8));
  EXPECT_EQ(4, console.CursorColumn());
  EXPECT_EQ(3, console.CursorRow());
  console.MoveCursor(11, 1);  // column 11 of a 10-column window: ignored
  EXPECT_EQ(4, console.CursorColumn());
}

TEST(TextScreenTest, SetRowCharactersKeepsColoursAndNeverScrolls) {
  TextScreen screen;
  Console console(screen);
  console.SetBackground(1);
  console.ClearWindow();
  screen.SetRowCharacters(25, std::string(100, 'x'));
  EXPECT_EQ(std::string(80, 'x'), RowText(screen, 25));
  EXPECT_EQ("", RowText(screen, 24));
  // Text colour 7 on background 1 gives 0x17, which replacing the characters leaves as it was.
  EXPECT_EQ(0x17, screen.At(25, 80).colour);
  screen.SetRowCharacters(25, "");
  EXPECT_EQ("", RowText(screen, 25));
  screen.SetRowCharacters(26, "ignored");
  screen.SetRowCharacters(0, "ignored");
}

}  // namespace
}  // namespace travik

namespace travik {
namespace {

TEST(TextScreenTest, SetRowColoursChangesOnlyTheColoursOfTheCellsGiven) {
  TextScreen screen;
  Console console(screen);
  console.MoveCursor(3, 7);
  screen.SetRowCharacters(4, "abcdef");
  screen.ForgetChanges();
  screen.SetRowColours(4, 2, 4, 0xE1);
  EXPECT_EQ("abcdef", RowText(screen, 4));
  EXPECT_EQ(0x07, screen.At(4, 1).colour);
  EXPECT_EQ(0xE1, screen.At(4, 2).colour);
  EXPECT_EQ(0xE1, screen.At(4, 4).colour);
  EXPECT_EQ(0x07, screen.At(4, 5).colour);
  // Row r is bit r - 1 of the mask, so row 4 is bit 3. The earlier changes were forgotten above,
  // which leaves the colour change alone to be seen.
  EXPECT_EQ(1u << 3, screen.changed_rows());
  EXPECT_EQ(7, screen.cursor_row());
  EXPECT_EQ(3, screen.cursor_column());
  // Columns beyond the row are left out; rows beyond the screen ignored.
  screen.SetRowColours(25, 79, 90, 0x70);
  EXPECT_EQ(0x70, screen.At(25, 80).colour);
  EXPECT_EQ(0x07, screen.At(25, 78).colour);
  screen.SetRowColours(26, 1, 80, 0x70);
  screen.SetRowColours(0, 1, 80, 0x70);
}

}  // namespace
}  // namespace travik
