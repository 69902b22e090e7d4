// The keys of every place where browsing reads keys, as data: one table a
// place. The key loops dispatch from these tables, the bars and the menu
// take the letters they name from them, and travik --help lists them.
#ifndef TRAVIK_SCREEN_KEY_BINDINGS_H_
#define TRAVIK_SCREEN_KEY_BINDINGS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/key.h"

namespace travik {

/// The places whose key loops read their keys from a table.
enum class KeyPlace {
  kPostAtRest,    // a post drawn to its end, the status bar below it
  kPageWait,      // a post waiting for its next page, the paging bar below it
  kPostList,      // the list of the posts in memory
  kBatchEndMenu,  // the menu after the last post of a batch cut short
  kSummary,       // the summary at the end of the run
};

/// What a key does. A command does the same in every place it is bound
/// in, in that place's terms: kCopy copies the shown post, and in the list
/// the marked posts; kLineDown scrolls a post and moves the list's cursor.
enum class Command {
  kNextPost,
  kPreviousPost,
  kLineDown,
  kLineUp,
  kPageDown,
  kPageUp,  // in a post: back to its first page
  kFirstPost,
  kLastPost,
  kSearchForward,
  kSearchBackward,
  kNextHit,   // the next hit in the last search's direction
  kOtherHit,  // the next hit in the other direction
  kGoToNumber,
  kCopy,
  kHardcopy,
  kSummary,
  kPostList,
  kShowPost,  // the list: show the post under the cursor
  kBack,      // back to where the place was opened from
  kToggleMark,
  kMarkByText,
  kUnmarkAll,
  kFilter,            // the list: show only the posts that hold a text
  kSwitchTextColumn,  // the list: first lines or subjects
  kLoadNext,
  kEndRun,
};

/// A key as a table names it: an extended key by its scan code, or an
/// ordinary key by its byte, or a run of bytes (the digits 1 to 9).
struct BoundKey {
  std::uint8_t scan = 0;  // an extended key, or 0
  std::uint8_t first_byte = 0;
  std::uint8_t last_byte = 0;

  static constexpr BoundKey Extended(std::uint8_t scan_code) { return {scan_code, 0, 0}; }
  static constexpr BoundKey Byte(std::uint8_t byte) { return {0, byte, byte}; }
  static constexpr BoundKey Bytes(std::uint8_t first, std::uint8_t last) { return {0, first, last}; }

  /// True for a function key, F1 to F10.
  constexpr bool IsFunctionKey() const { return scan >= kF1 && scan <= kF10; }
  bool Matches(const Key& key) const;
  friend constexpr bool operator==(const BoundKey&, const BoundKey&) = default;
};

/// One row of a place's table: a key, the letter that does the same (0
/// for none; for terminals that keep the function keys for themselves,
/// and for the habits of pagers), what they do, and what travik --help
/// says of them (Swedish, in UTF-8 as the rest of the usage text).
struct Binding {
  BoundKey key;
  std::uint8_t letter = 0;
  Command command;
  std::string_view help;
};

/// The table of a place, in the order travik --help lists it.
std::span<const Binding> BindingsOf(KeyPlace place);

/// What a key does in a place: its own row's command, or that of the row
/// whose letter it is. None for every other key, and for a scan code left
/// pending by a one-byte wait. What is typed into a prompt never comes
/// here: there it stays text.
std::optional<Command> CommandOf(KeyPlace place, const Key& key);

/// The row of a command in a place, the first when there are several.
const Binding* BindingFor(KeyPlace place, Command command);

/// How travik --help names a key and a letter (Swedish, UTF-8): "Höger",
/// "PgDn", "F10", "Mellanslag", "Tab", "1-9", "l".
std::string KeyName(const BoundKey& key);
std::string LetterName(std::uint8_t letter);

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_BINDINGS_H_
