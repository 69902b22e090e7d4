/*
 * Holds one constant table of keys for each place and answers questions from them in both
 * directions. CommandOf goes from a key to its command, for the key loops; BindingFor goes from a
 * command to its row, for texts that name the key. Both walk the rows in order and stop at the
 * first that fits, so the order of rows decides when a key or a command occurs twice. The tables
 * last as long as the program, so the spans and row pointers handed out stay valid. KeyName and
 * LetterName turn a row's key and letter into text.
 */
#include "screen/key_bindings.h"

#include <array>

namespace travik {

namespace {

using K = BoundKey;

// The rows of a post, shared by the post at rest and the page wait. The
// keys of a post work alike in both, but for Down and PgDn, which only
// the page wait knows (lines remain below the text area only there), and
// Space, which is PgDn in the page wait and Right at rest.
constexpr Binding kNextPostRow{K::Extended(kRight), 0, Command::kNextPost, "nästa inlägg"};
// Only the table for a post at rest may use this row. In the page wait it would stand before
// kPageDownRow and take Space from it, skipping the rest of the post.
constexpr Binding kNextPostOrSpaceRow{K::Extended(kRight), ' ', Command::kNextPost,
                                      "nästa inlägg"};
constexpr Binding kPreviousPostRow{K::Extended(kLeft), 0, Command::kPreviousPost,
                                   "föregående inlägg"};
constexpr Binding kLineDownRow{K::Extended(kDown), 'j', Command::kLineDown, "en rad framåt"};
constexpr Binding kLineUpRow{K::Extended(kUp), 'k', Command::kLineUp,
                             "en rad bakåt (när inlägget inte fick plats på en sida)"};
constexpr Binding kPageDownRow{K::Extended(kPgDn), ' ', Command::kPageDown, "nästa sida"};
constexpr Binding kPageUpRow{K::Extended(kPgUp), 'b', Command::kPageUp,
                             "tillbaka till inläggets första sida"};
constexpr Binding kFirstPostRow{K::Extended(kHome), 'g', Command::kFirstPost,
                                "första inlägget i minnet"};
// Letters are compared as exact bytes, so g and G can carry different commands.
constexpr Binding kLastPostRow{K::Extended(kEnd), 'G', Command::kLastPost,
                               "sista inlägget i minnet"};
// A key that is itself a typed character stands in the key field, and its letter stays 0.
constexpr Binding kSearchForwardRow{
    K::Byte('/'), 0, Command::kSearchForward,
    "sök framåt (ingen skillnad på små och stora bokstäver, även å, ä och ö)"};
constexpr Binding kSearchBackwardRow{K::Byte('?'), 0, Command::kSearchBackward, "sök bakåt"};
constexpr Binding kNextHitRow{K::Byte('n'), 0, Command::kNextHit, "nästa träff åt samma håll"};
constexpr Binding kOtherHitRow{K::Byte('N'), 0, Command::kOtherHit,
                               "nästa träff åt andra hållet"};
// One row covers nine keys. CommandOf returns only the command, so the digit typed has to be taken
// from the key itself. 0 is outside the run and gives no command.
constexpr Binding kGoToNumberRow{K::Bytes('1', '9'), 0, Command::kGoToNumber,
                                 "gå till inlägget med det inskrivna numret"};
// The bars find this row through BindingFor and show its key or its letter. Another key here
// changes their text, and a name of another length shifts everything after it in the line.
constexpr Binding kCopyRow{K::Extended(kF10), 's', Command::kCopy,
                           "kopiera inlägget till dotterfilen (eller skriv ut det), sedan "
                           "nästa inlägg"};
constexpr Binding kHardcopyRow{K::Extended(kF8), 'p', Command::kHardcopy,
                               "hardcopy av inlägget på printern (när dotterfilen är en fil)"};
constexpr Binding kSummaryRow{K::Extended(kF1), 'q', Command::kSummary,
                              "sammanfattning, med antalet markerade inlägg som inte har "
                              "kopierats"};
constexpr Binding kListRow{K::Byte('l'), 0, Command::kPostList, "inläggslistan"};
// Placed after kListRow wherever both are used, so BindingFor gives the row with the small l.
constexpr Binding kListCapitalRow{K::Byte('L'), 0, Command::kPostList, "inläggslistan"};

// Down, j and PgDn match no row here, so CommandOf returns nothing for them.
constexpr std::array kPostAtRest = {
    kNextPostOrSpaceRow, kPreviousPostRow, kLineUpRow,         kPageUpRow,
    kFirstPostRow,       kLastPostRow,     kSearchForwardRow,  kSearchBackwardRow,
    kNextHitRow,         kOtherHitRow,     kGoToNumberRow,     kCopyRow,
    kHardcopyRow,        kSummaryRow,      kListRow,           kListCapitalRow,
};

// Space reaches kPageDownRow through its letter, since kNextPostRow has none.
constexpr std::array kPageWait = {
    kNextPostRow,      kPreviousPostRow,  kLineDownRow,       kLineUpRow,
    kPageDownRow,      kPageUpRow,        kFirstPostRow,      kLastPostRow,
    kSearchForwardRow, kSearchBackwardRow, kNextHitRow,       kOtherHitRow,
    kGoToNumberRow,    kCopyRow,          kHardcopyRow,       kSummaryRow,
    kListRow,          kListCapitalRow,
};

// The post list. New keys of the list go in as rows here; its key loop
// (control/post_list_keys.cc) carries out their commands.
constexpr std::array kPostList = {
    Binding{K::Extended(kDown), 'j', Command::kLineDown, "markören en rad ner"},
    Binding{K::Extended(kUp), 'k', Command::kLineUp, "markören en rad upp"},
    Binding{K::Extended(kPgDn), 0, Command::kPageDown, "22 rader ner"},
    Binding{K::Extended(kPgUp), 0, Command::kPageUp, "22 rader upp"},
    Binding{K::Extended(kHome), 'g', Command::kFirstPost, "första inlägget i minnet"},
    Binding{K::Extended(kEnd), 'G', Command::kLastPost, "sista inlägget i minnet"},
    Binding{K::Byte(kEnter), 0, Command::kShowPost, "visa inlägget under markören"},
    Binding{K::Extended(kRight), 0, Command::kShowPost, "visa inlägget under markören"},
    Binding{K::Byte(kEsc), 0, Command::kBack, "tillbaka till inlägget som visades"},
    Binding{K::Byte('l'), 0, Command::kBack, "tillbaka till inlägget som visades"},
    Binding{K::Byte('L'), 0, Command::kBack, "tillbaka till inlägget som visades"},
    Binding{K::Byte(' '), 0, Command::kToggleMark,
            "markera inlägget (eller avmarkera det), sedan nästa rad"},
    Binding{K::Byte('T'), 0, Command::kMarkByText,
            "markera alla inlägg med en rad som innehåller en text"},
    Binding{K::Byte('U'), 0, Command::kUnmarkAll, "ta bort alla markeringar"},
    Binding{K::Byte('&'), 0, Command::kFilter,
            "visa bara inläggen med en rad som innehåller en text (tomt fält: alla inlägg "
            "igen)"},
    Binding{K::Byte(kTab), 0, Command::kSwitchTextColumn,
            "ärenderaden (första raden med text efter den första) i stället för första "
            "raden; Tab igen: tillbaka"},
    Binding{K::Extended(kF10), 's', Command::kCopy,
            "kopiera de markerade inläggen i listans ordning (utan markering: inlägget "
            "under markören, sedan nästa rad)"},
    Binding{K::Byte('/'), 0, Command::kSearchForward,
            "sök framåt: markören till nästa inlägg med texten"},
    Binding{K::Byte('?'), 0, Command::kSearchBackward,
            "sök bakåt: markören till föregående inlägg med texten"},
    Binding{K::Byte('n'), 0, Command::kNextHit, "nästa träff åt samma håll"},
    Binding{K::Byte('N'), 0, Command::kOtherHit, "nästa träff åt andra hållet"},
    Binding{K::Bytes('1', '9'), 0, Command::kGoToNumber,
            "markören till inlägget med det inskrivna numret"},
    Binding{K::Extended(kF8), 'p', Command::kHardcopy, "hardcopy av inlägget under markören"},
    Binding{K::Extended(kF1), 'q', Command::kSummary,
            "sammanfattning (Vänster tillbaka till listan)"},
};

// The end-of-batch menu. l reaches the list from here too, where the
// marked posts that hold the batch are copied or unmarked before F5.
constexpr std::array kBatchEndMenu = {
    Binding{K::Extended(kLeft), 0, Command::kBack, "tillbaka till inlägget"},
    Binding{K::Extended(kF1), 'q', Command::kSummary, "sammanfattning"},
    Binding{K::Extended(kF5), 'f', Command::kLoadNext,
            "läs in nästa del av moderfilen (när inga inlägg är markerade)"},
    kListRow,
    kListCapitalRow,
};

// The summary: q ends the run as Enter does, so that q q quits from a post.
constexpr std::array kSummary = {
    Binding{K::Extended(kLeft), 0, Command::kBack, "tillbaka till inlägget eller listan"},
    Binding{K::Byte(kEnter), 'q', Command::kEndRun,
            "avsluta programmet (så avslutar q q från ett inlägg)"},
};

// Never true for byte 0: such a key is either extended or stray, and both are turned away.
bool IsOrdinary(const Key& key, std::uint8_t byte) {
  return !key.extended() && !key.stray && key.byte == byte;
}

}  // namespace

// A scan code decides alone; otherwise the byte must lie in the run, both ends included, so '1' to
// '9' takes '5' but not '0'. A default BoundKey matches nothing, because an ordinary key never has
// byte 0.
bool BoundKey::Matches(const Key& key) const {
  if (scan != 0) return key.Is(scan);
  return !key.extended() && !key.stray && key.byte >= first_byte && key.byte <= last_byte;
}

// The switch has no default, so a compiler can warn when a new place lacks its table.
std::span<const Binding> BindingsOf(KeyPlace place) {
  switch (place) {
    case KeyPlace::kPostAtRest:
      return kPostAtRest;
    case KeyPlace::kPageWait:
      return kPageWait;
    case KeyPlace::kPostList:
      return kPostList;
    case KeyPlace::kBatchEndMenu:
      return kBatchEndMenu;
    case KeyPlace::kSummary:
      return kSummary;
  }
  // Reached only by a value that is none of the enumerators. The empty span makes CommandOf return
  // nothing and BindingFor a null pointer.
  return {};
}

// Tries a row's key and then its letter before going to the next row, so an earlier row's letter
// wins over a later row's key. In the post list, s passes the rows above and stops at the F10 row
// by its letter, giving kCopy.
std::optional<Command> CommandOf(KeyPlace place, const Key& key) {
  for (const Binding& binding : BindingsOf(place)) {
    if (binding.key.Matches(key)) return binding.command;
    // A letter of 0 means that the row has none.
    if (binding.letter != 0 && IsOrdinary(key, binding.letter)) return binding.command;
  }
  return std::nullopt;
}

// Returns null when the place does not bind the command, so callers must check. In the post list
// kShowPost stands on both Enter and Right, and the Enter row is the one returned.
const Binding* BindingFor(KeyPlace place, Command command) {
  for (const Binding& binding : BindingsOf(place)) {
    if (binding.command == command) return &binding;
  }
  return nullptr;
}

// The scan code is looked at first, because an extended key's byte fields are 0 and would name
// nothing.
std::string KeyName(const BoundKey& key) {
  switch (key.scan) {
    case 0:
      break;
    case kRight:
      return "Höger";
    case kLeft:
      return "Vänster";
    case kDown:
      return "Ner";
    case kUp:
      return "Upp";
    case kPgDn:
      return "PgDn";
    case kPgUp:
      return "PgUp";
    case kHome:
      return "Home";
    case kEnd:
      return "End";
    default:
      // Works because the scan codes of F1 to F10 follow one another: kF10 lies nine past kF1, and
      // 9 + 1 gives F10.
      if (key.IsFunctionKey()) return "F" + std::to_string(key.scan - kF1 + 1);
      return "scan " + std::to_string(key.scan);
  }
  // The run '1' to '9' becomes 1-9.
  if (key.first_byte != key.last_byte) {
    return LetterName(key.first_byte) + "-" + LetterName(key.last_byte);
  }
  // These keys send control characters, which would not be readable if printed as they are.
  switch (key.first_byte) {
    case kEnter:
      return "Enter";
    case kEsc:
      return "Esc";
    case kTab:
      return "Tab";
    default:
      return LetterName(key.first_byte);
  }
}

// Space gets a word, as a bare blank could not be seen in a list. Other bytes are passed through
// unchanged, so the result is valid UTF-8 only for ASCII.
std::string LetterName(std::uint8_t letter) {
  if (letter == ' ') return "Mellanslag";
  return std::string(1, static_cast<char>(letter));
}

}  // namespace travik
