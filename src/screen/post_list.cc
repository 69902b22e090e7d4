#include "screen/post_list.h"

#include <algorithm>
#include <string>

#include "screen/key_bars.h"
#include "screen/post_browser.h"
#include "screen/put_row.h"
#include "screen/reversed_colours.h"

namespace travik {

namespace {

constexpr std::int64_t kPageRows = kTextAreaRows;
/// A post placed on a new page comes to this row, with posts before and
/// after it in view.
constexpr std::int64_t kPlacedRow = 11;
constexpr std::size_t kLeastNumberWidth = 4;

}  // namespace

PostList::PostList(TextScreen& screen, Console& console, const PostView& first,
                   const PostView& last, const PostView& at, std::optional<std::int64_t> top,
                   KeyLabels labels)
    : screen_(screen),
      console_(console),
      first_(first),
      last_(last),
      cursor_(at),
      top_(top.value_or(at.number() - kPlacedRow + 1)),
      labels_(labels) {
  if (top_ > LastTop() || top_ < first_.number()) top_ = at.number() - kPlacedRow + 1;
  PlaceCursorOnPage();
}

std::int64_t PostList::LastTop() const {
  return std::max(first_.number(), last_.number() - kPageRows + 1);
}

void PostList::PlaceCursorOnPage() {
  const std::int64_t number = cursor_.number();
  if (number < top_ || number >= top_ + kPageRows) top_ = number - kPlacedRow + 1;
  top_ = std::clamp(top_, first_.number(), LastTop());
}

PostView PostList::Step(PostView from, std::int64_t steps) const {
  for (; steps > 0 && !(from == last_); --steps) from = *from.Next();
  for (; steps < 0 && !(from == first_); ++steps) from = *from.Previous();
  return from;
}

void PostList::Up() {
  cursor_ = Step(cursor_, -1);
  top_ = std::min(top_, cursor_.number());
}

void PostList::Down() {
  cursor_ = Step(cursor_, 1);
  top_ = std::max(top_, cursor_.number() - kPageRows + 1);
}

void PostList::PageUp() {
  cursor_ = Step(cursor_, -kPageRows);
  top_ = std::max(top_ - kPageRows, first_.number());
  top_ = std::min(top_, cursor_.number());
}

void PostList::PageDown() {
  cursor_ = Step(cursor_, kPageRows);
  top_ = std::min(top_ + kPageRows, LastTop());
  top_ = std::max(top_, cursor_.number() - kPageRows + 1);
}

void PostList::Home() {
  cursor_ = first_;
  top_ = first_.number();
}

void PostList::End() {
  cursor_ = last_;
  top_ = LastTop();
}

void PostList::MoveTo(const PostView& post) {
  cursor_ = post;
  PlaceCursorOnPage();
}

void PostList::Draw(const PostMarks& marks) {
  const std::string largest = std::to_string(last_.number());
  const std::size_t width = std::max(kLeastNumberWidth, largest.size());
  const auto plain = static_cast<std::uint8_t>(console_.colour_attribute());
  PostView post = Step(cursor_, top_ - cursor_.number());
  for (int row = 1; row <= kPageRows; ++row) {
    const std::int64_t number = top_ + row - 1;
    std::string text;
    if (number <= last_.number()) {
      const std::string digits = std::to_string(number);
      text.assign(width - digits.size(), ' ');
      text += digits;
      text += marks.IsMarked(number) ? " * " : "   ";
      text += post.FirstLine().text();
      if (number < last_.number() && row < kPageRows) post = *post.Next();
    }
    PutRow(screen_, row, text);
    screen_.SetRowColours(row, 1, TextScreen::kColumns,
                          number == cursor_.number() ? ReversedColours(plain) : plain);
  }
  DrawBar(marks);
}

void PostList::DrawBar(const PostMarks& marks) {
  DrawPostListBar(screen_, marks.count(), size(), labels_);
}

}  // namespace travik
