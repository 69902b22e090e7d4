#include <string>

#include "control/control_texts.h"
#include "control/ending.h"
#include "control/file_selection.h"
#include "control/run_end.h"
#include "output/copy_and_print.h"

namespace travik {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr char kFormFeed = 12;

void WriteSummary(ProgramState& s) {
  Console& console = s.platform.console;
  console.ClearWindow();
  console.Write(std::to_string(s.CopiedCount));
  console.Write(texts::kSummaryCopiesOf);
  console.Write(std::to_string(s.PostNumber));
  console.Write(texts::kSummaryCopiedFrom);
  console.Write(s.MotherName);
  console.Write(texts::kSummaryTo);
  console.Write(s.DaughterName);
  console.WriteLine(".");
  console.WriteLine();
  console.WriteLine(texts::kSummaryWayBack);
  console.WriteLine(texts::kSummaryEnter);
}

/// Offers to finish a printer page that was started and is not full.
void OfferFormFeed(ProgramState& s) {
  if (s.LinesOnPage <= 0 || s.LinesOnPage >= s.PageLength) return;
  s.platform.console.Write(texts::kFormFeedQuestion);
  s.AnyKey = s.platform.keyboard.ReadKeyByte();
  if (s.AnyKey != 'N' && s.AnyKey != 'n') {
    PrinterChannel(s).Write(std::string_view(&kFormFeed, 1));
  }
}

}  // namespace

void QuitDialog(ProgramState& s) {
  WriteSummary(s);
  for (;;) {
    s.KeyChar = UpCaseChar(s.platform.keyboard.ReadKeyByte());
    if (s.KeyChar == 0) {
      // The scan code is this dialog's own; ScanCode keeps the main loop's
      // key. There is no way back when nothing is in memory to go back to
      // (an empty batch after a reload).
      const std::uint8_t scan = s.platform.keyboard.ReadKeyByte();
      if (scan == kLeft && s.ShownPostStart != nullptr) break;
    } else if (s.KeyChar == kEnter) {
      OfferFormFeed(s);
      CloseFiles(s);
      EndRun(0);
    }
  }

  // The way back: the shown post is drawn again from its first line by the
  // drawing loop this dialog was called from.
  s.CurrentLine = s.ShownPostStart;
  s.ScreenRow = 1;
  s.PostLineNo = 1;
  s.platform.console.ClearWindow();
}

}  // namespace travik
