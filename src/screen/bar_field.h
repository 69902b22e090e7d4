// The input field and the messages that take row 24, the key bar's middle
// row, while a post is shown.
#ifndef TRAVIK_SCREEN_BAR_FIELD_H_
#define TRAVIK_SCREEN_BAR_FIELD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/console.h"
#include "screen/field_editor.h"
#include "screen/key.h"

namespace travik {

/// Clears row 24 (as the copy message does), writes the prompt and edits
/// the initial text after it (EditField): bytes of the field's kind, at
/// most max_length of them; extended keys and scan codes left pending are
/// ignored. Enter gives the text; Esc gives nothing, and what row 24 showed
/// before is the caller's to redraw.
std::optional<std::string> ReadBarField(Console& console, TrackingKeyboard& keyboard,
                                        std::string_view prompt, std::string initial,
                                        std::size_t max_length, FieldKind kind);

/// Rings the bell and shows a message on a cleared row 24.
void ShowBarMessage(Console& console, std::string_view message);

/// Shows a note on a cleared row 24, without the bell: news, not a
/// failure.
void ShowBarNote(Console& console, std::string_view note);

}  // namespace travik

#endif  // TRAVIK_SCREEN_BAR_FIELD_H_
