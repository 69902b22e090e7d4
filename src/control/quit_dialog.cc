#include <optional>
#include <string>

#include "control/control_texts.h"
#include "control/ending.h"
#include "control/printing.h"
#include "screen/key.h"
#include "screen/key_bindings.h"

namespace travik {

namespace {

void WriteSummary(Console& console, Run& run) {
  console.ClearWindow();
  console.Write(std::to_string(run.outputs.copied_count));
  console.Write(texts::kSummaryCopiesOf);
  console.Write(std::to_string(run.browser.post_number()));
  console.Write(texts::kSummaryCopiedFrom);
  console.Write(run.names.mother_name);
  console.Write(texts::kSummaryTo);
  console.Write(run.names.daughter_name);
  console.WriteLine(".");
  console.WriteLine();
  // Marked posts that were not copied are named, so that ending the run
  // does not drop them unseen.
  if (const std::int64_t marked = run.store.marks().count(); marked > 0) {
    console.Write(texts::kSummaryMarksLeft);
    console.WriteLine(std::to_string(marked));
    console.WriteLine();
  }
  console.WriteLine(texts::kSummaryWayBack);
  console.WriteLine(texts::kSummaryEnter);
}

/// Offers to finish a printer page that was started and is not full; any
/// answer but N sends the form feed.
void OfferFormFeed(Run& run) {
  const OutputChannels& outputs = run.outputs;
  if (outputs.lines_on_page <= 0 || outputs.lines_on_page >= outputs.page_length) return;
  run.platform.console.Write(texts::kFormFeedQuestion);
  const std::uint8_t answer = run.keyboard.ReadKeyByte();
  // A printer that fails here is reported with the other failed prints
  // once the run has ended.
  if (answer != 'N' && answer != 'n') PrintFormFeed(run);
}

}  // namespace

bool ShowSummary(Run& run) {
  Console& console = run.platform.console;
  TrackingKeyboard& keyboard = run.keyboard;
  WriteSummary(console, run);
  for (;;) {
    const std::optional<Command> command = CommandOf(KeyPlace::kSummary, ReadKey(keyboard));
    if (command == Command::kBack) {
      if (run.browser.shown_post_start() != nullptr) break;
      // Nothing is in memory to go back to (an empty batch after a
      // reload): the line still offers Left, so it says no with the bell.
      console.Write("\a");
    }
    if (command == Command::kEndRun) {
      OfferFormFeed(run);
      return true;
    }
  }
  return false;
}

bool QuitDialog(Run& run) {
  if (ShowSummary(run)) return true;
  // The way back: the browsing loop draws the shown post again.
  run.browser.ShowAgain();
  return false;
}

}  // namespace travik
