#include "control/post_list_keys.h"

#include <string>

#include "control/copy_marked_posts.h"
#include "control/ending.h"
#include "control/finding_prompts.h"
#include "control/printing.h"
#include "control/run.h"
#include "loading/post_search.h"
#include "screen/bar_field.h"
#include "screen/key_bindings.h"
#include "screen/post_list.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

/// What a key did to the list.
enum class ListResult {
  kIgnored,  // nothing: the screen stays as it is
  kChanged,  // the cursor, the page or the marks: the list is drawn again
  kDrawn,    // the key drew what it changed itself
  kLeft,     // a post is set up to be shown: the list is over
  kRunEnded,
};

/// The next key of the list: one read after a message, else a fresh one.
Key NextListKey(Run& run) {
  if (run.pending_key) {
    const Key key = *run.pending_key;
    run.pending_key.reset();
    return key;
  }
  return ReadKey(run.keyboard);
}

/// The list's bar drawn again on row 24, after a prompt or a message.
ListResult BarAgain(Run& run, PostList& list) {
  list.DrawBar(run.store.marks());
  return ListResult::kDrawn;
}

/// Row 24 shows a message until the next key, which then acts as usual
/// on the list with its bar drawn again.
ListResult MessageThenBar(Run& run, PostList& list, std::string_view message, bool bell) {
  MessageUntilNextKey(run, message, bell);
  return BarAgain(run, list);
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
  if (!AskSearchText(run, direction)) return BarAgain(run, list);
  return SearchFromCursor(run, list, direction);
}

ListResult JumpPrompt(Run& run, PostList& list, std::uint8_t digit) {
  const std::optional<TypedNumber> typed = AskPostNumber(run, digit);
  if (!typed) return BarAgain(run, list);
  const std::optional<PostView> post =
      PostNumbered(run.store.batch(), run.store.list_filter(), list.cursor(), typed->number);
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
      MarkPostsHolding(*run.store.batch().store_mark.first_post, LineMatcher(*typed), marks);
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
  if (!typed) return BarAgain(run, list);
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

/// The list's keys, from its table.
ListResult HandleListKey(Run& run, PostList& list, Key key) {
  const std::optional<Command> command = CommandOf(KeyPlace::kPostList, key);
  if (!command) return ListResult::kIgnored;
  PostMarks& marks = run.store.marks();
  switch (*command) {
    case Command::kBack:
      run.browser.ShowAgain();
      return ListResult::kLeft;
    case Command::kShowPost:
      run.browser.ShowFromFirstLine(list.cursor());
      return ListResult::kLeft;
    case Command::kToggleMark:
      marks.Toggle(list.cursor().number());
      list.Down();
      return ListResult::kChanged;
    case Command::kMarkByText:
      return MarkByText(run, list);
    case Command::kFilter:
      return FilterByText(run, list);
    case Command::kSwitchTextColumn:
      return SwitchTextColumn(run, list);
    case Command::kUnmarkAll:
      marks.Clear();
      return ListResult::kChanged;
    case Command::kSearchForward:
      return SearchPrompt(run, list, SearchDirection::kForward);
    case Command::kSearchBackward:
      return SearchPrompt(run, list, SearchDirection::kBackward);
    case Command::kNextHit:
    case Command::kOtherHit:
      // With no search made yet they do nothing.
      if (!run.search.matcher) return ListResult::kIgnored;
      return SearchFromCursor(run, list,
                              *command == Command::kNextHit ? run.search.direction
                                                            : Other(run.search.direction));
    case Command::kGoToNumber:
      return JumpPrompt(run, list, key.byte);
    case Command::kLineUp:
      list.Up();
      return ListResult::kChanged;
    case Command::kLineDown:
      list.Down();
      return ListResult::kChanged;
    case Command::kPageUp:
      list.PageUp();
      return ListResult::kChanged;
    case Command::kPageDown:
      list.PageDown();
      return ListResult::kChanged;
    case Command::kFirstPost:
      list.Home();
      return ListResult::kChanged;
    case Command::kLastPost:
      list.End();
      return ListResult::kChanged;
    case Command::kCopy:
      if (!CopyMarkedPosts(run, list)) return FailedPrintThenBar(run, list);
      return ListResult::kChanged;
    case Command::kHardcopy:
      // As at rest: a hardcopy while the copies go to a file, and the
      // screen stays as it is.
      if (!Hardcopy(run, list.cursor())) return FailedPrintThenBar(run, list);
      return ListResult::kIgnored;
    case Command::kSummary:
      // The summary's way back comes back to the list.
      return ShowSummary(run) ? ListResult::kRunEnded : ListResult::kChanged;
    default:
      return ListResult::kIgnored;
  }
}

}  // namespace

KeyResult BrowsePostList(Run& run) {
  PostList list(run.platform.screen, run.platform.console, run.store.batch(),
                run.store.list_filter(), run.browser.shown_post(), run.list_top,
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
