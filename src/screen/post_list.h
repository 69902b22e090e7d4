// The post list: every post in memory at a glance, one row a post, with a
// cursor and the marks.
//
// Nothing here reads a key. The list's key loop (control/post_list_keys.h)
// decides what each key does, moves the cursor and has the list drawn.
#ifndef TRAVIK_SCREEN_POST_LIST_H_
#define TRAVIK_SCREEN_POST_LIST_H_

#include <cstdint>
#include <optional>

#include "loading/post_marks.h"
#include "loading/post_store.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "screen/key_labels.h"

namespace travik {

/// The view of the list: the batch's posts on rows 1 to 22 from a top post
/// on, the cursor's row in reversed colours, and the list's key bar below.
/// A row is the post's number right-aligned as wide as the batch's largest
/// number (at least four characters), a blank, "*" for a marked post, a
/// blank, and the post's first line, cut where the row ends.
///
/// The list holds the posts' views, never an index of them: a move walks
/// from the nearest post it knows (the cursor, the batch's first or last
/// post), so opening the list and moving on it cost a few steps, whatever
/// the number of posts. A post found by its number comes from the store's
/// rule (PostNumbered), as in the post view.
class PostList {
 public:
  /// The list of the batch from first to last, the cursor on `at`. The
  /// page begins at the post numbered `top` when `at` lies on that page
  /// (as when the list shows again the page it showed last); otherwise the
  /// cursor's row is near the page's middle, as far as the batch allows.
  /// The bar names F10 as labels says.
  PostList(TextScreen& screen, Console& console, const PostView& first, const PostView& last,
           const PostView& at, std::optional<std::int64_t> top,
           KeyLabels labels = KeyLabels::kFunctionKeys);

  /// One row up or down; the page scrolls by a row at its edge.
  void Up();
  void Down();
  /// A page (22 rows) up or down: the page and the cursor move together,
  /// as far as the batch's ends allow.
  void PageUp();
  void PageDown();
  /// The batch's first or last post, on the first or last page.
  void Home();
  void End();
  /// The cursor to a post of the batch; a post off the page comes near
  /// the middle of a new page.
  void MoveTo(const PostView& post);

  const PostView& cursor() const { return cursor_; }
  /// The number of the post on the page's top row.
  std::int64_t top_number() const { return top_; }
  /// How many posts the batch holds.
  std::int64_t size() const { return last_.number() - first_.number() + 1; }

  /// Draws rows 1 to 22 and the bar.
  void Draw(const PostMarks& marks);
  /// Draws the bar alone, as after a prompt or a message on row 24.
  void DrawBar(const PostMarks& marks);

 private:
  /// The page's top for the cursor: kept when the cursor lies on it, else
  /// moved so that it does, the cursor's row near the middle.
  void PlaceCursorOnPage();
  std::int64_t LastTop() const;
  /// The post `steps` posts after (or before, when negative) `from`,
  /// stopping at the batch's ends.
  PostView Step(PostView from, std::int64_t steps) const;

  TextScreen& screen_;
  Console& console_;
  PostView first_;
  PostView last_;
  PostView cursor_;
  std::int64_t top_;
  KeyLabels labels_;
};

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_LIST_H_
