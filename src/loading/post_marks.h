// The marks the user puts on posts in the post list.
#ifndef TRAVIK_LOADING_POST_MARKS_H_
#define TRAVIK_LOADING_POST_MARKS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "loading/line_match.h"
#include "loading/post_store.h"

namespace travik {

/// Which posts of the batch in memory are marked, by post number: one bit
/// a post, kept outside the post store and taken only once a post is
/// marked (an eighth of a byte a post: 160 KiB for a million posts). The
/// marks belong to the batch: Reset forgets them when it goes.
class PostMarks {
 public:
  /// No post is marked, and the posts that can be are those numbered
  /// first_number to first_number + count - 1.
  void Reset(std::int64_t first_number, std::int64_t count);

  bool IsMarked(std::int64_t number) const;
  /// Marks a post of the batch; true when it was not marked before.
  bool Mark(std::int64_t number);
  void Unmark(std::int64_t number);
  /// Marks an unmarked post, unmarks a marked one.
  void Toggle(std::int64_t number);
  /// Removes every mark.
  void Clear();

  /// How many posts are marked.
  std::int64_t count() const { return count_; }
  /// The lowest marked number from `from` on, if any.
  std::optional<std::int64_t> NextMarked(std::int64_t from) const;
  /// The highest marked number up to `from`, if any.
  std::optional<std::int64_t> PreviousMarked(std::int64_t from) const;

 private:
  bool InBatch(std::int64_t number) const {
    return number >= first_ && number - first_ < posts_;
  }

  std::int64_t first_ = 0;
  std::int64_t posts_ = 0;
  std::int64_t count_ = 0;
  /// Bit i of word i / 64 for post first_ + i; empty until the first mark.
  std::vector<std::uint64_t> bits_;
};

/// Marks every post from `first` to the end of its batch that holds a line
/// the matcher finds; returns how many of them were not marked before.
/// Each line is looked at once, and no further line of a post that holds
/// one.
std::int64_t MarkPostsHolding(const PostView& first, const LineMatcher& matcher, PostMarks& marks);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_MARKS_H_
