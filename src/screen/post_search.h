// Finding posts and lines in the batch in memory: a post by its number,
// the first and the last post, and the next line that holds a text.
#ifndef TRAVIK_SCREEN_POST_SEARCH_H_
#define TRAVIK_SCREEN_POST_SEARCH_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/post_store.h"

namespace travik {

/// The first post of the batch, reached from any post of it.
PostView FirstPost(const PostView& from);
/// The last post of the batch, reached from any post of it.
PostView LastPost(const PostView& from);
/// The post with this number, when the batch holds it.
std::optional<PostView> PostNumbered(const PostView& from, std::int64_t number);

enum class SearchDirection { kForward, kBackward };

/// The nearest line that the matcher finds its text in, after `from`
/// (forward: the rest of its post, then the following posts in order) or
/// before it (backward: back to the batch's first post). The search does
/// not wrap around.
std::optional<PostLine> FindLine(const PostLine& from, const LineMatcher& matcher,
                                 SearchDirection direction);

/// The first line of a post (forward) or its last (backward) that the
/// matcher finds its text in, if any.
std::optional<PostLine> FindLineInPost(const PostView& post, const LineMatcher& matcher,
                                       SearchDirection direction);

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_SEARCH_H_
