/*
 * Turns a stream of bytes into cells of a TextScreen. The cursor and the window are held in screen
 * coordinates; MoveCursor and the cursor getters convert to and from window-relative ones.
 * Drawing, scrolling and blanking stay inside the window's columns and rows. Public methods that
 * move the cursor pass its position on to the screen, and those that change cells then notify it.
 */
#include "platform/machine/console.h"

namespace travik {

Console::Console(TextScreen& screen) : screen_(screen) {
  UpdateHardwareCursor();
}

void Console::Write(std::string_view bytes) {
  for (char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (byte) {
      case 7:
        screen_.RingBell();
        break;
      case 8:
        if (column_ > left_) --column_;
        break;
      case 10:
        LineFeed();
        break;
      case 13:
        column_ = left_;
        break;
      default:
        PutGlyph(byte);
        break;
    }
  }
  UpdateHardwareCursor();
  screen_.NotifyChanged();
}

void Console::WriteLine(std::string_view bytes) {
  Write(bytes);
  Write("\r\n");
}

void Console::PutGlyph(unsigned char byte) {
  TextScreen::Cell& cell = screen_.Mutable(row_, column_);
  cell.character = byte;
  cell.colour = static_cast<std::uint8_t>(attribute_);
  // Writing into the window's last column moves on to the next row at
  // once, scrolling when that was the bottom row.
  if (++column_ > right_) {
    // In a window of columns 10 to 20, a glyph in column 20 takes column_ to 21, so it returns to
    // 10 one row down.
    column_ = left_;
    LineFeed();
  }
}

void Console::LineFeed() {
  if (row_ < bottom_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Console::ScrollUp() {
  // Runs from the top down, so each row is copied before it is overwritten; a one-row window is
  // just blanked.
  for (int r = top_; r < bottom_; ++r) screen_.CopyCells(r + 1, r, left_, right_);
  BlankRow(bottom_);
}

void Console::BlankRow(int screen_row) {
  screen_.FillCells(screen_row, left_, right_, {' ', static_cast<std::uint8_t>(attribute_)});
}

void Console::ClearWindow() {
  for (int r = top_; r <= bottom_; ++r) BlankRow(r);
  row_ = top_;
  column_ = left_;
  UpdateHardwareCursor();
  screen_.NotifyChanged();
}

void Console::Show() { screen_.ShowNow(); }

void Console::ClearToLineEnd() {
  screen_.FillCells(row_, column_, right_, {' ', static_cast<std::uint8_t>(attribute_)});
  screen_.NotifyChanged();
}

void Console::MoveCursor(int column, int row) {
  // Both sides count from 1: column 3 in a window starting at 10 is screen column 12.
  const int screen_column = left_ + column - 1;
  const int screen_row = top_ + row - 1;
  if (column < 1 || row < 1 || screen_column > right_ || screen_row > bottom_) return;
  column_ = screen_column;
  row_ = screen_row;
  UpdateHardwareCursor();
}

int Console::CursorColumn() const { return column_ - left_ + 1; }

int Console::CursorRow() const { return row_ - top_ + 1; }

void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > TextScreen::kColumns ||
      bottom > TextScreen::kRows || left > right || top > bottom) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  row_ = top_;
  column_ = left_;
  UpdateHardwareCursor();
}

void Console::InsertLine() {
  // Runs from the bottom up, since the other way would copy the cursor's row over all the rows
  // below.
  for (int r = bottom_; r > row_; --r) screen_.CopyCells(r - 1, r, left_, right_);
  BlankRow(row_);
  screen_.NotifyChanged();
}

void Console::SetTextColour(int colour) {
  attribute_ = (attribute_ & 0xF0) | (colour & 0x0F);
}

void Console::SetBackground(int colour) {
  // Background 1 turns 0x07 into 0x17. Bit 7 is cleared here, while SetTextColour keeps it.
  attribute_ = (attribute_ & 0x0F) | ((colour & 0x07) << 4);
}

void Console::UpdateHardwareCursor() { screen_.SetCursor(row_, column_); }

}  // namespace travik
