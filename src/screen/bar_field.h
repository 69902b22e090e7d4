// The input field and the messages that take row 24, the key bar's middle
// row, while a post is shown.
#ifndef TRAVIK_SCREEN_BAR_FIELD_H_
#define TRAVIK_SCREEN_BAR_FIELD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/console.h"
#include "screen/key.h"

namespace travik {

/// What a bar field takes.
enum class FieldKind {
  kText,    // any character from the space on, as typed
  kDigits,  // 0 to 9
};

/// Clears row 24 (as the copy message does), writes the prompt and the
/// initial text, and edits the text: characters of the field's kind are
/// added and shown, one more than max_length is refused with the bell,
/// Backspace erases the last one, other keys are ignored. Enter gives the
/// text; Esc gives nothing, and what row 24 showed before is the caller's
/// to redraw.
std::optional<std::string> ReadBarField(Console& console, TrackingKeyboard& keyboard,
                                        std::string_view prompt, std::string initial,
                                        std::size_t max_length, FieldKind kind);

/// Rings the bell and shows a message on a cleared row 24.
void ShowBarMessage(Console& console, std::string_view message);

}  // namespace travik

#endif  // TRAVIK_SCREEN_BAR_FIELD_H_
