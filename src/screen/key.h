// One key as the program's key loops take it.
#ifndef TRAVIK_SCREEN_KEY_H_
#define TRAVIK_SCREEN_KEY_H_

#include <cstdint>

#include "platform/keyboard.h"

namespace travik {

/// An ordinary key's byte, or an extended key: byte 0 and its scan code.
struct Key {
  std::uint8_t byte = 0;
  std::uint8_t scan = 0;

  bool extended() const { return byte == 0; }
  /// True for the extended key with this scan code.
  bool Is(std::uint8_t scan_code) const { return byte == 0 && scan == scan_code; }
};

/// Reads one key: one byte, and after a 0 the scan code that follows it.
inline Key ReadKey(Keyboard& keyboard) {
  Key key;
  key.byte = keyboard.ReadKeyByte();
  if (key.byte == 0) key.scan = keyboard.ReadKeyByte();
  return key;
}

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_H_
