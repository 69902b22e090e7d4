#include <gtest/gtest.h>

#include "control/file_selection.h"
#include "support/whole_run.h"
#include "platform/machine/keyboard.h"
#include "platform/process/termination.h"

namespace travik {
namespace {

/// Runs ReadField at (1, row) with keys; the result, "<cancelled>", or
/// "<no Enter>" when the keys ran out first (the screen then shows the
/// field as typed).
std::string Field(HeadlessMachine& m, int row = 3) {
  try {
    return ReadField(m.console, m.keyboard, 1, row, "Ange moderfil: ").value_or("<cancelled>");
  } catch (const TerminationRequest&) {
    return "<no Enter>";
  }
}

TEST(ReadField, ShowsPromptAndTypingThenBlanksTheRowOnEnter) {
  HeadlessMachine m({}, "ab");
  EXPECT_EQ("<no Enter>", Field(m));
  EXPECT_EQ("Ange moderfil:   ab", m.Row(3));
  EXPECT_EQ(20, m.console.CursorColumn());

  HeadlessMachine done({}, "abc\r");
  EXPECT_EQ("abc", Field(done));
  EXPECT_EQ("", done.Row(3));
  EXPECT_EQ(1, done.console.CursorColumn());
  EXPECT_EQ(3, done.console.CursorRow());
}

TEST(ReadField, TypedBytes) {
  struct Case {
    std::string keys;
    std::string result;
  };
  const Case cases[] = {
      {"a b\r", "ab"},                       // a space cannot be typed
      {"x\ty\x01\x7F\r", "xy\x7F"},          // control bytes are ignored, 127 is not
      {"\b\bab\bc\r", "ac"},                 // Backspace on nothing does nothing
      {"a;\r", "a;"},
      {ExtendedKey(kUp) + "\r", "H"},        // an extended key types its scan code
      {ExtendedKey(kLeft) + ExtendedKey(kRight) + ExtendedKey(kDown) + "\r", "KMP"},
      {ExtendedKey(kPgUp) + ExtendedKey(kPgDn) + ExtendedKey(kF10) + "\r", "IQD"},
      {std::string("a\0\x0F" "b\r", 5), "ab"},  // a scan code of 32 or less is ignored
      {"\x84\x94\r", "\x84\x94"},            // ä ö as typed
      {"\r", ""},
  };
  for (const Case& c : cases) {
    HeadlessMachine m({}, c.keys);
    EXPECT_EQ(c.result, Field(m));
  }
}

TEST(ReadField, CancelLeavesPromptAndTypingOnScreen) {
  for (const std::string& cancel : {std::string("\x1B"), ExtendedKey(kF1)}) {
    HeadlessMachine m({}, "abc" + cancel + "more");
    EXPECT_EQ("<cancelled>", Field(m));
    EXPECT_EQ("Ange moderfil:   abc", m.Row(3));
    EXPECT_EQ(4u, m.keyboard.remaining());
  }
}

// A cancel is no text: "###" typed and Enter is a name like any other.
TEST(ReadField, HashesTypedAreANameNotACancel) {
  HeadlessMachine typed({}, "###\r");
  EXPECT_EQ("###", Field(typed));
  EXPECT_EQ("", typed.Row(3));
}

// The field shows what it holds: a character typed when 40 are there is
// refused with the bell and not written, so the prompt row never wraps.
TEST(ReadField, FullFieldRefusesFurtherCharactersWithTheBell) {
  const std::string forty(40, 'a');
  HeadlessMachine m({}, forty + "bcd" + ExtendedKey(kUp));
  EXPECT_EQ("<no Enter>", Field(m, 5));
  EXPECT_EQ("Ange moderfil:   " + forty, m.Row(5));
  EXPECT_EQ("", m.Row(6));
  EXPECT_EQ(4, m.screen.TakeBells());
  EXPECT_EQ(58, m.console.CursorColumn());

  // Backspace, Enter and Esc work as before on a full field.
  HeadlessMachine back({}, forty + "bc\b");
  EXPECT_EQ("<no Enter>", Field(back, 5));
  EXPECT_EQ("Ange moderfil:   " + std::string(39, 'a'), back.Row(5));
  HeadlessMachine done({}, forty + "b\bz\r");
  EXPECT_EQ(std::string(39, 'a') + "z", Field(done, 5));
  EXPECT_EQ("", done.Row(5));
  HeadlessMachine cancel({}, forty + "b\x1B");
  EXPECT_EQ("<cancelled>", Field(cancel, 5));

  HeadlessMachine many({}, std::string(70, 'q'));
  EXPECT_EQ("<no Enter>", Field(many, 5));
  EXPECT_EQ("Ange moderfil:   " + std::string(40, 'q'), many.Row(5));
  EXPECT_EQ(30, many.screen.TakeBells());
}

}  // namespace
}  // namespace travik
