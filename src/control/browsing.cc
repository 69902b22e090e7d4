#include "control/browsing.h"

#include "control/batch_loading.h"
#include "control/browsing_bar.h"
#include "control/control_texts.h"
#include "control/ending.h"
#include "control/finding.h"
#include "control/key_result.h"
#include "control/post_list_keys.h"
#include "control/printing.h"
#include "screen/end_of_batch_menu.h"
#include "screen/key.h"
#include "screen/key_bars.h"
#include "screen/key_bindings.h"

namespace travik {

namespace {

/// The rule for the status bar, in one place: once browsing is at rest
/// again, the bar is drawn after a key that moved the view or had nothing
/// to do (it is drawn again as it was), and never after a key that leaves
/// the screen alone, so that an ignored key does not touch the screen.
bool StatusBarDueAfter(KeyResult result) { return result != KeyResult::kIgnored; }

/// The summary, from F1 or the end of the posts: the run ends there, or
/// its way back has set up the shown post to be drawn again.
KeyResult Quit(Run& run) { return QuitDialog(run) ? KeyResult::kRunEnded : KeyResult::kMoved; }

/// F5 in the end-of-batch menu: drops the batch, loads the next one from
/// where the mother file stopped and sets up its first post. When the rest
/// of the mother file held no post, nothing is left to show: the summary
/// follows, without a way back.
KeyResult LoadNextBatch(Run& run) {
  const Batch* batch = LoadBatch(run, run.browser.post_number(), /*clear_screen=*/true);
  // The lines of the last hit went with the old batch.
  run.search.last_hit.reset();
  if (batch == nullptr) return KeyResult::kRunEnded;
  Console& console = run.platform.console;
  console.WriteLine();
  console.Write(texts::kPressAnyKey);
  run.keyboard.ReadKeyByte();
  if (batch->store_mark.first_post) {
    run.browser.ShowFromFirstLine(*batch->store_mark.first_post);
    return KeyResult::kMoved;
  }
  run.browser.Forget();
  return Quit(run);
}

/// Right, and F10 after its copy: the next post, or after the batch's last
/// post the end-of-batch menu (when memory cut the batch short, or the
/// load was given up while the mother file kept it waiting) or the
/// summary.
KeyResult ShowNextPost(Run& run) {
  if (run.browser.NextPost()) return KeyResult::kMoved;
  const Batch& batch = run.store.batch();
  if (!batch.memory_full && !batch.given_up) return Quit(run);
  // Marked posts hold the batch: F5 is refused until they are copied or
  // unmarked in the list, which l opens from the menu.
  switch (EndOfBatchMenu(run.platform.console, run.keyboard, run.store.marks().count() > 0,
                         run.key_labels())) {
    case BatchEndChoice::kBack:
      run.browser.ShowAgain();
      return KeyResult::kMoved;
    case BatchEndChoice::kQuit:
      return Quit(run);
    case BatchEndChoice::kLoadNext:
      return LoadNextBatch(run);
    case BatchEndChoice::kPostList:
      // The list opens on the batch's last post, the one shown; leaving it
      // shows a post as from a post.
      return BrowsePostList(run);
  }
  return KeyResult::kMoved;
}

/// The keys of a post, at rest and in the page wait, from their tables.
/// Down and PgDn are bound only in the page wait, where lines remain.
KeyResult HandleBrowsingKey(Run& run, Key key, bool in_page_wait) {
  const std::optional<Command> command =
      CommandOf(in_page_wait ? KeyPlace::kPageWait : KeyPlace::kPostAtRest, key);
  if (!command) return KeyResult::kIgnored;
  if (IsFindingCommand(*command)) return Find(run, *command, key, in_page_wait);
  PostBrowser& browser = run.browser;
  switch (*command) {
    case Command::kSummary:
      return Quit(run);
    case Command::kHardcopy:
      // Hardcopies go to the printer only while the copies go to a file;
      // the screen stays as it is, unless the printer failed: then row 24
      // says so until the next key, and the post stays.
      if (!Hardcopy(run, browser.shown_post())) {
        return MessageThenBar(run, in_page_wait, FailedPrintMessage(run));
      }
      return KeyResult::kIgnored;
    case Command::kCopy:
      if (!CopyOrPrint(run, browser.shown_post())) {
        return MessageThenBar(run, in_page_wait, FailedPrintMessage(run));
      }
      return ShowNextPost(run);
    case Command::kLineUp:
      if (!browser.CanScrollBack()) return KeyResult::kStayed;
      browser.ScrollBackOneLine();
      return KeyResult::kMoved;
    case Command::kPageUp:
      if (!browser.CanScrollBack()) return KeyResult::kStayed;
      browser.BackToFirstPage();
      return KeyResult::kMoved;
    case Command::kPreviousPost:
      return browser.PreviousPost() ? KeyResult::kMoved : KeyResult::kStayed;
    case Command::kNextPost:
      return ShowNextPost(run);
    case Command::kLineDown:
      browser.ScrollForwardOneLine();
      return KeyResult::kMoved;
    case Command::kPageDown:
      browser.PageDown();
      return KeyResult::kMoved;
    case Command::kPostList:
      return BrowsePostList(run);
    default:
      return KeyResult::kIgnored;
  }
}

/// The next key of browsing: one read after a message, else a fresh one.
Key NextKey(Run& run) {
  if (run.pending_key) {
    const Key key = *run.pending_key;
    run.pending_key.reset();
    return key;
  }
  return ReadKey(run.keyboard);
}

/// The paging bar, then keys until one of them moves the view or ends the
/// run. Keys that do not move it leave the page and the bar as they are.
KeyResult PageWait(Run& run) {
  DrawPagingBar(run.platform.screen, run.key_labels());
  for (;;) {
    const KeyResult result = HandleBrowsingKey(run, NextKey(run), true);
    if (result == KeyResult::kMoved || result == KeyResult::kRunEnded) return result;
  }
}

}  // namespace

void BrowsePosts(Run& run) {
  bool status_bar_due = true;
  // Every post change, from rest or from a page wait, comes back here and
  // is drawn by this one loop.
  for (;;) {
    if (!run.browser.ShowPost()) {
      const KeyResult result = PageWait(run);
      if (result == KeyResult::kRunEnded) return;
      status_bar_due = StatusBarDueAfter(result);
      continue;
    }
    if (status_bar_due) {
      DrawStatusBar(run.platform.screen, run.browser.post_number(), run.outputs.copied_count,
                    run.key_labels());
    }
    // Ordinary keys, Ctrl-C among them, are read and dropped here.
    const KeyResult result = HandleBrowsingKey(run, NextKey(run), false);
    if (result == KeyResult::kRunEnded) return;
    status_bar_due = StatusBarDueAfter(result);
  }
}

}  // namespace travik
