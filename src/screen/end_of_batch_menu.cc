#include "screen/end_of_batch_menu.h"

#include "control/ending.h"
#include "platform/keyboard.h"
#include "screen/loading_display.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

void WriteMenu(Console& console) {
  using namespace screen_texts;
  // A text followed by an empty row: its own CR LF, then an end of line.
  const auto with_empty_row = [&console](std::string_view text) {
    console.Write(text);
    console.Write("\r\n");
    console.WriteLine();
  };
  with_empty_row(kMenuReachedLast);
  with_empty_row(kMenuYouCanChoose);
  with_empty_row(kMenuLeft);
  with_empty_row(kMenuF1);
  console.WriteLine(kMenuF5First);
  console.WriteLine(kMenuF5Second);
  with_empty_row(kMenuF5Third);
  console.Write(kMenuChoose);
}

// Drops the batch and loads the next one from where the mother file
// stopped, then sets up its first post (or the summary when it held none).
void Reload(ProgramState& s) {
  Console& console = s.platform.console;
  s.platform.heap.HeapRelease(s.CurrentBatch.StoreMark.heap);
  s.CurrentBatch.MemoryFull = false;
  console.ClearWindow();
  LoadingDisplay loading(console);
  s.CurrentBatch = s.MotherFile->LoadPosts(s.PostNumber, loading);
  console.WriteLine();
  console.Write(screen_texts::kPressAnyKey);
  s.AnyKey = s.platform.keyboard.ReadKeyByte();
  if (s.CurrentBatch.StoreMark.FirstLine != nullptr) {
    ++s.PostNumber;
    s.CurrentLine = s.CurrentBatch.StoreMark.FirstLine;
    s.ShownPostStart = s.CurrentLine;
    s.ScreenRow = 1;
    s.PostLineNo = 1;
    console.ClearWindow();
    // Whichever loop brings this post to rest draws the status bar.
    s.StatusBarDue = true;
    return;
  }
  // The rest of the mother file held no post: the released batch must not
  // be shown or walked, and there is no post to go back to.
  s.ShownPostStart = nullptr;
  s.CurrentLine = nullptr;
  QuitDialog(s);
}

}  // namespace

void EndOfBatchMenu(ProgramState& s) {
  Console& console = s.platform.console;
  console.ClearWindow();
  WriteMenu(console);
  for (;;) {
    s.KeyChar = s.platform.keyboard.ReadKeyByte();
    if (s.KeyChar != 0) continue;
    s.ScanCode = s.platform.keyboard.ReadKeyByte();
    switch (s.ScanCode) {
      case kLeft:
        s.CurrentLine = s.ShownPostStart;
        s.ScreenRow = 1;
        s.PostLineNo = 1;
        console.ClearWindow();
        return;
      case kF1:
        QuitDialog(s);
        return;
      case kF5:
        Reload(s);
        return;
      default:
        break;
    }
  }
}

}  // namespace travik
