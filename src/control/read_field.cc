#include "control/file_selection.h"

namespace travik {

namespace {

/// The most characters the field takes.
constexpr std::size_t kFieldLength = 40;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;

}  // namespace

std::string ReadField(Console& console, Keyboard& keyboard, int column, int row,
                      std::string_view prompt) {
  console.MoveCursor(column, row);
  console.Write(prompt);
  console.Write("  ");

  std::string text;
  for (;;) {
    std::uint8_t key = keyboard.ReadKeyByte();
    // An extended key stands for its scan code, so Up types H; only F1
    // means something of its own here: it cancels like Esc.
    if (key == 0) {
      key = keyboard.ReadKeyByte();
      if (key == kF1) key = kEsc;
    }
    if (key == kEsc) return "###";
    if (key >= 33) {
      // The field shows what it holds and no more: a character typed when
      // it is full is refused with the bell. Longer names go on the
      // command line.
      if (text.size() < kFieldLength) {
        console.Write(std::string_view(reinterpret_cast<const char*>(&key), 1));
        text.push_back(static_cast<char>(key));
      } else {
        console.Write("\a");
      }
    } else if (key == kBackspace && !text.empty()) {
      console.Write("\b \b");
      text.pop_back();
    } else if (key == kEnter) {
      console.Write("\r");
      console.ClearToLineEnd();
      return text;
    }
  }
}

}  // namespace travik
