// One key as the program's key loops take it.
#ifndef TRAVIK_SCREEN_KEY_H_
#define TRAVIK_SCREEN_KEY_H_

#include <cstdint>

#include "platform/machine/keyboard.h"

namespace travik {

/// An ordinary key's byte, or an extended key: byte 0 and its scan code.
struct Key {
  std::uint8_t byte = 0;
  std::uint8_t scan = 0;
  /// The byte is the scan code of an extended key whose 0 a one-byte wait
  /// (a press-any-key wait, the printer's pause) took: the key loops ignore
  /// it, whatever character it happens to be.
  bool stray = false;

  bool extended() const { return byte == 0 && !stray; }
  /// True for the extended key with this scan code.
  bool Is(std::uint8_t scan_code) const { return extended() && scan == scan_code; }
  /// True for this ordinary key.
  bool IsByte(std::uint8_t b) const { return byte == b && b != 0 && !stray; }
};

/// A keyboard that hands on the bytes of another and knows which of them
/// is the scan code of an extended key, so that a key loop can tell a scan
/// code left pending by a one-byte wait from a typed character.
class TrackingKeyboard final : public Keyboard {
 public:
  explicit TrackingKeyboard(Keyboard& inner) : inner_(inner) {}
  std::uint8_t ReadKeyByte() override {
    const std::uint8_t byte = inner_.ReadKeyByte();
    last_was_scan_code_ = after_zero_;
    after_zero_ = byte == 0 && !last_was_scan_code_;
    return byte;
  }
  /// True when the byte read last followed a 0.
  bool last_was_scan_code() const { return last_was_scan_code_; }

 private:
  Keyboard& inner_;
  bool after_zero_ = false;
  bool last_was_scan_code_ = false;
};

/// Reads one key: one byte, and after a 0 the scan code that follows it.
inline Key ReadKey(Keyboard& keyboard) {
  Key key;
  key.byte = keyboard.ReadKeyByte();
  if (key.byte == 0) key.scan = keyboard.ReadKeyByte();
  return key;
}

/// The same, telling a scan code left pending by a one-byte wait.
inline Key ReadKey(TrackingKeyboard& keyboard) {
  Key key;
  key.byte = keyboard.ReadKeyByte();
  if (keyboard.last_was_scan_code()) {
    key.stray = true;
  } else if (key.byte == 0) {
    key.scan = keyboard.ReadKeyByte();
  }
  return key;
}

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_H_
