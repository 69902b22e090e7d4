// The prompts and messages of finding on row 24, shared by the post view
// and the post list: the search text, the post number, and a message that
// stays until the next key.
#ifndef TRAVIK_CONTROL_FINDING_PROMPTS_H_
#define TRAVIK_CONTROL_FINDING_PROMPTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "loading/post_search.h"

namespace travik {

struct Run;

/// The most characters a search text has, as the file prompts' field;
/// marking by text in the post list takes the same.
inline constexpr std::size_t kSearchTextLength = 40;

SearchDirection Other(SearchDirection direction);

/// / and ?: the search prompt on row 24. A typed text becomes the text
/// searched for; Enter on an empty field keeps the last one. The direction
/// is remembered for n and N. False when there is nothing to search for
/// (Esc, or an empty field before any search): what row 24 showed is then
/// the caller's to draw again.
bool AskSearchText(Run& run, SearchDirection direction);

/// A post number as typed, and its value.
struct TypedNumber {
  std::string typed;
  std::int64_t number = 0;
};

/// A digit: the prompt "Gå till inlägg nr:" with that digit typed. None
/// after Esc or an empty field; row 24 is then the caller's to draw again.
std::optional<TypedNumber> AskPostNumber(Run& run, std::uint8_t digit);

/// "Hittades inte:" and the last searched text, or a text of its own.
std::string NotFoundMessage(const Run& run);
std::string NotFoundMessage(std::string_view text);
/// "Inlägg nr N finns inte bland de inlästa!", with N as typed.
std::string NoSuchPostMessage(const TypedNumber& number);

/// Shows a message on row 24 (with the bell for a failure, without for a
/// note) and reads the next key, which is kept in run.pending_key to act
/// as usual once the caller has drawn the row again.
void MessageUntilNextKey(Run& run, std::string_view message, bool bell = true);

}  // namespace travik

#endif  // TRAVIK_CONTROL_FINDING_PROMPTS_H_
