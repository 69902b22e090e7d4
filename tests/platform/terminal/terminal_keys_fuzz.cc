// Fuzzing the translation of terminal keys into PC key bytes: whatever key
// code or character curses hands over, the program gets whole PC keys (an
// ordinary key is one byte other than 0, an extended key 0 and a scan code
// the program knows), and a typed character comes through as the byte that
// shows it, or not at all. Any fault traps.
#include <cstddef>
#include <cstdint>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "platform/text/cp437.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/key_sequences.h"
#include "platform/machine/keyboard.h"

namespace {

using namespace travik;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsScanCode(std::uint8_t scan) {
  constexpr std::uint8_t kF11 = 133, kF12 = 134;
  // The PC's codes of keys with Shift, Ctrl or Alt: F1 to F10 with each
  // (84 to 113), the arrows and the six keys above them with Ctrl or Alt,
  // and F11 and F12 with each (135 to 140).
  const bool modified = (scan >= 84 && scan <= 113) || (scan >= 115 && scan <= 119) ||
                        (scan >= 132 && scan <= 163 && scan != 142 && scan != 143 &&
                         scan != 144 && scan != 148 && scan != 149 && scan != 150 &&
                         scan != 154 && scan != 156 && scan != 158);
  return (scan >= kF1 && scan <= kF10) || scan == kF11 || scan == kF12 || scan == kHome ||
         scan == kUp || scan == kPgUp || scan == kLeft || scan == kRight || scan == kEnd ||
         scan == kDown || scan == kPgDn || scan == kIns || scan == kDel || modified;
}

// The bytes of keys read back as whole keys: every 0 followed by a scan
// code the PC has.
void CheckWholeKeys(const std::string& stream) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == 0) {
      Check(i + 1 < stream.size() && IsScanCode(static_cast<std::uint8_t>(stream[i + 1])));
      ++i;
    }
  }
}

void CheckKey(bool is_key_code, std::uint32_t value, const std::string& bytes) {
  Check(bytes.size() <= 2);
  if (bytes.size() == 2) {
    Check(is_key_code);
    Check(bytes[0] == 0 && IsScanCode(static_cast<std::uint8_t>(bytes[1])));
    return;
  }
  if (bytes.empty()) {
    // A character code page 437 shows with a byte of its upper half is
    // never dropped.
    Check(is_key_code || value < 0x80 || UnicodeToCp437(static_cast<char32_t>(value)) < 0x80);
    if (!is_key_code && value < 0x80) Check(value == 0);
    return;
  }
  const auto byte = static_cast<std::uint8_t>(bytes[0]);
  // A lone 0 would read as the start of an extended key.
  Check(byte != 0);
  if (is_key_code) {
    Check((value == KEY_ENTER && byte == '\r') || (value == KEY_BACKSPACE && byte == '\b'));
  } else if (value == '\n') {
    Check(byte == '\r');
  } else if (value == 0x7F) {
    Check(byte == '\b');
  } else if (value < 0x80) {
    Check(byte == value);
  } else {
    // Typed as a picture, a control byte must not act as Enter or Esc.
    Check(byte >= 0x80 && kCp437Glyphs[byte] == value);
  }
}

}  // namespace

// Every five bytes are one key: a flag byte and a 32-bit value. With bit 0
// of the flag it is a curses key code, folded into the range of key codes
// unless bit 1 is set too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string stream;
  // The same keys through the sequence reader, which puts together what
  // curses hands over a byte at a time; a flag's bit 2 ends the input
  // there, as when curses has nothing more for now.
  KeySequenceReader sequences;
  std::string read;
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    const bool is_key_code = (data[i] & 1) != 0;
    std::uint32_t value = static_cast<std::uint32_t>(data[i + 1]) |
                          static_cast<std::uint32_t>(data[i + 2]) << 8 |
                          static_cast<std::uint32_t>(data[i + 3]) << 16 |
                          static_cast<std::uint32_t>(data[i + 4]) << 24;
    if (is_key_code && (data[i] & 2) == 0) value = KEY_MIN + value % (KEY_MAX - KEY_MIN + 1);
    const std::string bytes = PcKeyBytes(is_key_code, value);
    CheckKey(is_key_code, value, bytes);
    stream += bytes;
    // Bit 3 gives a key code one of curses' names, some of them of keys
    // with modifiers (curses' keyname is not linked here).
    static constexpr const char* kNames[] = {"kUP5", "kDN3", "kLFT2", "kRIT8", "kHOM6", "kEND7",
                                             "kPRV4", "kNXT5", "kIC3", "kDC9", "kUP", "kDN1",
                                             "KEY_F(13)", ""};
    const char* name = is_key_code && (data[i] & 8) != 0
                           ? kNames[value % (sizeof kNames / sizeof kNames[0])]
                           : nullptr;
    sequences.Take(is_key_code, value, name, &read);
    if ((data[i] & 4) != 0) sequences.EndOfInput(&read);
  }
  sequences.EndOfInput(&read);
  // The bytes of all the keys read back as the same whole keys.
  CheckWholeKeys(stream);
  CheckWholeKeys(read);
  return 0;
}
