/*
 * Checks the byte order of an extended key after a plain one, and the end of a script.
 */
#include "support/scripted_keyboard.h"

#include <gtest/gtest.h>

#include "platform/process/termination.h"

namespace travik {
namespace {

TEST(ScriptedKeyboardTest, ExtendedKeyGivesZeroThenItsScanCode) {
  ScriptedKeyboard keyboard("a" + ExtendedKey(kF10));
  EXPECT_EQ('a', keyboard.ReadKeyByte());
  EXPECT_EQ(0, keyboard.ReadKeyByte());
  EXPECT_EQ(68, keyboard.ReadKeyByte());
  EXPECT_EQ(0u, keyboard.remaining());
}

TEST(ScriptedKeyboardTest, RunningOutEndsTheRunLikeAHangUp) {
  // The default script is empty, so the very first read throws.
  ScriptedKeyboard keyboard;
  EXPECT_THROW(keyboard.ReadKeyByte(), TerminationRequest);
}

}  // namespace
}  // namespace travik
