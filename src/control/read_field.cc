#include <optional>

#include "control/file_selection.h"
#include "screen/field_editor.h"

namespace travik {

namespace {

/// A file name at a prompt: at most 40 bytes, no space, and an extended key
/// types its scan code. Longer names go on the command line.
constexpr FieldRules kFileNameField{FieldKind::kName, 40, ExtendedKeys::kTypeScanCode};

}  // namespace

std::optional<std::string> ReadField(Console& console, Keyboard& keyboard, int column, int row,
                                     std::string_view prompt) {
  console.MoveCursor(column, row);
  console.Write(prompt);
  console.Write("  ");
  // The field types a scan code left pending by the help screen's one-byte
  // wait like any other byte, so it needs to know nothing of the waits
  // before it.
  TrackingKeyboard keys(keyboard);
  std::optional<std::string> text = EditField(console, keys, kFileNameField);
  if (!text) return std::nullopt;
  console.Write("\r");
  console.ClearToLineEnd();
  return text;
}

std::optional<std::string> AskName(Console& console, Keyboard& keyboard, std::string_view prompt,
                                   std::string_view missing) {
  std::string name;
  do {
    const std::optional<std::string> typed =
        ReadField(console, keyboard, 1, console.CursorRow(), prompt);
    if (!typed) return std::nullopt;
    if (typed->empty()) console.WriteLine(missing);
    name = UpCaseStr(*typed);
  } while (name.empty());
  return name;
}

}  // namespace travik
