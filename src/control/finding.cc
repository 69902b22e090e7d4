#include "control/finding.h"

#include <charconv>

#include "control/run.h"
#include "screen/bar_field.h"
#include "screen/key_bars.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

/// The most characters a search text has, as the file prompts' field.
constexpr std::size_t kSearchLength = 40;
/// The most digits of a post number typed.
constexpr std::size_t kNumberLength = 9;
/// A hit among a post's first lines shows the post from its first line.
constexpr std::int64_t kFirstPageLines = kTextAreaRows;

SearchDirection Other(SearchDirection direction) {
  return direction == SearchDirection::kForward ? SearchDirection::kBackward
                                                : SearchDirection::kForward;
}

/// Draws the bar that row 24 belongs to again, as it was before a prompt
/// or a message took the row.
void RedrawBar(Run& run, bool in_page_wait) {
  if (in_page_wait) {
    DrawPagingBar(run.platform.screen);
  } else {
    DrawStatusBar(run.platform.screen, run.browser.post_number(), run.outputs.CopiedCount);
  }
}

/// Shows a message with the bell until the next key, which is kept to act
/// as usual once the bar is drawn again. The view stays as it was.
KeyResult MessageUntilNextKey(Run& run, bool in_page_wait, std::string_view message) {
  ShowBarMessage(run.platform.console, message);
  run.pending_key = ReadKey(run.keyboard);
  RedrawBar(run, in_page_wait);
  return KeyResult::kIgnored;
}

/// Searches for the remembered text in a direction from the line of the
/// last hit, while its post is shown, else from the top line on screen.
KeyResult Search(Run& run, SearchDirection direction, bool in_page_wait) {
  SearchMemory& search = run.search;
  PostBrowser& browser = run.browser;
  const PostLine from = search.last_hit && search.last_hit->post() == browser.shown_post()
                            ? *search.last_hit
                            : browser.TopLine();
  const std::optional<PostLine> hit = FindLine(from, *search.matcher, direction);
  if (!hit) {
    std::string message(screen_texts::kNotFound);
    message += search.text;
    return MessageUntilNextKey(run, in_page_wait, message);
  }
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
  const std::string_view prompt = direction == SearchDirection::kForward
                                      ? screen_texts::kSearchPrompt
                                      : screen_texts::kSearchBackPrompt;
  const std::optional<std::string> typed = ReadBarField(
      run.platform.console, run.keyboard, prompt, std::string(), kSearchLength, FieldKind::kText);
  if (!typed || (typed->empty() && run.search.text.empty())) {
    RedrawBar(run, in_page_wait);
    return KeyResult::kIgnored;
  }
  if (!typed->empty()) {
    run.search.text = *typed;
    run.search.matcher.emplace(*typed);
  }
  run.search.direction = direction;
  return Search(run, direction, in_page_wait);
}

/// A digit: the jump prompt with that digit typed, then the post with the
/// number entered.
KeyResult JumpPrompt(Run& run, std::uint8_t digit, bool in_page_wait) {
  const std::optional<std::string> typed =
      ReadBarField(run.platform.console, run.keyboard, screen_texts::kGoToPrompt,
                   std::string(1, static_cast<char>(digit)), kNumberLength, FieldKind::kDigits);
  if (!typed || typed->empty()) {
    RedrawBar(run, in_page_wait);
    return KeyResult::kIgnored;
  }
  std::int64_t number = 0;
  std::from_chars(typed->data(), typed->data() + typed->size(), number);
  const std::optional<PostView> post = PostNumbered(run.browser.shown_post(), number);
  if (!post) {
    std::string message(screen_texts::kNoSuchPostBefore);
    message += *typed;
    message += screen_texts::kNoSuchPostAfter;
    return MessageUntilNextKey(run, in_page_wait, message);
  }
  run.browser.ShowFromFirstLine(*post);
  return KeyResult::kMoved;
}

}  // namespace

std::optional<KeyResult> HandleFindingKey(Run& run, Key key, bool in_page_wait) {
  if (key.Is(kHome) || key.Is(kEnd)) {
    const PostView& shown = run.browser.shown_post();
    run.browser.ShowFromFirstLine(key.Is(kHome) ? FirstPost(shown) : LastPost(shown));
    return KeyResult::kMoved;
  }
  if (key.IsByte('/')) return SearchPrompt(run, SearchDirection::kForward, in_page_wait);
  if (key.IsByte('?')) return SearchPrompt(run, SearchDirection::kBackward, in_page_wait);
  if (key.IsByte('n') || key.IsByte('N')) {
    // With no search made yet they do nothing.
    if (!run.search.matcher) return KeyResult::kIgnored;
    const SearchDirection direction =
        key.IsByte('n') ? run.search.direction : Other(run.search.direction);
    return Search(run, direction, in_page_wait);
  }
  if (!key.extended() && !key.stray && key.byte >= '1' && key.byte <= '9') {
    return JumpPrompt(run, key.byte, in_page_wait);
  }
  return std::nullopt;
}

}  // namespace travik
