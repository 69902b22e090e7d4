#include "platform/machine/keyboard.h"

#include <csignal>

#include "platform/process/termination.h"

namespace travik {

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) { Add(script); }

void ScriptedKeyboard::Add(std::string_view bytes) {
  for (char ch : bytes) queue_.push_back(static_cast<std::uint8_t>(ch));
}

bool ScriptedKeyboard::KeyWaiting() { return !queue_.empty(); }

std::uint8_t ScriptedKeyboard::ReadKeyByte() {
  // A script that has run out ends the run as a hang-up would, so a test
  // that gives too few keys fails instead of waiting for ever.
  if (queue_.empty()) throw TerminationRequest{SIGHUP};
  const std::uint8_t byte = queue_.front();
  queue_.pop_front();
  ++consumed_;
  return byte;
}

}  // namespace travik
