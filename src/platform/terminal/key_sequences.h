// Key sequences that curses hands over as Esc and the bytes after it, and
// the PC key codes of keys pressed with Shift, Ctrl or Alt.
#ifndef TRAVIK_PLATFORM_TERMINAL_KEY_SEQUENCES_H_
#define TRAVIK_PLATFORM_TERMINAL_KEY_SEQUENCES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace travik {

/// The keys that a terminal sends with modifiers, in the order of their
/// PC codes' tables: the arrows, the six keys above them, F1 to F12.
enum class BaseKey {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};

/// The PC key bytes (0 and a scan code) of a base key pressed with the
/// modifiers that a terminal's parameter names: 1 none, then 1 + the sum
/// of 1 Shift, 2 Alt, 4 Ctrl, 8 Meta (as Alt). Ctrl outweighs Alt, and Alt
/// Shift; Shift with an arrow or one of the six keys gives the key itself,
/// as on a PC.
std::string PcModifiedKeyBytes(BaseKey key, int modifier);

/// The PC key bytes of a modified key that curses knows by its terminfo
/// name ("kUP5" for Ctrl-Up, "kDC3" for Alt-Delete), or of a keypad key it
/// knows by name ("kpADD"); none for other names.
std::string PcKeyBytesOfKeyName(std::string_view name);

/// Puts together, in the order they come, the keys curses hands over one
/// at a time. A sequence the terminal type does not list (a key with Shift,
/// Ctrl or Alt, the keypad in application mode, which gives the keys of a
/// PC's keypad without NumLock) comes as Esc with the sequence's bytes
/// right after it; taken together, it becomes the PC key it stands for, or
/// nothing: never Esc and then characters. An Esc with
/// anything but '[' or 'O' after it (Esc typed ahead of a key, or Alt with
/// a letter) stays Esc and that key.
class KeySequenceReader {
 public:
  /// Takes one key from curses: a key code when is_key_code, else a
  /// character; name is curses' name for a key code (null for others).
  /// Appends the PC key bytes that are complete to out.
  void Take(bool is_key_code, std::uint32_t value, const char* name, std::string* out);
  /// Curses has nothing more for now: an Esc that waits is a key of its
  /// own, and a sequence cut short is dropped.
  void EndOfInput(std::string* out);

 private:
  enum class State { kIdle, kEscape, kCsi, kSs3 };
  // The bytes of the sequence between its introducer and its final byte.
  static constexpr std::size_t kMostParameters = 16;

  void Finish(char final_byte, std::string* out);

  State state_ = State::kIdle;
  std::string parameters_;
  bool too_long_ = false;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_KEY_SEQUENCES_H_
