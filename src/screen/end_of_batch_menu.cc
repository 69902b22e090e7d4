#include "screen/end_of_batch_menu.h"

#include "screen/key.h"
#include "screen/letter_keys.h"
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

}  // namespace

BatchEndChoice EndOfBatchMenu(Console& console, TrackingKeyboard& keyboard) {
  console.ClearWindow();
  WriteMenu(console);
  for (;;) {
    const Key key = WithLetterKeys(ReadKey(keyboard), KeyPlace::kBatchEndMenu);
    if (key.Is(kLeft)) return BatchEndChoice::kBack;
    if (key.Is(kF1)) return BatchEndChoice::kQuit;
    if (key.Is(kF5)) return BatchEndChoice::kLoadNext;
  }
}

}  // namespace travik
