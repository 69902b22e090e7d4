#include "platform/terminal/curses_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "platform/text/cp437.h"
#include "platform/machine/keyboard.h"

namespace travik {
namespace {

constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;

// The scan code of a curses key, or 0 when the PC has none for it. The
// keypad's corner keys and the Find/Select pair stand for Home, End, PgUp
// and PgDn, as some terminals send them that way.
std::uint8_t ScanCodeOf(std::uint32_t key) {
  if (key >= static_cast<std::uint32_t>(KEY_F(1)) && key <= static_cast<std::uint32_t>(KEY_F(10))) {
    return static_cast<std::uint8_t>(kF1 + (key - KEY_F(1)));
  }
  switch (key) {
    case KEY_F(11): return kF11;
    case KEY_F(12): return kF12;
    // With Shift, as a PC gives these keys: the keys themselves.
    case KEY_UP: case KEY_SR: return kUp;
    case KEY_DOWN: case KEY_SF: return kDown;
    case KEY_LEFT: case KEY_SLEFT: return kLeft;
    case KEY_RIGHT: case KEY_SRIGHT: return kRight;
    case KEY_PPAGE: case KEY_A3: case KEY_SPREVIOUS: return kPgUp;
    case KEY_NPAGE: case KEY_C3: case KEY_SNEXT: return kPgDn;
    case KEY_HOME: case KEY_FIND: case KEY_A1: case KEY_SHOME: return kHome;
    case KEY_END: case KEY_SELECT: case KEY_C1: case KEY_SEND: return kEnd;
    case KEY_IC: case KEY_SIC: return kIns;
    case KEY_DC: case KEY_SDC: return kDel;
    default: return 0;
  }
}

}  // namespace

std::string PcKeyBytes(bool is_key_code, std::uint32_t value) {
  if (is_key_code) {
    if (value == KEY_ENTER) return "\r";
    if (value == KEY_BACKSPACE) return "\b";
    const std::uint8_t scan = ScanCodeOf(value);
    return scan == 0 ? std::string() : ExtendedKey(scan);
  }
  // Enter arrives as CR or, from some terminals, LF; Backspace as ^H or DEL.
  if (value == '\n' || value == '\r') return "\r";
  if (value == 0x7F || value == '\b') return "\b";
  // A lone 0 would read as the start of an extended key.
  if (value == 0) return {};
  const int byte = UnicodeToCp437(static_cast<char32_t>(value));
  if (byte < 0) return {};
  // A typed picture such as ♪ or ← has the glyph of a control byte; it must
  // not act as Enter or Esc.
  if (value >= 0x80 && (byte < 0x20 || byte == 0x7F)) return {};
  return std::string(1, static_cast<char>(byte));
}

}  // namespace travik
