/*
 * Builds the filter for a batch by marking in shown_ the posts that the matcher finds.
 */
#include "screen/list_filter.h"

namespace travik {

ListFilter::ListFilter(const Batch& batch, const LineMatcher& matcher) : on_(true) {
  if (!batch.StoreMark.FirstPost) return;
  const PostView& first = *batch.StoreMark.FirstPost;
  // Posts 5 to 9 give a count of 9 - 5 + 1 = 5.
  shown_.Reset(first.number(), batch.LastPostNumber - first.number() + 1);
  MarkPostsHolding(first, matcher, shown_);
}

}  // namespace travik
