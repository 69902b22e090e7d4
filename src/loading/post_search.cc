#include "loading/post_search.h"

#include <cstdlib>

namespace travik {

namespace {

// The last line of a post that holds the text, among its lines before
// `before` (all of them when before is null or the post's end).
std::optional<PostLine> LastHitInPost(const PostView& post, const PostLine* before,
                                      const LineMatcher& matcher) {
  std::optional<PostLine> hit;
  for (PostLine line = post.FirstLine(); !line.AtEnd() && !(before != nullptr && line == *before);
       line.Advance()) {
    if (matcher.Matches(line.text())) hit = line;
  }
  return hit;
}

std::optional<PostLine> FindForward(const PostLine& from, const LineMatcher& matcher) {
  PostLine line = from;
  // From the end of a post the search goes on in the next one.
  if (!line.AtEnd()) line.Advance();
  for (;;) {
    if (line.AtEnd()) {
      const std::optional<PostView> next = line.NextPost();
      if (!next) return std::nullopt;
      line = next->FirstLine();
      continue;
    }
    if (matcher.Matches(line.text())) return line;
    line.Advance();
  }
}

std::optional<PostLine> FindBackward(const PostLine& from, const LineMatcher& matcher) {
  if (auto hit = LastHitInPost(from.post(), &from, matcher)) return hit;
  for (std::optional<PostView> post = from.post().Previous(); post; post = post->Previous()) {
    if (auto hit = LastHitInPost(*post, nullptr, matcher)) return hit;
  }
  return std::nullopt;
}

bool HoldsNumber(const Batch& batch, std::int64_t number) {
  return batch.store_mark.first_post && batch.last_post &&
         number >= batch.store_mark.first_post->number() && number <= batch.last_post->number();
}

}  // namespace

std::optional<PostView> PostNumbered(const Batch& batch, const PostView& near,
                                     std::int64_t number) {
  if (!HoldsNumber(batch, number)) return std::nullopt;
  const PostView& first = *batch.store_mark.first_post;
  const PostView& last = *batch.last_post;
  // A step to the next or the previous post is one step whatever the
  // post's length, so the nearest start walks least.
  PostView post = near;
  for (const PostView* known : {&first, &last}) {
    if (std::abs(known->number() - number) < std::abs(post.number() - number)) post = *known;
  }
  while (post.number() > number) post = *post.Previous();
  while (post.number() < number) post = *post.Next();
  return post;
}

std::optional<PostView> PostNumbered(const Batch& batch, const ListFilter& filter,
                                     const PostView& near, std::int64_t number) {
  if (!HoldsNumber(batch, number)) return std::nullopt;
  return PostNumbered(batch, near, filter.ShownNumberFor(number));
}

std::optional<PostLine> FindLineInPost(const PostView& post, const LineMatcher& matcher,
                                       SearchDirection direction) {
  if (direction == SearchDirection::kBackward) return LastHitInPost(post, nullptr, matcher);
  for (const PostLine& line : post.lines()) {
    if (matcher.Matches(line.text())) return line;
  }
  return std::nullopt;
}

std::optional<PostLine> FindLine(const PostLine& from, const LineMatcher& matcher,
                                 SearchDirection direction) {
  return direction == SearchDirection::kForward ? FindForward(from, matcher)
                                                : FindBackward(from, matcher);
}

}  // namespace travik
