// Finding posts and lines in the batch in memory: a post by its number,
// the first and the last post, and the next line that holds a text.
#ifndef TRAVIK_LOADING_POST_SEARCH_H_
#define TRAVIK_LOADING_POST_SEARCH_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/post_store.h"

namespace travik {

/// The post with this number, when the batch holds it: the one rule for
/// "the post numbered N", wherever a number is typed. It walks from the
/// nearest post it knows, `near` (the shown post, the list's cursor) or
/// the batch's first or last post, so it answers in a few steps however
/// many posts lie between. `near` is a post of the batch.
std::optional<PostView> PostNumbered(const Batch& batch, const PostView& near,
                                     std::int64_t number);

enum class SearchDirection { kForward, kBackward };

/// The nearest line that the matcher finds its text in, after `from`
/// (forward: the rest of its post, then the following posts in order) or
/// before it (backward: back to the batch's first post). The search does
/// not wrap around.
std::optional<PostLine> FindLine(const PostLine& from, const LineMatcher& matcher,
                                 SearchDirection direction);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_SEARCH_H_
