// The 80 x 25 text screen, as the program's video memory: every cell holds a
// CP437 character byte and a colour byte. The console and the row writer
// change it; a front end (the terminal, or nothing in tests) shows it.
#ifndef TRAVIK_PLATFORM_MACHINE_TEXT_SCREEN_H_
#define TRAVIK_PLATFORM_MACHINE_TEXT_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace travik {

/// Told after every change to the screen, so that a front end can show work
/// in progress now and then without being flushed on every write; and told
/// when what the screen holds must be seen at once.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void ScreenChanged() = 0;
  virtual void ShowNow() = 0;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t colour = 0x07;
  };

  TextScreen();
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  /// Rows and columns count from 1. Reading outside the screen is a bug.
  const Cell& At(int row, int column) const;
  /// A cell to change; marks its row as changed.
  Cell& Mutable(int row, int column);

  /// Sets the character bytes of all 80 cells of a row from the first 80
  /// bytes of text, blanks past its end; colours, the cursor and the other
  /// rows stay as they are. A row outside 1..25 is ignored.
  void SetRowCharacters(int row, std::string_view text);

  /// Sets the colour bytes of the cells from first_column to last_column
  /// (1-80) of a row; their characters, the cursor and the other cells stay
  /// as they are. Columns outside the row are left out; a row outside 1..25
  /// is ignored.
  void SetRowColours(int row, int first_column, int last_column, std::uint8_t colour);

  /// Sets the cells from first_column to last_column (1-80) of a row
  /// (1-25) to cell; the other cells and the cursor stay as they are.
  /// Coordinates outside the screen are a bug.
  void FillCells(int row, int first_column, int last_column, Cell cell);

  /// Copies the cells from first_column to last_column of row `from` to
  /// the same columns of row `to`. Coordinates outside the screen are a
  /// bug.
  void CopyCells(int from, int to, int first_column, int last_column);

  /// The 80 character bytes of a row.
  std::string RowCharacters(int row) const;

  /// The hardware cursor, in screen coordinates.
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  void SetCursor(int row, int column);

  /// A bell rung by the console and not yet sounded by the front end.
  void RingBell() { ++pending_bells_; }
  int TakeBells();

  /// Rows changed since the front end last looked (bit r-1 for row r).
  std::uint32_t changed_rows() const { return changed_rows_; }
  void ForgetChanges() { changed_rows_ = 0; }
  void MarkAllChanged() { changed_rows_ = (1u << kRows) - 1; }

  void set_observer(ScreenObserver* observer) { observer_ = observer; }
  /// Tells the observer, if any, that the screen changed.
  void NotifyChanged() {
    if (observer_ != nullptr) observer_->ScreenChanged();
  }
  /// Has the observer, if any, show the screen as it stands now.
  void ShowNow() {
    if (observer_ != nullptr) observer_->ShowNow();
  }

 private:
  std::array<Cell, kRows * kColumns> cells_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int pending_bells_ = 0;
  std::uint32_t changed_rows_ = 0;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_MACHINE_TEXT_SCREEN_H_
