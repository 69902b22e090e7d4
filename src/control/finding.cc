#include "control/finding.h"

#include "control/browsing_bar.h"
#include "control/finding_prompts.h"
#include "control/run.h"

namespace travik {

namespace {

/// A hit among a post's first lines shows the post from its first line.
constexpr std::int64_t kFirstPageLines = kTextAreaRows;

/// Searches for the remembered text in a direction from the line of the
/// last hit, while its post is shown, else from the top line on screen.
KeyResult Search(Run& run, SearchDirection direction, bool in_page_wait) {
  SearchMemory& search = run.search;
  PostBrowser& browser = run.browser;
  const PostLine from = search.last_hit && search.last_hit->post() == browser.shown_post()
                            ? *search.last_hit
                            : browser.TopLine();
  const std::optional<PostLine> hit = FindLine(from, *search.matcher, direction);
  if (!hit) return MessageThenBar(run, in_page_wait, NotFoundMessage(run));
  search.last_hit = hit;
  if (hit->number() <= kFirstPageLines) {
    browser.ShowFromLine(hit->post().FirstLine(), &*search.matcher);
  } else {
    browser.ShowFromLine(*hit, &*search.matcher);
  }
  return KeyResult::kMoved;
}

/// / and ?: the prompt on row 24, then the search. Enter on an empty field
/// repeats the last text in this prompt's direction.
KeyResult SearchPrompt(Run& run, SearchDirection direction, bool in_page_wait) {
  if (!AskSearchText(run, direction)) {
    RedrawBar(run, in_page_wait);
    return KeyResult::kIgnored;
  }
  return Search(run, direction, in_page_wait);
}

/// A digit: the jump prompt with that digit typed, then the post with the
/// number entered.
KeyResult JumpPrompt(Run& run, std::uint8_t digit, bool in_page_wait) {
  const std::optional<TypedNumber> typed = AskPostNumber(run, digit);
  if (!typed) {
    RedrawBar(run, in_page_wait);
    return KeyResult::kIgnored;
  }
  const std::optional<PostView> post =
      PostNumbered(run.store.batch(), run.browser.shown_post(), typed->number);
  if (!post) return MessageThenBar(run, in_page_wait, NoSuchPostMessage(*typed));
  run.browser.ShowFromFirstLine(*post);
  return KeyResult::kMoved;
}

}  // namespace

bool IsFindingCommand(Command command) {
  switch (command) {
    case Command::kFirstPost:
    case Command::kLastPost:
    case Command::kSearchForward:
    case Command::kSearchBackward:
    case Command::kNextHit:
    case Command::kOtherHit:
    case Command::kGoToNumber:
      return true;
    default:
      return false;
  }
}

KeyResult Find(Run& run, Command command, const Key& typed, bool in_page_wait) {
  // The batch of the shown post is the one in memory: it knows both ends.
  const Batch& batch = run.store.batch();
  switch (command) {
    case Command::kFirstPost:
      run.browser.ShowFromFirstLine(*batch.store_mark.first_post);
      return KeyResult::kMoved;
    case Command::kLastPost:
      run.browser.ShowFromFirstLine(*batch.last_post);
      return KeyResult::kMoved;
    case Command::kSearchForward:
      return SearchPrompt(run, SearchDirection::kForward, in_page_wait);
    case Command::kSearchBackward:
      return SearchPrompt(run, SearchDirection::kBackward, in_page_wait);
    case Command::kNextHit:
    case Command::kOtherHit:
      // With no search made yet they do nothing.
      if (!run.search.matcher) return KeyResult::kIgnored;
      return Search(run,
                    command == Command::kNextHit ? run.search.direction
                                                 : Other(run.search.direction),
                    in_page_wait);
    case Command::kGoToNumber:
      return JumpPrompt(run, typed.byte, in_page_wait);
    default:
      return KeyResult::kIgnored;
  }
}

}  // namespace travik
