#include "screen/end_of_batch_menu.h"

#include <optional>
#include <string>

#include "screen/key.h"
#include "screen/key_bindings.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

/// The refusal of F5 stands two rows below "Välj!  ", after an empty row.
constexpr int kRefusalRowsBelow = 2;

void WriteMenu(Console& console, KeyLabels labels) {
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
  with_empty_row(KeyLabel(KeyPlace::kBatchEndMenu, Command::kSummary, labels) +
                 std::string(kMenuQuit));
  console.WriteLine(KeyLabel(KeyPlace::kBatchEndMenu, Command::kLoadNext, labels) +
                    std::string(kMenuLoadFirst));
  console.WriteLine(kMenuLoadSecond);
  with_empty_row(kMenuLoadThird);
  console.Write(kMenuChoose);
}

}  // namespace

BatchEndChoice EndOfBatchMenu(Console& console, TrackingKeyboard& keyboard, bool marks_remain,
                              KeyLabels labels, bool way_back) {
  console.ClearWindow();
  WriteMenu(console, labels);
  // Where "Välj!  " left the cursor, for the answer.
  const int choose_column = console.CursorColumn();
  const int choose_row = console.CursorRow();
  for (;;) {
    const std::optional<Command> command = CommandOf(KeyPlace::kBatchEndMenu, ReadKey(keyboard));
    if (!command) continue;
    switch (*command) {
      case Command::kBack:
      case Command::kPostList:
        // Both need a post in memory.
        if (way_back) return *command == Command::kBack ? BatchEndChoice::kBack
                                                        : BatchEndChoice::kPostList;
        console.Write("\a");
        break;
      case Command::kSummary:
        return BatchEndChoice::kQuit;
      case Command::kLoadNext:
        if (!marks_remain) return BatchEndChoice::kLoadNext;
        console.Write("\a");
        console.MoveCursor(1, choose_row + kRefusalRowsBelow);
        console.Write(screen_texts::kMenuMarksRemain);
        console.MoveCursor(choose_column, choose_row);
        break;
      default:
        break;
    }
  }
}

}  // namespace travik
