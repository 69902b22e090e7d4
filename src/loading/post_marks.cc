/*
 * Keeps one bit for each post of a batch in 64-bit words, and marks posts by matching their lines.
 * Reset sets the range of numbers; the first Mark after it allocates the words, so the readers
 * test count_ before they index. Mark and Unmark change count_ only together with a bit, which
 * keeps it equal to the number of set bits.
 */
#include "loading/post_marks.h"

#include <algorithm>
#include <bit>

namespace travik {

namespace {

constexpr std::int64_t kWordBits = 64;

std::uint64_t Bit(std::int64_t index) { return std::uint64_t{1} << (index % kWordBits); }

}  // namespace

void PostMarks::Reset(std::int64_t first_number, std::int64_t count) {
  first_ = first_number;
  // A negative count becomes 0, and InBatch then refuses every number.
  posts_ = std::max<std::int64_t>(count, 0);
  count_ = 0;
  bits_.clear();
  bits_.shrink_to_fit();
}

bool PostMarks::IsMarked(std::int64_t number) const {
  if (count_ == 0 || !InBatch(number)) return false;
  const std::int64_t index = number - first_;
  return (bits_[static_cast<std::size_t>(index / kWordBits)] & Bit(index)) != 0;
}

bool PostMarks::Mark(std::int64_t number) {
  if (!InBatch(number) || IsMarked(number)) return false;
  // Rounds up to whole words: 65 posts take (65 + 63) / 64 = 2.
  if (bits_.empty()) bits_.assign(static_cast<std::size_t>((posts_ + kWordBits - 1) / kWordBits), 0);
  const std::int64_t index = number - first_;
  bits_[static_cast<std::size_t>(index / kWordBits)] |= Bit(index);
  ++count_;
  return true;
}

void PostMarks::Unmark(std::int64_t number) {
  if (!IsMarked(number)) return;
  const std::int64_t index = number - first_;
  bits_[static_cast<std::size_t>(index / kWordBits)] &= ~Bit(index);
  --count_;
}

void PostMarks::Toggle(std::int64_t number) {
  if (IsMarked(number)) {
    Unmark(number);
  } else {
    Mark(number);
  }
}

void PostMarks::Clear() {
  // The words stay allocated for the next Mark, unlike in Reset.
  std::fill(bits_.begin(), bits_.end(), 0);
  count_ = 0;
}

std::optional<std::int64_t> PostMarks::NextMarked(std::int64_t from) const {
  if (count_ == 0) return std::nullopt;
  // A start below the batch searches from its first post.
  std::int64_t index = std::max<std::int64_t>(from - first_, 0);
  if (index >= posts_) return std::nullopt;
  auto word = static_cast<std::size_t>(index / kWordBits);
  // The bits below `index` in its word are not asked about.
  std::uint64_t bits = bits_[word] & ~(Bit(index) - 1);
  while (bits == 0) {
    if (++word == bits_.size()) return std::nullopt;
    bits = bits_[word];
  }
  // With first_ 1, bit 5 of word 1 gives 1 + 64 + 5 = 70. Mark sets no bit past the last post, so
  // the result needs no range check.
  return first_ + static_cast<std::int64_t>(word) * kWordBits + std::countr_zero(bits);
}

std::optional<std::int64_t> PostMarks::PreviousMarked(std::int64_t from) const {
  if (count_ == 0 || from < first_) return std::nullopt;
  // A start past the batch searches back from its last post.
  const std::int64_t index = std::min(from - first_, posts_ - 1);
  auto word = static_cast<std::size_t>(index / kWordBits);
  // The bits above `index` in its word are not asked about; for the word's
  // top bit the shift wraps to 0 and the mask takes the whole word.
  std::uint64_t bits = bits_[word] & ((Bit(index) << 1) - 1);
  while (bits == 0) {
    if (word == 0) return std::nullopt;
    bits = bits_[--word];
  }
  // With first_ 1 and bit 5 the highest in word 1, 58 leading zeros give 1 + 64 + 63 - 58 = 70.
  return first_ + static_cast<std::int64_t>(word) * kWordBits + (kWordBits - 1) -
         std::countl_zero(bits);
}

std::int64_t MarkPostsHolding(const PostView& first, const LineMatcher& matcher, PostMarks& marks) {
  std::int64_t newly_marked = 0;
  PostLine line = first.FirstLine();
  for (;;) {
    if (line.AtEnd()) {
      const std::optional<PostView> next = line.NextPost();
      if (!next) return newly_marked;
      line = next->FirstLine();
      continue;
    }
    if (matcher.Matches(line.text())) {
      // Mark returns false for a post already marked, which keeps it out of the total.
      if (marks.Mark(line.post().number())) ++newly_marked;
      // The rest of the post needs no look: on to the next post.
      const std::optional<PostView> next = line.post().Next();
      if (!next) return newly_marked;
      line = next->FirstLine();
      continue;
    }
    line.Advance();
  }
}

}  // namespace travik
