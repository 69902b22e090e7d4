// A keyboard for tests: it plays a fixed script of key bytes.
#ifndef TRAVIK_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_
#define TRAVIK_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/machine/keyboard.h"

namespace travik {

/// Plays its script byte by byte, as the terminal hands on keys (an
/// extended key is 0 and its scan code; see ExtendedKey). When the script
/// runs out the run is ended as by a hang-up, so a test that asks for more
/// keys than it gave never hangs.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script = {});
  void Add(std::string_view bytes);
  std::uint8_t ReadKeyByte() override;
  std::size_t remaining() const { return queue_.size(); }
  /// Bytes read so far.
  std::size_t consumed() const { return consumed_; }

 private:
  std::deque<std::uint8_t> queue_;
  std::size_t consumed_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_SCRIPTED_KEYBOARD_H_
