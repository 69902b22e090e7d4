/*
 * Checks that a scripted keyboard hands out its bytes in order, an extended key taking two reads.
 */
#include "platform/machine/keyboard.h"

#include <gtest/gtest.h>

#include "platform/process/termination.h"

namespace travik {
namespace {

TEST(ScriptedKeyboardTest, ExtendedKeyGivesZeroThenItsScanCode) {
  ScriptedKeyboard keyboard("a" + ExtendedKey(kF10));
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ('a', keyboard.ReadKeyByte());
  EXPECT_EQ(0, keyboard.ReadKeyByte());
  EXPECT_TRUE(keyboard.KeyWaiting());  // the pending scan code counts
  EXPECT_EQ(68, keyboard.ReadKeyByte());
  EXPECT_FALSE(keyboard.KeyWaiting());
}

// With no script left, a read throws TerminationRequest instead of waiting for a key.
TEST(ScriptedKeyboardTest, RunningOutEndsTheRunLikeAHangUp) {
  ScriptedKeyboard keyboard;
  EXPECT_THROW(keyboard.ReadKeyByte(), TerminationRequest);
}

}  // namespace
}  // namespace travik
