#include "control/printing.h"

#include <functional>

#include "control/control_texts.h"
#include "control/run.h"
#include "output/copy_and_print.h"
#include "platform/process/termination.h"
#include "platform/text/cp437.h"

namespace travik {

namespace {

/// A message on row 24 keeps column 80 blank, as the key bars do.
constexpr std::size_t kMessageColumns = 79;
constexpr std::string_view kFormFeed = "\f";

/// After a printer failure: the failure is kept for the report at the end,
/// the failed job is closed (what it says on closing was said already) and
/// a fresh printer takes its place, so that the next print is a new job.
/// That job begins on a fresh page: the lines of the failed one are not
/// counted on it.
void GiveUpFailedPrint(Run& run, const FileError& failure) {
  run.failed_prints.push_back(failure);
  std::unique_ptr<OutputChannel>& printer = run.outputs.PrinterSlot();
  try {
    printer->Close();
  } catch (const FileError&) {
  }
  printer = run.platform.open_printer();
  run.outputs.lines_on_page = 0;
}

/// Runs a print; a printer failure is given up and gives false.
bool Print(Run& run, const std::function<void()>& print) {
  try {
    print();
  } catch (const FileError& failure) {
    GiveUpFailedPrint(run, failure);
    return false;
  }
  return true;
}

}  // namespace

bool CopyOrPrint(Run& run, const PostView& post, std::string_view progress) {
  const auto copy = [&] {
    CopyPost(run.outputs, post, run.platform.console, run.keyboard, progress);
  };
  if (!run.outputs.daughter_is_printer) {
    copy();
  } else if (!Print(run, copy)) {
    return false;
  }
  // A post copied is no longer marked, however it was copied: from the
  // list's marks or shown on its own.
  run.store.marks().Unmark(post.number());
  return true;
}

bool Hardcopy(Run& run, const PostView& post) {
  if (run.outputs.daughter_is_printer) return true;
  return Print(run, [&] { HardcopyPost(run.outputs, post, run.platform.console, run.keyboard); });
}

bool PrintFormFeed(Run& run) {
  // Written alone; it is handed over when the printer is closed.
  return Print(run, [&] { run.outputs.PrinterChannel().Write(kFormFeed); });
}

std::string FailedPrintMessage(const Run& run) {
  std::string message(texts::kNotPrinted);
  // Only the spooler's or the system's words: the English report around
  // them ("cannot print on PRN: ...") is for stderr, and would push the
  // spooler's exit status off the row. They are UTF-8 and may quote
  // anything the spooler said: on the screen every control byte is a
  // blank, so that the message stays on its row.
  for (char byte : Utf8ToCp437(run.failed_prints.back().reason)) {
    message.push_back(static_cast<unsigned char>(byte) < 0x20 ? ' ' : byte);
  }
  if (message.size() > kMessageColumns) message.resize(kMessageColumns);
  return message;
}

}  // namespace travik
