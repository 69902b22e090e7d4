// The one-line field that every prompt is typed into: the file names at
// start-up, and the search text and the post number on row 24.
#ifndef TRAVIK_SCREEN_FIELD_EDITOR_H_
#define TRAVIK_SCREEN_FIELD_EDITOR_H_

#include <cstddef>
#include <optional>
#include <string>

#include "platform/machine/console.h"
#include "screen/key.h"

namespace travik {

/// The bytes a field takes.
enum class FieldKind {
  kName,    // 33 to 255: no space and no control byte
  kText,    // the space and every byte above it, as typed
  kDigits,  // 0 to 9
};

/// What an extended key does in a field.
enum class ExtendedKeys {
  /// Nothing; neither does a scan code left pending by a one-byte wait.
  kIgnored,
  /// It types the byte of its scan code (Up types H), and so does a scan
  /// code left pending; F1 cancels like Esc.
  kTypeScanCode,
};

/// What a field takes and how many.
struct FieldRules {
  FieldKind kind;
  std::size_t max_length;
  ExtendedKeys extended_keys;
};

/// Writes initial at the cursor and edits it: a byte of the field's kind is
/// added and shown, one more than max_length is refused with the bell and
/// not shown, Backspace erases the last one, and every other byte does
/// nothing. Enter gives the text; Esc gives nothing. The row is left as the
/// typing left it, with the cursor after the text.
std::optional<std::string> EditField(Console& console, TrackingKeyboard& keyboard,
                                     const FieldRules& rules, std::string initial = {});

}  // namespace travik

#endif  // TRAVIK_SCREEN_FIELD_EDITOR_H_
