#include "output/copy_and_print.h"

#include <string>

#include "output/daughter_format.h"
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
  if (out.lines_on_page >= out.page_length) {
    printer.Write(kFormFeed);
    out.lines_on_page = 0;
    if (out.stop_at_page_end) {
      // The form feed is out before the user is asked to change paper.
      printer.Flush();
      PauseForPaper(console, keyboard);
    }
  }
  std::string line(kPrinterMargin);
  line += text;
  line += kEndOfLine;
  printer.Write(line);
  ++out.lines_on_page;
}

void CopyPost(OutputChannels& out, const PostView& post, Console& console, Keyboard& keyboard,
              std::string_view progress) {
  ClearMessageRow(console);
  console.Write(output_texts::kCopyInProgress);
  console.Write(progress);
  // The message stands for as long as the copy takes, which a printer or
  // spooler that is slow to take it makes long: it is shown before the
  // first byte goes out, not at the next key.
  console.Show();

  OutputChannel& daughter = *out.daughter_file;
  if (out.daughter_is_printer) {
    for (const PostLine& line : post.lines()) PrintLine(out, line.text(), console, keyboard);
    // The empty line after the post takes a line of the page without a
    // page test of its own.
    daughter.Write(kEndOfLine);
    ++out.lines_on_page;
  } else {
    DaughterFormat(out.daughter_charset).WritePost(post, [&](std::string_view piece) {
      daughter.Write(piece);
    });
  }
  // The copy is on disk (or taken by the spooler) before the next key is
  // read, so a run that ends abnormally loses no post already copied; and
  // only a copy that got there is counted.
  daughter.Flush();
  ++out.copied_count;
}

void HardcopyPost(OutputChannels& out, const PostView& post, Console& console, Keyboard& keyboard) {
  for (const PostLine& line : post.lines()) PrintLine(out, line.text(), console, keyboard);
  out.PrinterChannel().Write(kEndOfLine);
  ++out.lines_on_page;
  // A printer that refuses the hardcopy says so now, not at the end.
  out.PrinterChannel().Flush();
}

}  // namespace travik
