// The post browser's view of the shown post: which post is on screen, how
// far it is drawn, and the moves that change that.
//
// Nothing here reads a key. The program's key loop (control/browsing.h)
// decides what each key does and calls these operations; every operation
// that shows another post or another part of the post only sets up what is
// drawn next, and ShowPost draws it. So one drawing loop serves every post
// browsed, and the depth of calls never grows with their number.
#ifndef TRAVIK_SCREEN_POST_BROWSER_H_
#define TRAVIK_SCREEN_POST_BROWSER_H_

#include <cstdint>
#include <optional>

#include "loading/line_match.h"
#include "loading/post_search.h"
#include "loading/post_store.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"

namespace travik {

/// The text area is rows 1 to 22 of the screen; the bars take 23 to 25.
inline constexpr int kTextAreaRows = 22;

class PostBrowser {
 public:
  PostBrowser(TextScreen& screen, Console& console) : screen_(screen), console_(console) {}
  PostBrowser(const PostBrowser&) = delete;
  PostBrowser& operator=(const PostBrowser&) = delete;

  /// Sets up a post to be drawn from its first line on a cleared screen.
  void ShowFromFirstLine(const PostView& post);
  /// The shown post again from its first line, on a cleared screen.
  void ShowAgain() { ShowFromFirstLine(*shown_post_start_); }
  /// Sets up a post to be drawn from one of its lines on row 1 of a cleared
  /// screen, as if paged to it (from its first line when that is the line).
  /// While this view is drawn, every occurrence of the highlight's text on
  /// the rows drawn shows in reversed colours; the next drawing of those
  /// rows shows them plainly.
  void ShowFromLine(const PostLine& at, const LineMatcher* highlight);
  /// No post is shown any more: its batch has gone from memory.
  void Forget();

  /// Draws from the next line on until the post's end, or until the text
  /// area is full while lines remain. True when the post is drawn to its
  /// end (at rest); false when a page wait is due.
  bool ShowPost();

  /// Sets up the previous post of the batch from its first line; false
  /// (nothing changes) on the batch's first post.
  bool PreviousPost();
  /// Sets up the next post from its first line, however much of the shown
  /// one was drawn; false (nothing changes) after the batch's last post.
  bool NextPost();

  /// True when the top row does not show the post's first line, so that Up
  /// and PgUp have somewhere to go.
  bool CanScrollBack() const;
  /// Up: moves rows 1-22 down one row and sets up drawing from the line
  /// before the top line.
  void ScrollBackOneLine();
  /// Down, in a page wait: moves rows 1-22 up one row; the next line comes
  /// in on row 22.
  void ScrollForwardOneLine();
  /// PgDn, in a page wait: the line on row 22 comes to row 1 of a cleared
  /// screen, and drawing goes on below it.
  void PageDown();
  /// PgUp: drawing starts again at the post's first line without a clear;
  /// the post is longer than the text area, so every row is rewritten.
  void BackToFirstPage();

  /// The line on the top row of the text area, while a key is awaited.
  PostLine TopLine() const;

  /// The post on screen, or null once its batch has gone (Forget).
  const PostView* shown_post_start() const {
    return shown_post_start_ ? &*shown_post_start_ : nullptr;
  }
  /// The post on screen, while there is one.
  const PostView& shown_post() const { return *shown_post_start_; }
  std::int64_t post_number() const { return post_number_; }

 private:
  void SetUp(const PostView& post);
  void ClearScreen();
  /// Draws a line on a row of the text area, with the highlight of this
  /// view, or plainly.
  void DrawRow(int row, std::string_view text);
  /// Line n of the shown post (1 is the first line).
  PostLine LineNumbered(std::int64_t n) const;
  /// current_line_ := line n of the shown post.
  void SkipToLine(std::int64_t n) { current_line_ = LineNumbered(n); }
  bool AtPostEnd() const { return !current_line_ || current_line_->AtEnd(); }
  /// The number in the post of the line drawn next: n + 1 once a post of
  /// n lines is drawn to its end.
  std::int64_t PostLineNo() const { return current_line_ ? current_line_->number() : 0; }

  TextScreen& screen_;
  Console& console_;
  /// The post on screen, and its number over the run, which stays when
  /// the post's batch goes.
  std::optional<PostView> shown_post_start_;
  std::int64_t post_number_ = 0;
  /// The next line to draw (the post's end once it is drawn to its end),
  /// and the row it is drawn on (23 when the text area is full).
  std::optional<PostLine> current_line_;
  int screen_row_ = 1;
  /// The text that the view being drawn highlights, if any, and the rows of
  /// the text area that show a highlight (bit r - 1 for row r).
  const LineMatcher* highlight_ = nullptr;
  std::uint32_t highlighted_rows_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_BROWSER_H_
