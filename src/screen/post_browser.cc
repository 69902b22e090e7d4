#include "screen/post_browser.h"

#include "control/ending.h"
#include "output/copy_and_print.h"
#include "platform/keyboard.h"
#include "screen/end_of_batch_menu.h"
#include "screen/key_bars.h"
#include "screen/put_row.h"

namespace travik {

namespace {

constexpr int kTextAreaRows = 22;
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// Up and PgUp act only when the top row does not show the post's first
// line, that is once line 24 or later is next to be drawn.
constexpr std::int64_t kScrollBackThreshold = 24;

// The end of a post is known by its marker text alone. A null line (an
// empty batch after a reload) has nothing to draw either.
bool AtPostEnd(const LineNode* line) {
  return line == nullptr || line->IsEndMarker();
}

// Carries out one extended key of the page wait. True when the key moved
// the view (or showed another post), so that drawing goes on; false when
// the page wait goes on waiting.
bool HandlePageWaitKey(ProgramState& s, std::uint8_t scan) {
  switch (scan) {
    case kF1:
      QuitDialog(s);
      return true;
    case kF8:
      if (s.DaughterName != "PRN") HardcopyPost(s);
      return false;
    case kF10:
      CopyPost(s);
      return true;
    case kUp:
      if (s.PostLineNo < kScrollBackThreshold) return false;
      ScrollBackOneLine(s);
      return true;
    case kPgUp:
      if (s.PostLineNo < kScrollBackThreshold) return false;
      // No clear: the post is longer than the text area, so drawing from
      // its first line rewrites every row of it.
      s.CurrentLine = s.ShownPostStart;
      s.ScreenRow = 1;
      s.PostLineNo = 1;
      return true;
    case kLeft:
      if (s.CurrentLine->PrevPost() == nullptr) return false;
      PreviousPost(s);
      return true;
    case kRight:
      while (!AtPostEnd(s.CurrentLine)) s.CurrentLine = s.CurrentLine->Next();
      NextPost(s);
      return true;
    case kPgDn:
      // The line on row 22 comes to row 1: one line of overlap.
      s.ScreenRow = 1;
      --s.PostLineNo;
      SkipToLine(s, s.PostLineNo);
      s.platform.console.ClearWindow();
      return true;
    case kDown:
      ScrollForwardOneLine(s);
      s.ScreenRow = kTextAreaRows;
      return true;
    default:
      return false;
  }
}

}  // namespace

void ShowPost(ProgramState& s) {
  while (!AtPostEnd(s.CurrentLine)) {
    PutRow(s, s.ScreenRow, s.CurrentLine->Text());
    ++s.ScreenRow;
    ++s.PostLineNo;
    s.CurrentLine = s.CurrentLine->Next();
    // A post whose last line lands on row 22 comes to rest without a wait.
    if (!AtPostEnd(s.CurrentLine) && s.ScreenRow > kTextAreaRows) PageWait(s);
  }
}

void PageWait(ProgramState& s) {
  DrawPagingBar(s);
  for (;;) {
    s.KeyChar = s.platform.keyboard.ReadKeyByte();
    // Ordinary keys, and a scan code left pending by a one-byte wait
    // elsewhere, do nothing here.
    if (s.KeyChar != 0) continue;
    // The scan code stays here: the main loop's ScanCode is not touched.
    const std::uint8_t scan = s.platform.keyboard.ReadKeyByte();
    if (HandlePageWaitKey(s, scan)) return;
  }
}

void PreviousPost(ProgramState& s) {
  if (s.CurrentLine == nullptr || s.CurrentLine->PrevPost() == nullptr) return;
  // Every line of a post carries the previous post's first line.
  s.CurrentLine = s.CurrentLine->PrevPost();
  if (s.PostNumber > 0) --s.PostNumber;
  s.ShownPostStart = s.CurrentLine;
  s.ScreenRow = 1;
  s.PostLineNo = 1;
  s.platform.console.ClearWindow();
}

void NextPost(ProgramState& s) {
  LineNode* next = s.CurrentLine == nullptr ? nullptr : s.CurrentLine->Next();
  if (next == nullptr) {
    if (s.CurrentBatch.MemoryFull) {
      EndOfBatchMenu(s);
    } else {
      QuitDialog(s);
    }
    return;
  }
  s.platform.console.ClearWindow();
  ++s.PostNumber;
  s.CurrentLine = next;
  s.ShownPostStart = s.CurrentLine;
  s.ScreenRow = 1;
  s.PostLineNo = 1;
}

void SkipToLine(ProgramState& s, std::int64_t n) {
  s.CurrentLine = s.ShownPostStart;
  for (std::int64_t i = 1; i < n; ++i) s.CurrentLine = s.CurrentLine->Next();
}

void ScrollBackOneLine(ProgramState& s) {
  Console& console = s.platform.console;
  console.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  console.InsertLine();
  console.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Row 1 showed line PostLineNo - ScreenRow + 1; the new top line is the
  // one before it.
  s.PostLineNo -= s.ScreenRow;
  s.ScreenRow = 1;
  SkipToLine(s, s.PostLineNo);
}

void ScrollForwardOneLine(ProgramState& s) {
  Console& console = s.platform.console;
  console.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  // The line feed on the window's last row scrolls rows 1-22 up by one.
  console.MoveCursor(kScreenColumns, kTextAreaRows);
  console.WriteLine();
  console.SetWindow(1, 1, kScreenColumns, kScreenRows);
}

}  // namespace travik
