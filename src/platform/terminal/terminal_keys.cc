/*
 * Fills gaps in the key table curses has for the terminal: it walks a fixed table of escape
 * sequences and binds those that curses does not know yet, so that get_wch can report them as one
 * key code instead of separate bytes.
 */
#include "platform/terminal/terminal_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace travik {
namespace {

struct KeySequence {
  const char* text;
  int key;
};

// What xterm, the Linux console, rxvt, screen and tmux send in their
// various modes.
constexpr KeySequence kCommonSequences[] = {
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033OP", KEY_F(1)},  {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},  {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)}, {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)}, {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
    {"\033[24~", KEY_F(12)},
};

}  // namespace

void TeachCommonKeySequences() {
  for (const KeySequence& sequence : kCommonSequences) {
    // key_defined gives 0 only for an unbound sequence. One already bound keeps its key, and one
    // that is the beginning of a longer bound sequence gives -1 and is left alone too.
    if (key_defined(sequence.text) == 0) define_key(sequence.text, sequence.key);
  }
}

}  // namespace travik
