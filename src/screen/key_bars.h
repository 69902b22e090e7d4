// The two key bars on rows 23 to 25 while posts are browsed.
#ifndef TRAVIK_SCREEN_KEY_BARS_H_
#define TRAVIK_SCREEN_KEY_BARS_H_

#include <cstdint>

#include "platform/machine/text_screen.h"

namespace travik {

/// Draws the status bar: the keys at rest, the copies made and the number
/// of the shown post, each right-aligned in four characters (a number of
/// five digits or more keeps its first four).
void DrawStatusBar(TextScreen& screen, std::int64_t post_number, std::int64_t copied_count);

/// Draws the paging bar.
void DrawPagingBar(TextScreen& screen);

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_BARS_H_
