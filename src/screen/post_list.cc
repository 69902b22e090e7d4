/*
 * Moves a cursor over the batch's posts and draws the page of rows around it. The state is the
 * cursor, held as a post view, and the page's top, held as a post number. A move sets the cursor
 * first and the top second, so that the cursor's row stays on the page, and Draw later reads both
 * and changes neither. Distances are counted in shown rows by StepRows, so the same moves serve
 * with and without a filter.
 */
#include "screen/post_list.h"

#include <algorithm>
#include <string>

#include "loading/post_search.h"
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

std::string_view TextColumnOf(const PostView& post, TextColumn text_column) {
  PostLine line = post.FirstLine();
  if (text_column == TextColumn::kFirstLine) return line.text();
  for (line.Advance(); !line.AtEnd(); line.Advance()) {
    // A line of blanks shows nothing: the subject is further on.
    if (line.text().find_first_not_of(' ') != std::string_view::npos) return line.text();
  }
  return {};
}

PostList::PostList(TextScreen& screen, Console& console, const Batch& batch,
                   const ListFilter& filter, const PostView& at,
                   std::optional<std::int64_t> top, TextColumn text_column, KeyLabels labels)
    : screen_(screen),
      console_(console),
      batch_(batch),
      first_(*batch.store_mark.first_post),
      last_(*batch.last_post),
      filter_(filter),
      cursor_(at),
      // A top past the last page is dropped for a number before the batch,
      // which no row shows, so that MoveTo places the page anew.
      top_(top && *top <= LastTop() ? *top : first_.number() - 1),
      text_column_(text_column),
      labels_(labels) {
  // Replaces the starting cursor, which the filter may hide, and only then settles the top.
  MoveTo(at);
}

bool PostList::Shows(std::int64_t number) const {
  if (number < first_.number() || number > last_.number()) return false;
  return !filter_.on() || filter_.Shows(number);
}

std::int64_t PostList::StepRows(std::int64_t from, std::int64_t rows) const {
  // Without a filter, numbers follow one another without gaps, so a step is plain arithmetic held
  // within the batch.
  if (!filter_.on()) return std::clamp(from + rows, first_.number(), last_.number());
  // At most one of the two loops runs. At the list's end the number reached so far is returned, so
  // a step that cannot move gives back `from` itself.
  for (; rows > 0; --rows) {
    const std::optional<std::int64_t> next = filter_.FirstShownFrom(from + 1);
    if (!next) break;
    from = *next;
  }
  for (; rows < 0; ++rows) {
    const std::optional<std::int64_t> previous = filter_.LastShownUpTo(from - 1);
    if (!previous) break;
    from = *previous;
  }
  return from;
}

std::int64_t PostList::FirstRow() const {
  // The dereference rests on the filter showing at least one post of the batch.
  return filter_.on() ? *filter_.FirstShownFrom(first_.number()) : first_.number();
}

std::int64_t PostList::LastRow() const {
  return filter_.on() ? *filter_.LastShownUpTo(last_.number()) : last_.number();
}

// In an unfiltered batch of posts 1 to 100 this is 100 - 21 = 79; a list shorter than a page gives
// its first row.
std::int64_t PostList::LastTop() const { return StepRows(LastRow(), 1 - kPageRows); }

void PostList::PlaceCursorOnPage() {
  const std::int64_t number = cursor_.number();
  // The top is tested first because it may be hidden by now, or lie before the batch.
  if (!Shows(top_) || number < top_ || number > StepRows(top_, kPageRows - 1)) {
    top_ = StepRows(number, 1 - kPlacedRow);
  }
  // Keeps the last page full: with posts 1 to 100 and the cursor on 95, the top goes from 85 back
  // to 79.
  top_ = std::min(top_, LastTop());
}

PostView PostList::Reach(const PostView& near, std::int64_t number) const {
  return *PostNumbered(batch_, near, number);
}

void PostList::Up() {
  cursor_ = Reach(cursor_, StepRows(cursor_.number(), -1));
  top_ = std::min(top_, cursor_.number());
}

void PostList::Down() {
  cursor_ = Reach(cursor_, StepRows(cursor_.number(), 1));
  // The top moves only when the cursor passes row 22: with top 5, cursor 26 leaves it, and cursor
  // 27 makes it 6.
  top_ = std::max(top_, StepRows(cursor_.number(), 1 - kPageRows));
}

void PostList::PageUp() {
  cursor_ = Reach(cursor_, StepRows(cursor_.number(), -kPageRows));
  top_ = std::min(StepRows(top_, -kPageRows), cursor_.number());
}

void PostList::PageDown() {
  cursor_ = Reach(cursor_, StepRows(cursor_.number(), kPageRows));
  // With posts 1 to 100, top 70 and cursor 75, the cursor goes to 97 and the top stops at 79, not
  // 92.
  top_ = std::min(StepRows(top_, kPageRows), LastTop());
  top_ = std::max(top_, StepRows(cursor_.number(), 1 - kPageRows));
}

void PostList::Home() {
  cursor_ = Reach(cursor_, FirstRow());
  top_ = cursor_.number();
}

void PostList::End() {
  cursor_ = Reach(cursor_, LastRow());
  top_ = LastTop();
}

void PostList::MoveTo(const PostView& post) {
  cursor_ = *PostNumbered(batch_, filter_, post, post.number());
  PlaceCursorOnPage();
}

// Call this before the next move or drawing, or a hidden post could remain as cursor or top.
void PostList::FilterChanged() { MoveTo(cursor_); }

std::optional<PostView> PostList::RowAfter(const PostView& post) const {
  const std::int64_t next = StepRows(post.number(), 1);
  // An unchanged number means that the list ends here.
  if (next == post.number()) return std::nullopt;
  return Reach(post, next);
}

std::optional<PostView> PostList::RowBefore(const PostView& post) const {
  const std::int64_t previous = StepRows(post.number(), -1);
  if (previous == post.number()) return std::nullopt;
  return Reach(post, previous);
}

void PostList::Draw(const PostMarks& marks) {
  const std::string largest = std::to_string(last_.number());
  const std::size_t width = std::max(kLeastNumberWidth, largest.size());
  const auto plain = static_cast<std::uint8_t>(console_.colour_attribute());
  std::optional<PostView> post = Reach(cursor_, top_);
  for (int row = 1; row <= kPageRows; ++row) {
    std::string text;
    bool under_cursor = false;
    if (post) {
      const std::string digits = std::to_string(post->number());
      // The last post has the largest number, so this subtraction cannot go below zero.
      text.assign(width - digits.size(), ' ');
      text += digits;
      text += marks.IsMarked(post->number()) ? " * " : "   ";
      text += TextColumnOf(*post, text_column_);
      under_cursor = *post == cursor_;
      post = row < kPageRows ? RowAfter(*post) : std::nullopt;
    }
    PutRow(screen_, row, text);
    // Set on every row, blank ones too, since PutRow leaves colours alone and the cursor's former
    // row would stay reversed.
    screen_.SetRowColours(row, 1, TextScreen::kColumns,
                          under_cursor ? ReversedColours(plain) : plain);
  }
  DrawBar(marks);
}

void PostList::DrawBar(const PostMarks& marks) {
  DrawPostListBar(screen_, marks.count(), size(), labels_,
                  filter_.on() ? std::optional<std::int64_t>(filter_.shown()) : std::nullopt);
}

}  // namespace travik
