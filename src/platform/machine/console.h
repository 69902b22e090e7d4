// The console: text output at a cursor inside a text window on the screen,
// in the current colours, as a PC's text console behaves.
#ifndef TRAVIK_PLATFORM_MACHINE_CONSOLE_H_
#define TRAVIK_PLATFORM_MACHINE_CONSOLE_H_

#include <string_view>

#include "platform/machine/text_screen.h"

namespace travik {

/// Writes go to the cursor, wrap at the window's right edge and scroll the
/// window at its bottom. Bytes 7 (bell), 8 (one column left, not past the
/// window's left edge), 10 (line feed, scrolling at the bottom) and 13
/// (carriage return) act; every other byte is a glyph. Cleared, scrolled and
/// inserted cells take the current colours. Coordinates given to and read
/// from the console are relative to the window and count from 1.
class Console {
 public:
  explicit Console(TextScreen& screen);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// Writes bytes at the cursor.
  void Write(std::string_view bytes);
  /// Writes bytes, then an end of line (CR LF).
  void WriteLine(std::string_view bytes = {});

  /// Makes what was written visible now: for a message that stands while
  /// the program works without writing more or waiting for a key (a copy
  /// to a printer that is slow to take it).
  void Show();

  /// Fills the window with blanks in the current colours; cursor to (1, 1).
  void ClearWindow();
  /// Blanks from the cursor to the window's right edge; the cursor stays.
  void ClearToLineEnd();
  /// Moves the cursor; a position outside the window is ignored.
  void MoveCursor(int column, int row);
  int CursorColumn() const;
  int CursorRow() const;
  /// Makes the given screen rectangle the window and puts the cursor at its
  /// top-left. A rectangle that does not fit the screen is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  /// A blank line at the cursor's row; the rows below move down and the
  /// window's bottom row is dropped. The cursor stays.
  void InsertLine();
  /// DOS colour numbers: 0-15 for the text, 0-7 for the background.
  void SetTextColour(int colour);
  void SetBackground(int colour);
  int colour_attribute() const { return attribute_; }

 private:
  void PutGlyph(unsigned char byte);
  void LineFeed();
  void ScrollUp();
  void BlankRow(int screen_row);
  void UpdateHardwareCursor();

  TextScreen& screen_;
  int left_ = 1, top_ = 1, right_ = TextScreen::kColumns,
      bottom_ = TextScreen::kRows;
  int row_ = 1, column_ = 1;  // screen coordinates
  int attribute_ = 0x07;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_MACHINE_CONSOLE_H_
