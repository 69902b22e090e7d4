/*
 * Reads a search text or a post number from row 24 and builds the messages for a failed search or
 * jump. Answers to the search prompt go into run.search, which later searches read, while a post
 * number is only returned. A message's closing key goes into run.pending_key, so the caller
 * redraws the row before acting on it.
 */
#include "control/finding_prompts.h"

#include <charconv>

#include "control/run.h"
#include "screen/bar_field.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

/// The most digits of a post number typed.
constexpr std::size_t kNumberLength = 9;

}  // namespace

SearchDirection Other(SearchDirection direction) {
  return direction == SearchDirection::kForward ? SearchDirection::kBackward
                                                : SearchDirection::kForward;
}

bool AskSearchText(Run& run, SearchDirection direction) {
  const std::string_view prompt = direction == SearchDirection::kForward
                                      ? screen_texts::kSearchPrompt
                                      : screen_texts::kSearchBackPrompt;
  const std::optional<std::string> typed = ReadBarField(
      run.platform.console, run.keyboard, prompt, std::string(), kSearchTextLength, FieldKind::kText);
  // Returning here leaves text, matcher and direction untouched, so Esc does not disturb what n
  // and N repeat.
  if (!typed || (typed->empty() && run.search.text.empty())) return false;
  if (!typed->empty()) {
    run.search.text = *typed;
    // Set together with the text: a true result guarantees a matcher, which callers dereference
    // unchecked.
    run.search.matcher.emplace(*typed);
  }
  run.search.direction = direction;
  return true;
}

std::optional<TypedNumber> AskPostNumber(Run& run, std::uint8_t digit) {
  const std::optional<std::string> typed =
      ReadBarField(run.platform.console, run.keyboard, screen_texts::kGoToPrompt,
                   std::string(1, static_cast<char>(digit)), kNumberLength, FieldKind::kDigits);
  if (!typed || typed->empty()) return std::nullopt;
  TypedNumber number{*typed, 0};
  // Nine digits at most, so 999999999 is the largest value and cannot overflow the 64-bit number.
  std::from_chars(typed->data(), typed->data() + typed->size(), number.number);
  return number;
}

std::string NotFoundMessage(const Run& run) { return NotFoundMessage(run.search.text); }

std::string NotFoundMessage(std::string_view text) {
  std::string message(screen_texts::kNotFound);
  message += text;
  return message;
}

std::string NoSuchPostMessage(const TypedNumber& number) {
  std::string message(screen_texts::kNoSuchPostBefore);
  // The typed string, not the value, keeps leading zeros: 007 is shown as 007.
  message += number.typed;
  message += screen_texts::kNoSuchPostAfter;
  return message;
}

void MessageUntilNextKey(Run& run, std::string_view message, bool bell) {
  if (bell) {
    ShowBarMessage(run.platform.console, message);
  } else {
    ShowBarNote(run.platform.console, message);
  }
  run.pending_key = ReadKey(run.keyboard);
}

}  // namespace travik
