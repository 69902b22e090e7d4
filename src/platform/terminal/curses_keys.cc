#include "platform/terminal/curses_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "platform/text/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/terminal/key_sequences.h"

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
    case KEY_UP: return kUp;
    case KEY_DOWN: return kDown;
    case KEY_LEFT: return kLeft;
    case KEY_RIGHT: return kRight;
    case KEY_PPAGE: case KEY_A3: return kPgUp;
    case KEY_NPAGE: case KEY_C3: return kPgDn;
    case KEY_HOME: case KEY_FIND: case KEY_A1: return kHome;
    case KEY_END: case KEY_SELECT: case KEY_C1: return kEnd;
    case KEY_IC: return kIns;
    case KEY_DC: return kDel;
    default: return 0;
  }
}

}  // namespace

std::string PcKeyBytes(bool is_key_code, std::uint32_t value) {
  if (is_key_code) {
    if (value == KEY_ENTER) return "\r";
    if (value == KEY_BACKSPACE) return "\b";
    // F13 and on are the function keys with modifiers, as xterm numbers
    // them: twelve each with Shift, Ctrl, Ctrl and Shift, Alt, Alt and
    // Shift.
    if (value >= static_cast<std::uint32_t>(KEY_F(13)) && value <= static_cast<std::uint32_t>(KEY_F(63))) {
      static constexpr int kModifiers[] = {2, 5, 6, 3, 4};
      const auto n = static_cast<int>(value - static_cast<std::uint32_t>(KEY_F(13)));
      return PcModifiedKeyBytes(static_cast<BaseKey>(static_cast<int>(BaseKey::kF1) + n % 12),
                                kModifiers[n / 12]);
    }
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
