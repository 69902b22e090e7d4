// Finding posts and lines in the batch in memory: a post by its number,
// the first and the last post, and the next line that holds a text.
#ifndef TRAVIK_SCREEN_POST_SEARCH_H_
#define TRAVIK_SCREEN_POST_SEARCH_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/line_node.h"

namespace travik {

/// A post of the batch: its first line and its number over the run.
struct PostRef {
  LineNode* start = nullptr;
  std::int64_t number = 0;
};

/// A line of a post: the post, the line and its number in the post (1 is
/// the first line).
struct LineRef {
  PostRef post;
  LineNode* line = nullptr;
  std::int64_t line_no = 0;
};

/// The first post of the batch, reached from any post of it.
PostRef FirstPost(PostRef from);
/// The last post of the batch, reached from any post of it.
PostRef LastPost(PostRef from);
/// The post with this number, when the batch holds it.
std::optional<PostRef> PostNumbered(PostRef from, std::int64_t number);

enum class SearchDirection { kForward, kBackward };

/// The nearest line that the matcher finds its text in, after `from`
/// (forward: the rest of its post, then the following posts in order) or
/// before it (backward: back to the batch's first post). The search does
/// not wrap around.
std::optional<LineRef> FindLine(const LineRef& from, const LineMatcher& matcher,
                                SearchDirection direction);

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_SEARCH_H_
