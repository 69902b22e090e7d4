/*
 * Stores the screen as one flat array of cells, row after row, beside a bit mask of the rows
 * touched since ForgetChanges. SetRowCharacters and SetRowColours mark their row and notify the
 * observer at once; Mutable, FillCells and CopyCells only mark it, which leaves NotifyChanged to
 * the caller once a group of changes is complete.
 */
#include "platform/machine/text_screen.h"

#include <algorithm>
#include <cassert>

namespace travik {

// With every row marked from the start, a front end that goes by the mask draws the whole screen
// first.
TextScreen::TextScreen() { MarkAllChanged(); }

const TextScreen::Cell& TextScreen::At(int row, int column) const {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
  // Row 2, column 3 is index 1 * 80 + 2 = 82.
  return cells_[(row - 1) * kColumns + (column - 1)];
}

TextScreen::Cell& TextScreen::Mutable(int row, int column) {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
  // The row is marked here, before the caller writes; a reference kept past ForgetChanges would
  // change the cell unmarked.
  changed_rows_ |= 1u << (row - 1);
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void TextScreen::SetRowCharacters(int row, std::string_view text) {
  if (row < 1 || row > kRows) return;
  Cell* cells = &cells_[(row - 1) * kColumns];
  for (int i = 0; i < kColumns; ++i) {
    cells[i].character = i < static_cast<int>(text.size())
                             ? static_cast<std::uint8_t>(text[i])
                             : static_cast<std::uint8_t>(' ');
  }
  changed_rows_ |= 1u << (row - 1);
  NotifyChanged();
}

void TextScreen::SetRowColours(int row, int first_column, int last_column, std::uint8_t colour) {
  if (row < 1 || row > kRows) return;
  // Columns 0 to 90 become 1 to 80, while 81 to 90 becomes the empty range 81 to 80, which returns
  // without marking or notifying.
  if (first_column < 1) first_column = 1;
  if (last_column > kColumns) last_column = kColumns;
  if (first_column > last_column) return;
  Cell* cells = &cells_[(row - 1) * kColumns];
  for (int c = first_column; c <= last_column; ++c) cells[c - 1].colour = colour;
  changed_rows_ |= 1u << (row - 1);
  NotifyChanged();
}

void TextScreen::FillCells(int row, int first_column, int last_column, Cell cell) {
  assert(row >= 1 && row <= kRows && first_column >= 1 && last_column <= kColumns);
  Cell* cells = &cells_[(row - 1) * kColumns];
  for (int c = first_column; c <= last_column; ++c) cells[c - 1] = cell;
  changed_rows_ |= 1u << (row - 1);
}

void TextScreen::CopyCells(int from, int to, int first_column, int last_column) {
  assert(from >= 1 && from <= kRows && to >= 1 && to <= kRows);
  assert(first_column >= 1 && last_column <= kColumns);
  if (first_column > last_column) return;
  const Cell* source = &cells_[(from - 1) * kColumns + (first_column - 1)];
  Cell* target = &cells_[(to - 1) * kColumns + (first_column - 1)];
  std::copy(source, source + (last_column - first_column + 1), target);
  changed_rows_ |= 1u << (to - 1);
}

std::string TextScreen::RowCharacters(int row) const {
  std::string out(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) out[c - 1] = static_cast<char>(At(row, c).character);
  return out;
}

void TextScreen::SetCursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

int TextScreen::TakeBells() {
  const int bells = pending_bells_;
  // Resetting the count means each ring is handed out once.
  pending_bells_ = 0;
  return bells;
}

}  // namespace travik
