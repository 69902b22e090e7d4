#include "screen/end_of_batch_menu.h"

#include "screen/key.h"
#include "screen/letter_keys.h"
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
  const bool letters = labels == KeyLabels::kLetters;
  with_empty_row(letters ? kMenuQuitLetter : kMenuF1);
  console.WriteLine(letters ? kMenuLoadLetterFirst : kMenuF5First);
  console.WriteLine(kMenuF5Second);
  with_empty_row(kMenuF5Third);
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
    const Key key = WithLetterKeys(ReadKey(keyboard), KeyPlace::kBatchEndMenu);
    if (key.Is(kLeft)) {
      if (way_back) return BatchEndChoice::kBack;
      console.Write("\a");
    }
    if (key.Is(kF1)) return BatchEndChoice::kQuit;
    if (key.Is(kF5)) {
      if (!marks_remain) return BatchEndChoice::kLoadNext;
      console.Write("\a");
      console.MoveCursor(1, choose_row + kRefusalRowsBelow);
      console.Write(screen_texts::kMenuMarksRemain);
      console.MoveCursor(choose_column, choose_row);
    }
  }
}

}  // namespace travik
