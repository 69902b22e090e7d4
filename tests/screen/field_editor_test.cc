#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/machine/keyboard.h"
#include "support/headless.h"

namespace travik {
namespace {

constexpr FieldRules kName{FieldKind::kName, 40, ExtendedKeys::kTypeScanCode};
constexpr FieldRules kText{FieldKind::kText, 5, ExtendedKeys::kIgnored};
constexpr FieldRules kDigits{FieldKind::kDigits, 9, ExtendedKeys::kIgnored};

// The prompts differ only in these rules: the same keys in each field.
TEST(EditField, WhatEachKindOfFieldTakes) {
  struct Case {
    const char* what;
    FieldRules rules;
    std::string initial;
    std::string keys;
    std::optional<std::string> result;
    std::string row;  // row 1 afterwards, as UTF-8
  };
  const std::string up = ExtendedKey(kUp);
  const std::string f1 = ExtendedKey(kF1);
  const Case cases[] = {
      {"a name has no space and types a key's scan code", kName, "", "a b" + up + "\r", "abH", "abH"},
      {"F1 cancels a name like Esc", kName, "", "ab" + f1, std::nullopt, "ab"},
      {"text takes the space and ignores extended keys", kText, "", "a b" + up + f1 + "\r", "a b",
       "a b"},
      {"text refuses the byte after its length", kText, "", "abcdefg\r", "abcde", "abcde"},
      {"digits only", kDigits, "", "1a2 3\r", "123", "123"},
      {"the initial text is shown and edited", kDigits, "7", "\b\b4\r", "4", "4"},
      {"Esc cancels every field", kDigits, "7", "8\x1B", std::nullopt, "78"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine m({}, c.keys);
    TrackingKeyboard keyboard(m.keyboard);
    EXPECT_EQ(c.result, EditField(m.console, keyboard, c.rules, c.initial));
    EXPECT_EQ(c.row, m.Row(1));
    EXPECT_EQ(0u, m.keyboard.remaining());
  }
}

// A one-byte wait (a press-any-key) takes the 0 of an extended key; the
// scan code left pending is a typed byte in a name and nothing elsewhere.
TEST(EditField, AScanCodeLeftPendingByAOneByteWait) {
  for (const FieldRules& rules : {kName, kText}) {
    HeadlessMachine m({}, ExtendedKey(kF1) + "x\r");
    TrackingKeyboard keyboard(m.keyboard);
    keyboard.ReadKeyByte();
    const std::string expected = rules.extended_keys == ExtendedKeys::kTypeScanCode ? ";x" : "x";
    EXPECT_EQ(expected, EditField(m.console, keyboard, rules));
  }
}

}  // namespace
}  // namespace travik
