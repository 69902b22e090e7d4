#include "screen/bar_field.h"

namespace travik {

namespace {

constexpr int kBarMessageRow = 24;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;

void ClearBarRow(Console& console) {
  console.MoveCursor(1, kBarMessageRow);
  console.ClearToLineEnd();
}

bool Takes(FieldKind kind, std::uint8_t byte) {
  if (kind == FieldKind::kDigits) return byte >= '0' && byte <= '9';
  return byte >= ' ' && byte != kEsc;
}

}  // namespace

std::optional<std::string> ReadBarField(Console& console, TrackingKeyboard& keyboard,
                                        std::string_view prompt, std::string initial,
                                        std::size_t max_length, FieldKind kind) {
  ClearBarRow(console);
  console.Write(prompt);
  console.Write(initial);
  std::string text = std::move(initial);
  for (;;) {
    const Key key = ReadKey(keyboard);
    if (key.extended() || key.stray) continue;
    if (key.byte == kEnter) return text;
    if (key.byte == kEsc) return std::nullopt;
    if (key.byte == kBackspace) {
      if (!text.empty()) {
        console.Write("\b \b");
        text.pop_back();
      }
    } else if (Takes(kind, key.byte)) {
      // The field shows what it holds and no more.
      if (text.size() < max_length) {
        console.Write(std::string_view(reinterpret_cast<const char*>(&key.byte), 1));
        text.push_back(static_cast<char>(key.byte));
      } else {
        console.Write("\a");
      }
    }
  }
}

void ShowBarMessage(Console& console, std::string_view message) {
  console.Write("\a");
  ClearBarRow(console);
  console.Write(message);
}

}  // namespace travik
