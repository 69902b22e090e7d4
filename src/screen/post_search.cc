#include "screen/post_search.h"

namespace travik {

namespace {

// The first line of the post after the one that begins at start, or null
// after the batch's last post.
LineNode* NextPostStart(LineNode* start) {
  LineNode* line = start;
  while (!line->IsEndMarker()) line = line->Next();
  return line->Next();
}

// The last line of the post that begins at start holding the text, among
// its lines before `before` (all of them when before is its end marker or
// null), with its number.
std::optional<LineRef> LastHitInPost(PostRef post, const LineNode* before,
                                     const LineMatcher& matcher) {
  std::optional<LineRef> hit;
  std::int64_t line_no = 1;
  for (LineNode* line = post.start; line != before && !line->IsEndMarker();
       line = line->Next(), ++line_no) {
    if (matcher.Matches(line->Text())) hit = LineRef{post, line, line_no};
  }
  return hit;
}

std::optional<LineRef> FindForward(const LineRef& from, const LineMatcher& matcher) {
  PostRef post = from.post;
  LineNode* line = from.line->Next();
  std::int64_t line_no = from.line_no + 1;
  // The end marker of the post that from.line is in, when from.line is one.
  if (from.line->IsEndMarker()) {
    post = PostRef{line, post.number + 1};
    line_no = 1;
  }
  while (line != nullptr) {
    if (line->IsEndMarker()) {
      post = PostRef{line->Next(), post.number + 1};
      line = line->Next();
      line_no = 1;
      continue;
    }
    if (matcher.Matches(line->Text())) return LineRef{post, line, line_no};
    line = line->Next();
    ++line_no;
  }
  return std::nullopt;
}

std::optional<LineRef> FindBackward(const LineRef& from, const LineMatcher& matcher) {
  if (auto hit = LastHitInPost(from.post, from.line, matcher)) return hit;
  // Every line of a post carries the first line of the one before it.
  for (PostRef post{from.post.start->PrevPost(), from.post.number - 1}; post.start != nullptr;
       post = PostRef{post.start->PrevPost(), post.number - 1}) {
    if (auto hit = LastHitInPost(post, nullptr, matcher)) return hit;
  }
  return std::nullopt;
}

}  // namespace

PostRef FirstPost(PostRef from) {
  while (LineNode* previous = from.start->PrevPost()) from = PostRef{previous, from.number - 1};
  return from;
}

PostRef LastPost(PostRef from) {
  while (LineNode* next = NextPostStart(from.start)) from = PostRef{next, from.number + 1};
  return from;
}

std::optional<PostRef> PostNumbered(PostRef from, std::int64_t number) {
  while (from.number > number) {
    LineNode* previous = from.start->PrevPost();
    if (previous == nullptr) return std::nullopt;
    from = PostRef{previous, from.number - 1};
  }
  while (from.number < number) {
    LineNode* next = NextPostStart(from.start);
    if (next == nullptr) return std::nullopt;
    from = PostRef{next, from.number + 1};
  }
  return from;
}

std::optional<LineRef> FindLine(const LineRef& from, const LineMatcher& matcher,
                                SearchDirection direction) {
  return direction == SearchDirection::kForward ? FindForward(from, matcher)
                                                : FindBackward(from, matcher);
}

}  // namespace travik
