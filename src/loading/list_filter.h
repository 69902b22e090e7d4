// The post list's filter: which posts of the batch in memory the list
// shows.
#ifndef TRAVIK_LOADING_LIST_FILTER_H_
#define TRAVIK_LOADING_LIST_FILTER_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/post_marks.h"
#include "loading/post_store.h"

namespace travik {

/// Off, when the list shows every post, or on: the posts of the batch that
/// hold a line with the text typed after &, kept as one bit a post by
/// number (as the marks are, and no more), so that the next shown post is
/// found in the bits and reached in post steps, without a line read.
class ListFilter {
 public:
  /// Off: every post shown.
  ListFilter() = default;
  /// On: the posts of the batch with a line that the matcher finds, each
  /// line looked at once. It may show none.
  ListFilter(const Batch& batch, const LineMatcher& matcher);

  bool on() const { return on_; }
  /// How many posts an active filter shows.
  std::int64_t shown() const { return shown_.count(); }
  /// Whether an active filter shows the post with this number.
  bool Shows(std::int64_t number) const { return shown_.IsMarked(number); }
  /// The lowest shown number from `from` on, and the highest up to it.
  std::optional<std::int64_t> FirstShownFrom(std::int64_t from) const {
    return shown_.NextMarked(from);
  }
  std::optional<std::int64_t> LastShownUpTo(std::int64_t from) const {
    return shown_.PreviousMarked(from);
  }
  /// The number the list shows for a post number of the batch: the number
  /// itself when shown (always, when the filter is off), else the first
  /// shown number after it, else the last shown number. An active filter
  /// must show a post.
  std::int64_t ShownNumberFor(std::int64_t number) const;

 private:
  bool on_ = false;
  /// The shown posts, marked in a set of marks of the filter's own.
  PostMarks shown_;
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LIST_FILTER_H_
