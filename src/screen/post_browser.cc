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

void PostBrowser::ShowFromFirstLine(LineNode* start, std::int64_t number) {
  ShownPostStart = start;
  PostNumber = number;
  SetUp(start);
  console_.ClearWindow();
}

void PostBrowser::Forget() {
  ShownPostStart = nullptr;
  CurrentLine = nullptr;
}

bool PostBrowser::ShowPost() {
  while (!AtPostEnd()) {
    PutRow(screen_, ScreenRow, CurrentLine->Text());
    ++ScreenRow;
    ++PostLineNo;
    CurrentLine = CurrentLine->Next();
    // A post whose last line lands on row 22 comes to rest without a wait.
    if (!AtPostEnd() && ScreenRow > kTextAreaRows) return false;
  }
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
  ScreenRow = kTextAreaRows;
}

void PostBrowser::PageDown() {
  // The line on row 22 comes to row 1: one line of overlap.
  ScreenRow = 1;
  --PostLineNo;
  SkipToLine(PostLineNo);
  console_.ClearWindow();
}

void PostBrowser::BackToFirstPage() { SetUp(ShownPostStart); }

void PostBrowser::SkipToLine(std::int64_t n) {
  CurrentLine = ShownPostStart;
  for (std::int64_t i = 1; i < n; ++i) CurrentLine = CurrentLine->Next();
}

}  // namespace travik
