#include "output/copy_and_print.h"

#include <string>

#include "output/output_texts.h"

namespace travik {

namespace {

constexpr std::string_view kEndOfLine = "\r\n";
constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kPrinterMargin = "   ";
constexpr int kMessageRow = 24;

// Clears row 24 and leaves the cursor at its start.
void ClearMessageRow(Console& console) {
  console.MoveCursor(1, kMessageRow);
  console.ClearToLineEnd();
}

// The paper-change pause at a page end.
void PauseForPaper(Console& console, Keyboard& keyboard) {
  ClearMessageRow(console);
  console.Write(output_texts::kAdjustPrinter);
  keyboard.ReadKeyByte();
  ClearMessageRow(console);
}

}  // namespace

void PrintLine(OutputChannels& out, std::string_view text, Console& console, Keyboard& keyboard) {
  OutputChannel& printer = out.PrinterChannel();
  // The page test comes before the line, so a full page gets its form feed
  // only when another line follows; a page length of 0 or less makes every
  // line start a page.
  if (out.LinesOnPage >= out.PageLength) {
    printer.Write(kFormFeed);
    out.LinesOnPage = 0;
    if (out.StopAtPageEnd) {
      // The form feed is out before the user is asked to change paper.
      printer.Flush();
      PauseForPaper(console, keyboard);
    }
  }
  std::string line(kPrinterMargin);
  line += text;
  line += kEndOfLine;
  printer.Write(line);
  ++out.LinesOnPage;
}

void CopyPost(OutputChannels& out, const LineNode* post_start, Console& console,
              Keyboard& keyboard) {
  ClearMessageRow(console);
  console.Write(output_texts::kCopyInProgress);

  OutputChannel& daughter = *out.DaughterFile;
  for (const LineNode* line = post_start; !line->IsEndMarker(); line = line->Next()) {
    if (out.DaughterIsPrinter) {
      PrintLine(out, line->Text(), console, keyboard);
    } else {
      std::string bytes(line->Text());
      bytes += kEndOfLine;
      daughter.Write(bytes);
    }
  }
  // The empty line after the post; on the printer it takes a line of the
  // page without a page test of its own.
  daughter.Write(kEndOfLine);
  if (out.DaughterIsPrinter) ++out.LinesOnPage;
  // The copy is on disk (or taken by the spooler) before the next key is
  // read, so a run that ends abnormally loses no post already copied; and
  // only a copy that got there is counted.
  daughter.Flush();
  ++out.CopiedCount;
}

void HardcopyPost(OutputChannels& out, const LineNode* post_start, Console& console,
                  Keyboard& keyboard) {
  for (const LineNode* line = post_start; !line->IsEndMarker(); line = line->Next()) {
    PrintLine(out, line->Text(), console, keyboard);
  }
  out.PrinterChannel().Write(kEndOfLine);
  ++out.LinesOnPage;
  // A printer that refuses the hardcopy says so now, not at the end.
  out.PrinterChannel().Flush();
}

}  // namespace travik
