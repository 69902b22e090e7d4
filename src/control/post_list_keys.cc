#include "control/post_list_keys.h"

#include <string>

#include "control/copy_marked_posts.h"
#include "control/ending.h"
#include "control/finding_prompts.h"
#include "control/printing.h"
#include "control/run.h"
#include "screen/bar_field.h"
#include "screen/letter_keys.h"
#include "screen/list_filter.h"
#include "screen/post_list.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kTab = 9;

/// What a key did to the list.
enum class ListResult {
  kIgnored,  // nothing: the screen stays as it is
  kChanged,  // the cursor, the page or the marks: the list is drawn again
  kDrawn,    // the key drew what it changed itself
  kLeft,     // a post is set up to be shown: the list is over
  kRunEnded,
};

/// The next key of the list: one read after a message, else a fresh one,
/// with the letters that stand for keys here.
Key NextListKey(Run& run) {
  Key key;
  if (run.pending_key) {
    key = *run.pending_key;
    run.pending_key.reset();
  } else {
    key = ReadKey(run.keyboard);
  }
  return WithLetterKeys(key, KeyPlace::kPostList);
}

/// Row 24 shows a message until the next key, which then acts as usual
/// on the list with its bar drawn again.
ListResult MessageThenBar(Run& run, PostList& list, std::string_view message, bool bell) {
  MessageUntilNextKey(run, message, bell);
  list.DrawBar(run.store.marks());
  return ListResult::kDrawn;
}

/// After a print that failed: the list as the copies before it left it,
/// and the message on row 24 until the next key.
ListResult FailedPrintThenBar(Run& run, PostList& list) {
  list.Draw(run.store.marks());
  return MessageThenBar(run, list, FailedPrintMessage(run), true);
}

/// The cursor to the nearest row after the cursor's (forward) or before it
/// (backward) whose post holds a line with the text searched for; the
/// posts a filter hides are passed over unread.
ListResult SearchFromCursor(Run& run, PostList& list, SearchDirection direction) {
  const bool forward = direction == SearchDirection::kForward;
  for (std::optional<PostView> post = list.cursor();;) {
    post = forward ? list.RowAfter(*post) : list.RowBefore(*post);
    if (!post) return MessageThenBar(run, list, NotFoundMessage(run), true);
    if (std::optional<PostLine> hit = FindLineInPost(*post, *run.search.matcher, direction)) {
      run.search.last_hit = hit;
      list.MoveTo(*post);
      return ListResult::kChanged;
    }
  }
}

ListResult SearchPrompt(Run& run, PostList& list, SearchDirection direction) {
  if (!AskSearchText(run, direction)) {
    list.DrawBar(run.store.marks());
    return ListResult::kDrawn;
  }
  return SearchFromCursor(run, list, direction);
}

ListResult JumpPrompt(Run& run, PostList& list, std::uint8_t digit) {
  const std::optional<TypedNumber> typed = AskPostNumber(run, digit);
  if (!typed) {
    list.DrawBar(run.store.marks());
    return ListResult::kDrawn;
  }
  const std::optional<PostView> post = list.PostNumbered(typed->number);
  if (!post) return MessageThenBar(run, list, NoSuchPostMessage(*typed), true);
  list.MoveTo(*post);
  return ListResult::kChanged;
}

/// T: marks every post in memory that holds a line with the text typed,
/// and says how many were marked that were not before.
ListResult MarkByText(Run& run, PostList& list) {
  PostMarks& marks = run.store.marks();
  const std::optional<std::string> typed =
      ReadBarField(run.platform.console, run.keyboard, screen_texts::kMarkPrompt, std::string(),
                   kSearchTextLength, FieldKind::kText);
  if (!typed || typed->empty()) {
    list.DrawBar(marks);
    return ListResult::kDrawn;
  }
  const std::int64_t marked =
      MarkPostsHolding(*run.store.batch().StoreMark.FirstPost, LineMatcher(*typed), marks);
  list.Draw(marks);
  std::string note(screen_texts::kMarkedBefore);
  note += std::to_string(marked);
  note += screen_texts::kMarkedAfter;
  return MessageThenBar(run, list, note, false);
}

/// &: shows only the posts that hold a line with the text typed, or every
/// post again after an empty field. A text that no post holds changes
/// nothing: the bell and "Hittades inte:" until the next key. Esc changes
/// nothing either.
ListResult FilterByText(Run& run, PostList& list) {
  const std::optional<std::string> typed =
      ReadBarField(run.platform.console, run.keyboard, screen_texts::kFilterPrompt, std::string(),
                   kSearchTextLength, FieldKind::kText);
  if (!typed) {
    list.DrawBar(run.store.marks());
    return ListResult::kDrawn;
  }
  ListFilter filter;
  if (!typed->empty()) {
    filter = ListFilter(run.store.batch(), LineMatcher(*typed));
    if (filter.shown() == 0) return MessageThenBar(run, list, NotFoundMessage(*typed), true);
  }
  run.store.list_filter() = std::move(filter);
  list.FilterChanged();
  return ListResult::kChanged;
}

/// Tab: every row's text switches between the post's first line and its
/// subject, for the rest of the run.
ListResult SwitchTextColumn(Run& run, PostList& list) {
  run.list_text_column = run.list_text_column == TextColumn::kFirstLine ? TextColumn::kSubject
                                                                          : TextColumn::kFirstLine;
  list.SetTextColumn(run.list_text_column);
  return ListResult::kChanged;
}

ListResult HandleListKey(Run& run, PostList& list, Key key) {
  PostMarks& marks = run.store.marks();
  if (key.IsByte(kEsc) || key.IsByte('l') || key.IsByte('L')) {
    run.browser.ShowAgain();
    return ListResult::kLeft;
  }
  if (key.IsByte(kEnter) || key.Is(kRight)) {
    run.browser.ShowFromFirstLine(list.cursor());
    return ListResult::kLeft;
  }
  if (key.IsByte(' ')) {
    marks.Toggle(list.cursor().number());
    list.Down();
    return ListResult::kChanged;
  }
  if (key.IsByte('T')) return MarkByText(run, list);
  if (key.IsByte('&')) return FilterByText(run, list);
  if (key.IsByte(kTab)) return SwitchTextColumn(run, list);
  if (key.IsByte('U')) {
    marks.Clear();
    return ListResult::kChanged;
  }
  if (key.IsByte('/')) return SearchPrompt(run, list, SearchDirection::kForward);
  if (key.IsByte('?')) return SearchPrompt(run, list, SearchDirection::kBackward);
  if (key.IsByte('n') || key.IsByte('N')) {
    // With no search made yet they do nothing.
    if (!run.search.matcher) return ListResult::kIgnored;
    return SearchFromCursor(
        run, list, key.IsByte('n') ? run.search.direction : Other(run.search.direction));
  }
  if (!key.extended() && !key.stray && key.byte >= '1' && key.byte <= '9') {
    return JumpPrompt(run, list, key.byte);
  }
  if (!key.extended()) return ListResult::kIgnored;
  switch (key.scan) {
    case kUp:
      list.Up();
      return ListResult::kChanged;
    case kDown:
      list.Down();
      return ListResult::kChanged;
    case kPgUp:
      list.PageUp();
      return ListResult::kChanged;
    case kPgDn:
      list.PageDown();
      return ListResult::kChanged;
    case kHome:
      list.Home();
      return ListResult::kChanged;
    case kEnd:
      list.End();
      return ListResult::kChanged;
    case kF10:
      if (!CopyMarkedPosts(run, list)) return FailedPrintThenBar(run, list);
      return ListResult::kChanged;
    case kF8:
      // As at rest: a hardcopy while the copies go to a file, and the
      // screen stays as it is.
      if (!Hardcopy(run, list.cursor())) return FailedPrintThenBar(run, list);
      return ListResult::kIgnored;
    case kF1:
      // The summary's way back comes back to the list.
      return ShowSummary(run) ? ListResult::kRunEnded : ListResult::kChanged;
    default:
      return ListResult::kIgnored;
  }
}

}  // namespace

KeyResult BrowsePostList(Run& run) {
  const Batch& batch = run.store.batch();
  PostList list(run.platform.screen, run.platform.console, *batch.StoreMark.FirstPost,
                *batch.LastPost, run.store.list_filter(), run.browser.shown_post(), run.list_top,
                run.list_text_column, run.key_labels());
  list.Draw(run.store.marks());
  for (;;) {
    switch (HandleListKey(run, list, NextListKey(run))) {
      case ListResult::kIgnored:
      case ListResult::kDrawn:
        break;
      case ListResult::kChanged:
        list.Draw(run.store.marks());
        break;
      case ListResult::kLeft:
        run.list_top = list.top_number();
        return KeyResult::kMoved;
      case ListResult::kRunEnded:
        return KeyResult::kRunEnded;
    }
  }
}

}  // namespace travik
