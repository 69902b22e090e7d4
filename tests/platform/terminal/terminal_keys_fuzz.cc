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
#include "platform/machine/keyboard.h"

namespace {

using namespace travik;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsScanCode(std::uint8_t scan) {
  constexpr std::uint8_t kF11 = 133, kF12 = 134;
  return (scan >= kF1 && scan <= kF10) || scan == kF11 || scan == kF12 || scan == kHome ||
         scan == kUp || scan == kPgUp || scan == kLeft || scan == kRight || scan == kEnd ||
         scan == kDown || scan == kPgDn || scan == kIns || scan == kDel;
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
  }
  // The bytes of all the keys read back as the same whole keys.
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] == 0) {
      Check(i + 1 < stream.size() && IsScanCode(static_cast<std::uint8_t>(stream[i + 1])));
      ++i;
    }
  }
  return 0;
}
