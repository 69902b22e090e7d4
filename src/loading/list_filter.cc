/*
 * Marks a batch's matching posts once, at construction, and later answers from those marks alone.
 */
#include "loading/list_filter.h"

#include <limits>

namespace travik {

ListFilter::ListFilter(const Batch& batch, const LineMatcher& matcher) : on_(true) {
  if (!batch.store_mark.first_post) return;
  const PostView& first = *batch.store_mark.first_post;
  // Both ends count: posts 5 to 9 need 9 - 5 + 1 = 5 marks.
  shown_.Reset(first.number(), batch.last_post_number - first.number() + 1);
  MarkPostsHolding(first, matcher, shown_);
}

std::int64_t ListFilter::ShownNumberFor(std::int64_t number) const {
  if (!on_ || Shows(number)) return number;
  // With 3 and 7 shown, 5 gives 7 here, while 9 finds nothing and falls back to 7 below.
  if (const std::optional<std::int64_t> after = FirstShownFrom(number)) return *after;
  return *LastShownUpTo(std::numeric_limits<std::int64_t>::max());
}

}  // namespace travik
