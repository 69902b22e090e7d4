#include "output/copy_and_print.h"

#include <string>

#include "output/output_texts.h"
#include "screen/key_bars.h"
#include "screen/post_browser.h"

namespace travik {

namespace {

constexpr std::string_view kEndOfLine = "\r\n";
constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kPrinterMargin = "   ";
constexpr int kMessageRow = 24;

bool DaughterIsPrinter(const ProgramState& s) { return s.DaughterName == "PRN"; }

// Clears row 24 and leaves the cursor at its start.
void ClearMessageRow(Console& console) {
  console.MoveCursor(1, kMessageRow);
  console.ClearToLineEnd();
}

// The paper-change pause at a page end.
void PauseForPaper(ProgramState& s) {
  Console& console = s.platform.console;
  ClearMessageRow(console);
  console.Write(output_texts::kAdjustPrinter);
  s.AnyKey = s.platform.keyboard.ReadKeyByte();
  ClearMessageRow(console);
}

}  // namespace

OutputChannel& PrinterChannel(ProgramState& s) {
  return DaughterIsPrinter(s) ? *s.DaughterFile : *s.PrinterFile;
}

void PrintLine(ProgramState& s) {
  OutputChannel& printer = PrinterChannel(s);
  // The page test comes before the line, so a full page gets its form feed
  // only when another line follows; a page length of 0 or less makes every
  // line start a page.
  if (s.LinesOnPage >= s.PageLength) {
    printer.Write(kFormFeed);
    s.LinesOnPage = 0;
    if (s.StopAtPageEnd) {
      // The form feed is out before the user is asked to change paper.
      printer.Flush();
      PauseForPaper(s);
    }
  }
  std::string line(kPrinterMargin);
  line += s.CurrentLine->Text();
  line += kEndOfLine;
  printer.Write(line);
  ++s.LinesOnPage;
}

void CopyPost(ProgramState& s) {
  Console& console = s.platform.console;
  ClearMessageRow(console);
  console.Write(output_texts::kCopyInProgress);
  ++s.CopiedCount;
  s.CopiedCountText = FourCharacterCount(s.CopiedCount);

  const bool to_printer = DaughterIsPrinter(s);
  OutputChannel& daughter = *s.DaughterFile;
  for (s.CurrentLine = s.ShownPostStart; !s.CurrentLine->IsEndMarker();
       s.CurrentLine = s.CurrentLine->Next()) {
    if (to_printer) {
      PrintLine(s);
    } else {
      std::string line(s.CurrentLine->Text());
      line += kEndOfLine;
      daughter.Write(line);
    }
  }
  // The empty line after the post; on the printer it takes a line of the
  // page without a page test of its own.
  daughter.Write(kEndOfLine);
  if (to_printer) ++s.LinesOnPage;
  // The copy is on disk before the next key is read, so a run that ends
  // abnormally loses no post already copied.
  daughter.Flush();
  NextPost(s);
}

void HardcopyPost(ProgramState& s) {
  LineNode* const kept = s.CurrentLine;
  for (s.CurrentLine = s.ShownPostStart; !s.CurrentLine->IsEndMarker();
       s.CurrentLine = s.CurrentLine->Next()) {
    PrintLine(s);
  }
  PrinterChannel(s).Write(kEndOfLine);
  ++s.LinesOnPage;
  s.CurrentLine = kept;
}

}  // namespace travik
