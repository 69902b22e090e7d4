// The post list: every post in memory at a glance, one row a post, with a
// cursor and the marks.
//
// Nothing here reads a key. The list's key loop (control/post_list_keys.h)
// decides what each key does, moves the cursor and has the list drawn.
#ifndef TRAVIK_SCREEN_POST_LIST_H_
#define TRAVIK_SCREEN_POST_LIST_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "loading/list_filter.h"
#include "loading/post_marks.h"
#include "loading/post_store.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "screen/key_labels.h"

namespace travik {

/// What the text column of the list's rows shows: each post's first line,
/// or its subject, the first line after the first that holds more than
/// blanks (empty when the post has none).
enum class TextColumn { kFirstLine, kSubject };

/// The text a post's row shows in the text column.
std::string_view TextColumnOf(const PostView& post, TextColumn text_column);

/// The view of the list: the batch's posts that the filter shows, on rows
/// 1 to 22 from a top post on, the cursor's row in reversed colours, and
/// the list's key bar below. A row is the post's number right-aligned as
/// wide as the batch's largest number (at least four characters), a blank,
/// "*" for a marked post, a blank, and the post's first line or subject,
/// cut where the row ends.
///
/// The list holds the posts' views, never an index of them: a move walks
/// from the nearest post it knows (the cursor, the batch's first or last
/// post), and under a filter finds the shown posts in its bits, so opening
/// the list and moving on it read no line, whatever the number of posts.
/// A post is reached by its number by the store's rule (PostNumbered), as
/// in the post view.
class PostList {
 public:
  /// The list of the batch (it must hold a post), with the posts the filter
  /// shows (it must show one at least), the cursor on `at` or, when the
  /// filter hides it, on the first shown post after it, else on the last
  /// shown post. The page begins at the post numbered `top` when the
  /// cursor lies on that page (as when the list shows again the page it
  /// showed last); otherwise the cursor's row is near the page's middle, as
  /// far as the batch allows. The filter is read again whenever the list
  /// moves or is drawn; FilterChanged says that it changed. The bar names
  /// F10 as labels says.
  PostList(TextScreen& screen, Console& console, const Batch& batch, const ListFilter& filter,
           const PostView& at, std::optional<std::int64_t> top, TextColumn text_column,
           KeyLabels labels = KeyLabels::kFunctionKeys);

  /// One row up or down; the page scrolls by a row at its edge.
  void Up();
  void Down();
  /// A page (22 rows) up or down: the page and the cursor move together,
  /// as far as the list's ends allow.
  void PageUp();
  void PageDown();
  /// The first or last shown post, on the first or last page.
  void Home();
  void End();
  /// The cursor to a post of the batch, or when the filter hides it to the
  /// first shown post after it, else to the last shown post; a post off
  /// the page comes near the middle of a new page.
  void MoveTo(const PostView& post);
  /// The filter has changed: the cursor stays on its post while it is
  /// shown, else goes as MoveTo sends it, and the page stays while it
  /// holds the cursor.
  void FilterChanged();
  /// Each row's text from now on.
  void SetTextColumn(TextColumn text_column) { text_column_ = text_column; }

  /// The shown post after (before) a shown post, none at the list's end.
  std::optional<PostView> RowAfter(const PostView& post) const;
  std::optional<PostView> RowBefore(const PostView& post) const;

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
  /// Whether the list shows the post with this number.
  bool Shows(std::int64_t number) const;
  /// The number of the shown post `rows` rows after (before, when
  /// negative) the shown post `from`, stopping at the list's ends.
  std::int64_t StepRows(std::int64_t from, std::int64_t rows) const;
  std::int64_t FirstRow() const;
  std::int64_t LastRow() const;
  /// The top of the list's last page.
  std::int64_t LastTop() const;
  /// The page's top for the cursor: kept when the cursor lies on it, else
  /// moved so that it does, the cursor's row near the middle.
  void PlaceCursorOnPage();
  /// The batch's post numbered `number`, walked to from the nearest of
  /// `near` and the batch's ends.
  PostView Reach(const PostView& near, std::int64_t number) const;

  TextScreen& screen_;
  Console& console_;
  const Batch& batch_;
  PostView first_;
  PostView last_;
  const ListFilter& filter_;
  PostView cursor_;
  std::int64_t top_;
  TextColumn text_column_;
  KeyLabels labels_;
};

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_LIST_H_
