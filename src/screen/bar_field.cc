/*
 * Shows prompts and messages on one fixed screen row, clearing it before each so that no tail of a
 * longer text remains.
 */
#include "screen/bar_field.h"

#include <utility>

namespace travik {

namespace {

constexpr int kBarMessageRow = 24;

void ClearBarRow(Console& console) {
  // The clear runs from the cursor to the end of the line, so the cursor must stand in column 1
  // first.
  console.MoveCursor(1, kBarMessageRow);
  console.ClearToLineEnd();
}

}  // namespace

std::optional<std::string> ReadBarField(Console& console, TrackingKeyboard& keyboard,
                                        std::string_view prompt, std::string initial,
                                        std::size_t max_length, FieldKind kind) {
  ClearBarRow(console);
  console.Write(prompt);
  // EditField writes the initial text at the cursor, so it must follow the prompt directly.
  return EditField(console, keyboard, FieldRules{kind, max_length, ExtendedKeys::kIgnored},
                   std::move(initial));
}

void ShowBarMessage(Console& console, std::string_view message) {
  console.Write("\a");
  ShowBarNote(console, message);
}

void ShowBarNote(Console& console, std::string_view note) {
  ClearBarRow(console);
  console.Write(note);
}

}  // namespace travik
