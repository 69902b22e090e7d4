// The translation of a key as curses reports it into the key bytes a PC
// keyboard would have given for it. Needs the curses headers for the key
// codes, not the curses library.
#ifndef TRAVIK_PLATFORM_TERMINAL_CURSES_KEYS_H_
#define TRAVIK_PLATFORM_TERMINAL_CURSES_KEYS_H_

#include <cstdint>
#include <string>

namespace travik {

/// The PC key bytes for one key from curses: a curses key code (KEY_F(1),
/// KEY_UP ...) when is_key_code, else a typed character's code point.
/// An ordinary key gives its CP437 byte, an extended key 0 and its scan
/// code (keys with Shift as the keys themselves, as on a PC); Enter gives
/// 13, Backspace and DEL 8. A character code page 437
/// lacks, a picture character whose glyph is that of a control byte (♪,
/// ←), byte 0 itself and a key the PC has no code for give nothing.
std::string PcKeyBytes(bool is_key_code, std::uint32_t value);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_CURSES_KEYS_H_
