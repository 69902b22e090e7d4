#include "screen/post_browser.h"

#include "screen/put_row.h"
#include "screen/reversed_colours.h"

namespace travik {

namespace {

constexpr int kScreenColumns = TextScreen::kColumns;
constexpr int kScreenRows = TextScreen::kRows;
// From line 24 on, the line to draw next lies below a full text area whose
// top row is not the post's first line.
constexpr std::int64_t kScrollBackThreshold = kTextAreaRows + 2;

}  // namespace

void PostBrowser::SetUp(const PostView& post) {
  current_line_ = post.FirstLine();
  screen_row_ = 1;
}

void PostBrowser::ClearScreen() {
  console_.ClearWindow();
  highlighted_rows_ = 0;
}

void PostBrowser::ShowFromFirstLine(const PostView& post) {
  shown_post_start_ = post;
  post_number_ = post.number();
  SetUp(post);
  ClearScreen();
}

void PostBrowser::ShowFromLine(const PostLine& at, const LineMatcher* highlight) {
  shown_post_start_ = at.post();
  post_number_ = at.post().number();
  current_line_ = at;
  screen_row_ = 1;
  ClearScreen();
  highlight_ = highlight;
}

void PostBrowser::Forget() {
  shown_post_start_.reset();
  current_line_.reset();
}

PostLine PostBrowser::TopLine() const { return LineNumbered(PostLineNo() - screen_row_ + 1); }

PostLine PostBrowser::LineNumbered(std::int64_t n) const {
  PostLine line = shown_post_start_->FirstLine();
  while (line.number() < n && !line.AtEnd()) line.Advance();
  return line;
}

void PostBrowser::DrawRow(int row, std::string_view text) {
  PutRow(screen_, row, text);
  const std::uint32_t bit = 1u << (row - 1);
  const auto plain = static_cast<std::uint8_t>(console_.colour_attribute());
  if ((highlighted_rows_ & bit) != 0) {
    screen_.SetRowColours(row, 1, TextScreen::kColumns, plain);
    highlighted_rows_ &= ~bit;
  }
  if (highlight_ == nullptr) return;
  const std::uint8_t reversed = ReversedColours(plain);
  for (std::size_t at = highlight_->Find(text); at != std::string_view::npos;
       at = highlight_->Find(text, at + 1)) {
    const int first = static_cast<int>(at) + 1;
    screen_.SetRowColours(row, first, first + static_cast<int>(highlight_->size()) - 1, reversed);
    highlighted_rows_ |= bit;
  }
}

bool PostBrowser::ShowPost() {
  while (!AtPostEnd()) {
    DrawRow(screen_row_, current_line_->text());
    ++screen_row_;
    current_line_->Advance();
    // A post whose last line lands on row 22 comes to rest without a wait.
    if (!AtPostEnd() && screen_row_ > kTextAreaRows) {
      highlight_ = nullptr;
      return false;
    }
  }
  highlight_ = nullptr;
  return true;
}

bool PostBrowser::PreviousPost() {
  if (!shown_post_start_) return false;
  const std::optional<PostView> previous = shown_post_start_->Previous();
  if (!previous) return false;
  ShowFromFirstLine(*previous);
  return true;
}

bool PostBrowser::NextPost() {
  if (!current_line_) return false;
  // The next post is one step past the shown post's end; the lines not
  // drawn yet are stepped over, the ones drawn are not walked again.
  PostLine end = *current_line_;
  while (!end.AtEnd()) end.Advance();
  const std::optional<PostView> next = end.NextPost();
  if (!next) return false;
  ShowFromFirstLine(*next);
  return true;
}

bool PostBrowser::CanScrollBack() const { return PostLineNo() >= kScrollBackThreshold; }

void PostBrowser::ScrollBackOneLine() {
  console_.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  console_.InsertLine();
  console_.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Highlights move down with their rows; row 22's is gone.
  highlighted_rows_ = (highlighted_rows_ << 1) & ((1u << kTextAreaRows) - 1);
  // Row 1 showed line PostLineNo - screen_row_ + 1; the new top line is the
  // one before it.
  SkipToLine(PostLineNo() - screen_row_);
  screen_row_ = 1;
}

void PostBrowser::ScrollForwardOneLine() {
  console_.SetWindow(1, 1, kScreenColumns, kTextAreaRows);
  // The line feed on the window's last row scrolls rows 1-22 up by one.
  console_.MoveCursor(kScreenColumns, kTextAreaRows);
  console_.WriteLine();
  console_.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Highlights move up with their rows; row 1's is gone.
  highlighted_rows_ >>= 1;
  screen_row_ = kTextAreaRows;
}

void PostBrowser::PageDown() {
  // The line on row 22 comes to row 1: one line of overlap.
  screen_row_ = 1;
  SkipToLine(PostLineNo() - 1);
  ClearScreen();
}

void PostBrowser::BackToFirstPage() { SetUp(*shown_post_start_); }

}  // namespace travik
