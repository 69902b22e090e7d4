#include "platform/terminal/key_sequences.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <gtest/gtest.h>

#include "platform/terminal/curses_keys.h"

namespace travik {
namespace {

std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Feeds the characters of text as curses hands them over when it does not
// know a sequence, each run between two '|' in one go (curses has nothing
// more after a run), and returns the PC key bytes.
std::string Read(std::string_view text) {
  KeySequenceReader reader;
  std::string out;
  for (char c : text) {
    if (c == '|') {
      reader.EndOfInput(&out);
    } else {
      reader.Take(false, static_cast<unsigned char>(c), nullptr, &out);
    }
  }
  reader.EndOfInput(&out);
  return out;
}

// The scan codes are the PC keyboard's: Ctrl-Up 141, Alt-Right 157,
// Shift-F10 93, Ctrl-PgDn 118, Ctrl-PgUp 132, Alt-Del 163, Ctrl-F1 94.
TEST(KeySequenceReader, SequencesCursesDoesNotKnowBecomeOnePcKeyOrNothing) {
  struct Case {
    std::string typed;
    std::string keys;
  } cases[] = {
      {"\x1b[1;5A", Extended(141)},            // Ctrl-Up, xterm
      {"\x1b[1;2A", Extended(72)},             // Shift-Up is Up, as on a PC
      {"\x1b[1;3C", Extended(157)},            // Alt-Right
      {"\x1b[1;7D", Extended(115)},            // Ctrl-Alt-Left: Ctrl counts
      {"\x1b[21;2~", Extended(93)},            // Shift-F10
      {"\x1b[6;5~", Extended(118)},            // Ctrl-PgDn
      {"\x1b[5^", Extended(132)},              // Ctrl-PgUp, rxvt
      {"\x1b[3;3~", Extended(163)},            // Alt-Delete
      {"\x1b[1;5P", Extended(94)},             // Ctrl-F1
      {"\x1bOa", Extended(141)},               // Ctrl-Up, rxvt
      {"\x1b[[A", Extended(59)},               // F1, Linux console
      {"\x1b[B", Extended(80)},                // Down
      {"\x1bOM", "\r"},                        // keypad Enter
      {"\x1bOx", Extended(72)},                // keypad 8: Up, as without NumLock
      {"\x1bOp", Extended(82)},                // keypad 0: Ins
      {"\x1bOu", ""},                          // keypad 5: nothing
      {"\x1bOk", "+"},                         // keypad +
      {"\x1b[b", Extended(80)},                // Shift-Down, rxvt: Down
      {"\x1b[25~", ""},                        // F13: no PC key
      {"\x1b[?1;2c", ""},                      // a terminal's report, no key
      {"\x1b[1;5Ax", Extended(141) + "x"},     // a key right after one
      {"\x1b", "\x1b"},                        // Esc alone
      {"\x1b\x1b", "\x1b\x1b"},                // Esc twice
      {"\x1bx", "\x1bx"},                      // Esc typed ahead of a key
      {"\x1b|[A", "\x1b[A"},                   // Esc, then [A later: keys
      {"\x1b[1;5|x", "x"},                     // a sequence cut short is dropped
      {"\x1b[1;5\x01x", "\x01x"},              // and one broken by another key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.keys, Read(c.typed)) << testing::PrintToString(c.typed);
  }
}

TEST(KeySequenceReader, KeysCursesKnowPassAsTheirPcKeys) {
  KeySequenceReader reader;
  std::string out;
  reader.Take(false, 0x1b, nullptr, &out);
  reader.Take(true, KEY_UP, "kcuu1", &out);  // Esc, then a whole key
  reader.Take(true, 600, "kUP5", &out);      // a modified key curses knows by name
  reader.Take(true, 601, "kDC3", &out);
  reader.Take(true, 602, "kRIT2", &out);
  reader.Take(true, KEY_SR, "kri", &out);       // Shift-Up: Up
  reader.Take(true, KEY_SNEXT, "kNXT", &out);   // Shift-PgDn: PgDn
  reader.Take(true, 603, "kpADD", &out);        // the keypad's +
  reader.Take(true, KEY_F(22), "kf22", &out);   // F22: what it stands for differs
  reader.Take(false, 0xE5, nullptr, &out);      // å
  reader.EndOfInput(&out);
  EXPECT_EQ("\x1b" + Extended(72) + Extended(141) + Extended(163) + Extended(77) + Extended(72) +
                Extended(81) + "+" + "\x86",
            out);
}

}  // namespace
}  // namespace travik
