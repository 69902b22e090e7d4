// Finding posts and lines in the batch in memory: a post by its number,
// and the nearest line that holds a text.
#ifndef TRAVIK_LOADING_POST_SEARCH_H_
#define TRAVIK_LOADING_POST_SEARCH_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/list_filter.h"
#include "loading/post_store.h"

namespace travik {

/// The post with this number, when the batch holds it: the one rule for
/// "the post numbered N", wherever a number is typed. It walks from the
/// nearest post it knows, `near` (the shown post, the list's cursor) or
/// the batch's first or last post, so it answers in a few steps however
/// many posts lie between. `near` is a post of the batch.
std::optional<PostView> PostNumbered(const Batch& batch, const PostView& near,
                                     std::int64_t number);
/// The same rule in the post list under its filter: a number the filter
/// hides gives the first shown post after it, else the last shown post.
std::optional<PostView> PostNumbered(const Batch& batch, const ListFilter& filter,
                                     const PostView& near, std::int64_t number);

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

#endif  // TRAVIK_LOADING_POST_SEARCH_H_
