#include "control/startup.h"

#include <string>

#include "control/control_texts.h"
#include "control/ending.h"
#include "control/file_selection.h"
#include "control/run_end.h"
#include "output/copy_and_print.h"
#include "screen/help_screen.h"
#include "screen/key_bars.h"
#include "screen/loading_display.h"
#include "screen/post_browser.h"

namespace travik {

namespace {

constexpr int kMonochromeVideoMode = 7;
/// From line 24 on, the top row of the text area no longer shows a post's
/// first line, so Up and PgUp have somewhere to go.
constexpr std::int64_t kScrollThreshold = 24;

bool IsRedrawKey(std::uint8_t scan) {
  return scan == kF1 || scan == kF10 || scan == kUp || scan == kPgUp || scan == kLeft ||
         scan == kRight;
}

/// Carries out an extended key read while the shown post is at rest. Like
/// every post change, the handlers only set up what is drawn next; the main
/// loop's ShowPost draws it.
void HandleRestingKey(ProgramState& s) {
  switch (s.ScanCode) {
    case kF1:
      QuitDialog(s);
      break;
    case kF8:
      if (s.DaughterName != "PRN") HardcopyPost(s);
      break;
    case kF10:
      CopyPost(s);
      break;
    case kUp:
      if (s.PostLineNo >= kScrollThreshold) ScrollBackOneLine(s);
      break;
    case kPgUp:
      // The post has more than 22 lines, so drawing it from the top
      // rewrites every row of the text area; no clear is needed.
      if (s.PostLineNo >= kScrollThreshold) {
        s.CurrentLine = s.ShownPostStart;
        s.ScreenRow = 1;
        s.PostLineNo = 1;
      }
      break;
    case kLeft:
      PreviousPost(s);
      break;
    case kRight:
      NextPost(s);
      break;
    default:
      break;
  }
}

}  // namespace

void InitProgram(ProgramState& s) {
  s.ScreenRow = 1;
  s.PostNumber = 0;
  s.PostLineNo = 0;
  s.PostNumberText = "   0";
  s.CopiedCountText = "   0";
  s.CopiedCount = 0;
  s.PageLength = 65;
  s.StopAtPageEnd = false;
  s.LinesOnPage = 0;

  Console& console = s.platform.console;
  if (s.platform.video_mode == kMonochromeVideoMode) {
    s.VideoSegment = 0xB000;
    console.SetTextColour(0);
    console.SetBackground(7);
  } else {
    s.VideoSegment = 0xB800;
    console.SetTextColour(14);
    console.SetBackground(1);
  }

  s.CurrentLine = nullptr;

  const std::vector<std::string>& arguments = s.platform.arguments;
  if (arguments.size() < 2 || arguments[0].empty() || arguments[1].empty()) {
    ShowHelp(s);
  } else {
    console.ClearWindow();
  }

  AskMotherFile(s);
  AskDaughterFile(s);
}

void MainProgram(ProgramState& s) {
  Console& console = s.platform.console;
  InitProgram(s);
  LoadingDisplay loading(console);
  s.CurrentBatch = s.MotherFile->LoadPosts(s.PostNumber, loading);

  if (s.CurrentBatch.StoreMark.FirstLine == nullptr) {
    // The message covers the loader's progress text on its row.
    console.MoveCursor(1, console.CursorRow());
    console.Write(texts::kNoPostsBefore);
    console.Write(s.MotherName);
    console.WriteLine(texts::kNoPostsAfter);
    CloseFiles(s);
    EndRun(0);
  }

  console.WriteLine();
  console.Write(texts::kPressAnyKey);
  s.AnyKey = s.platform.keyboard.ReadKeyByte();

  s.PostNumber += 1;
  s.CurrentLine = s.CurrentBatch.StoreMark.FirstLine;
  s.ShownPostStart = s.CurrentLine;
  s.ScreenRow = 1;
  s.PostLineNo = 1;
  console.ClearWindow();
  ShowPost(s);

  // The main loop: the shown post is drawn to its end and the status bar is
  // on screen whenever a key is awaited. A blocking read takes the place of
  // polling; the loop touches the screen only after a key.
  bool draw_status_bar = true;
  for (;;) {
    if (draw_status_bar || s.StatusBarDue) {
      s.StatusBarDue = false;
      DrawStatusBar(s);
    }
    s.ScanCode = 0;
    s.KeyChar = s.platform.keyboard.ReadKeyByte();
    if (s.KeyChar == 0) {
      s.ScanCode = s.platform.keyboard.ReadKeyByte();
      HandleRestingKey(s);
      ShowPost(s);
    }
    // An ordinary key byte, Ctrl-C among them, is dropped.
    draw_status_bar = s.KeyChar == 0 && IsRedrawKey(s.ScanCode);
  }
}

}  // namespace travik
