#include "screen/post_browser.h"

#include "screen/put_row.h"

namespace travik {

namespace {

constexpr int kScreenColumns = TextScreen::kColumns;
constexpr int kScreenRows = TextScreen::kRows;
// From line 24 on, the line to draw next lies below a full text area whose
// top row is not the post's first line.
constexpr std::int64_t kScrollBackThreshold = kTextAreaRows + 2;

}  // namespace

void PostBrowser::SetUp(LineNode* start) {
  CurrentLine = start;
  ScreenRow = 1;
  PostLineNo = 1;
}

void PostBrowser::ClearScreen() {
  console_.ClearWindow();
  highlighted_rows_ = 0;
}

void PostBrowser::ShowFromFirstLine(LineNode* start, std::int64_t number) {
  ShownPostStart = start;
  PostNumber = number;
  SetUp(start);
  ClearScreen();
}

void PostBrowser::ShowFromLine(const LineRef& at, const LineMatcher* highlight) {
  ShownPostStart = at.post.start;
  PostNumber = at.post.number;
  CurrentLine = at.line;
  PostLineNo = at.line_no;
  ScreenRow = 1;
  ClearScreen();
  highlight_ = highlight;
}

void PostBrowser::Forget() {
  ShownPostStart = nullptr;
  CurrentLine = nullptr;
}

LineRef PostBrowser::TopLine() const {
  LineRef top{shown_post(), ShownPostStart, PostLineNo - ScreenRow + 1};
  for (std::int64_t i = 1; i < top.line_no; ++i) top.line = top.line->Next();
  return top;
}

void PostBrowser::DrawRow(int row, std::string_view text) {
  PutRow(screen_, row, text);
  const std::uint32_t bit = 1u << (row - 1);
  const auto plain = static_cast<std::uint8_t>(console_.colour_attribute());
  if ((highlighted_rows_ & bit) != 0) {
    screen_.SetRowColours(row, 1, TextScreen::kColumns, plain);
    highlighted_rows_ &= ~bit;
  }
  if (highlight_ == nullptr) return;
  // The reversed colours: the text's colour and the background's traded.
  const auto reversed = static_cast<std::uint8_t>(((plain & 0x0F) << 4) | (plain >> 4));
  for (std::size_t at = highlight_->Find(text); at != std::string_view::npos;
       at = highlight_->Find(text, at + 1)) {
    const int first = static_cast<int>(at) + 1;
    screen_.SetRowColours(row, first, first + static_cast<int>(highlight_->size()) - 1, reversed);
    highlighted_rows_ |= bit;
  }
}

bool PostBrowser::ShowPost() {
  while (!AtPostEnd()) {
    DrawRow(ScreenRow, CurrentLine->Text());
    ++ScreenRow;
    ++PostLineNo;
    CurrentLine = CurrentLine->Next();
    // A post whose last line lands on row 22 comes to rest without a wait.
    if (!AtPostEnd() && ScreenRow > kTextAreaRows) {
      highlight_ = nullptr;
      return false;
    }
  }
  highlight_ = nullptr;
  return true;
}

bool PostBrowser::PreviousPost() {
  // Every line of a post carries the previous post's first line.
  LineNode* previous = ShownPostStart == nullptr ? nullptr : ShownPostStart->PrevPost();
  if (previous == nullptr) return false;
  ShowFromFirstLine(previous, PostNumber > 0 ? PostNumber - 1 : 0);
  return true;
}

bool PostBrowser::NextPost() {
  if (CurrentLine == nullptr) return false;
  // The next post is one step past the shown post's end marker.
  while (!CurrentLine->IsEndMarker()) CurrentLine = CurrentLine->Next();
  LineNode* next = CurrentLine->Next();
  if (next == nullptr) return false;
  ShowFromFirstLine(next, PostNumber + 1);
  return true;
}

bool PostBrowser::CanScrollBack() const { return PostLineNo >= kScrollBackThreshold; }

void PostBrowser::ScrollBackOneLine() {
  console_.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  console_.InsertLine();
  console_.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Highlights move down with their rows; row 22's is gone.
  highlighted_rows_ = (highlighted_rows_ << 1) & ((1u << kTextAreaRows) - 1);
  // Row 1 showed line PostLineNo - ScreenRow + 1; the new top line is the
  // one before it.
  PostLineNo -= ScreenRow;
  ScreenRow = 1;
  SkipToLine(PostLineNo);
}

void PostBrowser::ScrollForwardOneLine() {
  console_.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  // The line feed on the window's last row scrolls rows 1-22 up by one.
  console_.MoveCursor(kScreenColumns, kTextAreaRows);
  console_.WriteLine();
  console_.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Highlights move up with their rows; row 1's is gone.
  highlighted_rows_ >>= 1;
  ScreenRow = kTextAreaRows;
}

void PostBrowser::PageDown() {
  // The line on row 22 comes to row 1: one line of overlap.
  ScreenRow = 1;
  --PostLineNo;
  SkipToLine(PostLineNo);
  ClearScreen();
}

void PostBrowser::BackToFirstPage() { SetUp(ShownPostStart); }

void PostBrowser::SkipToLine(std::int64_t n) {
  CurrentLine = ShownPostStart;
  for (std::int64_t i = 1; i < n; ++i) CurrentLine = CurrentLine->Next();
}

}  // namespace travik
