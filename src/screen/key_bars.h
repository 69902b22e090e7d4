// The two key bars on rows 23 to 25 while posts are browsed.
#ifndef TRAVIK_SCREEN_KEY_BARS_H_
#define TRAVIK_SCREEN_KEY_BARS_H_

#include <cstdint>
#include <optional>

#include "platform/machine/text_screen.h"
#include "screen/key_labels.h"

namespace travik {

/// Draws the status bar: the keys at rest, the copies made and the number
/// of the shown post, each right-aligned in four characters (a number of
/// five digits or more keeps its first four). labels says how F10 and F1
/// are named.
void DrawStatusBar(TextScreen& screen, std::int64_t post_number, std::int64_t copied_count,
                   KeyLabels labels = KeyLabels::kFunctionKeys);

/// Draws the paging bar, F10 named as labels says.
void DrawPagingBar(TextScreen& screen, KeyLabels labels = KeyLabels::kFunctionKeys);

/// Draws the post list's bar: a cell for each of its keys, then the count
/// of marked posts and of posts in memory, both right-aligned as wide as
/// the second needs (at least four characters). The frames' junctions
/// stand over and under the cells' borders. The counts are never cut: in
/// a batch too large for the bar to hold them beside every key, the last
/// key cells give way. F10 is named as labels says. While a filter is on,
/// the count's cell begins with the number of posts it shows, as wide as
/// the others.
void DrawPostListBar(TextScreen& screen, std::int64_t marked, std::int64_t in_memory,
                     KeyLabels labels = KeyLabels::kFunctionKeys,
                     std::optional<std::int64_t> shown = std::nullopt);

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_BARS_H_
