/*
 * Plays queued key bytes in the order added; more may be added between reads.
 */
#include "support/scripted_keyboard.h"

#include <csignal>

#include "platform/process/termination.h"

namespace travik {

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) { Add(script); }

void ScriptedKeyboard::Add(std::string_view bytes) {
  for (char ch : bytes) queue_.push_back(static_cast<std::uint8_t>(ch));
}

std::uint8_t ScriptedKeyboard::ReadKeyByte() {
  // Thrown before the count changes, so consumed() counts only bytes handed out.
  if (queue_.empty()) throw TerminationRequest{SIGHUP};
  const std::uint8_t byte = queue_.front();
  queue_.pop_front();
  ++consumed_;
  return byte;
}

}  // namespace travik
