// The keyboard as a queue of key bytes, the way a PC's keyboard delivers
// them: an ordinary key is one CP437 byte, an extended key is byte 0 followed
// by its scan code.
#ifndef TRAVIK_PLATFORM_MACHINE_KEYBOARD_H_
#define TRAVIK_PLATFORM_MACHINE_KEYBOARD_H_

#include <cstdint>
#include <string>

namespace travik {

/// Scan codes of the extended keys.
enum ScanCode : std::uint8_t {
  kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
  kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73,
  kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82,
  kDel = 83,
};

/// The ordinary keys that the key loops and the fields name by their byte:
/// the one spelling of each in the program.
enum KeyByte : std::uint8_t {
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEsc = 27,
};

/// The two bytes of an extended key, for building key scripts.
inline std::string ExtendedKey(std::uint8_t scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

/// Where the program reads its keys. Abstract so that tests can script them;
/// the terminal front end provides the real one.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// The next key byte, waiting for a key when none is queued. An extended
  /// key gives 0 here and leaves its scan code for the next call. Throws
  /// TerminationRequest when the run must end instead (a signal, a hang-up).
  virtual std::uint8_t ReadKeyByte() = 0;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_MACHINE_KEYBOARD_H_
