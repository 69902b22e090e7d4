/*
 * Runs PcKeyBytes over two tables, curses key codes passed with true and typed characters passed
 * with false, where an empty expected string means that the key gives no bytes at all.
 */
#include "platform/terminal/curses_keys.h"

// Must stand before curses.h, which reads it to decide whether to declare the wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <gtest/gtest.h>

namespace travik {
namespace {

// The two-byte strings carry their length because a plain literal would end at its leading 0 and
// come out empty.
TEST(PcKeyBytes, CursesKeysBecomeScanCodesAfterAZero) {
  struct Case {
    int key;
    std::string bytes;
  } cases[] = {
      {KEY_F(1), std::string("\0\x3B", 2)},  {KEY_F(5), std::string("\0\x3F", 2)},
      {KEY_F(8), std::string("\0\x42", 2)},  {KEY_F(10), std::string("\0\x44", 2)},
      {KEY_F(11), std::string("\0\x85", 2)}, {KEY_F(12), std::string("\0\x86", 2)},
      {KEY_UP, std::string("\0\x48", 2)},    {KEY_PPAGE, std::string("\0\x49", 2)},
      {KEY_LEFT, std::string("\0\x4B", 2)},  {KEY_RIGHT, std::string("\0\x4D", 2)},
      {KEY_DOWN, std::string("\0\x50", 2)},  {KEY_NPAGE, std::string("\0\x51", 2)},
      {KEY_HOME, std::string("\0\x47", 2)},  {KEY_FIND, std::string("\0\x47", 2)},
      {KEY_END, std::string("\0\x4F", 2)},   {KEY_SELECT, std::string("\0\x4F", 2)},
      {KEY_IC, std::string("\0\x52", 2)},    {KEY_DC, std::string("\0\x53", 2)},
      {KEY_ENTER, "\r"},                     {KEY_BACKSPACE, "\b"},
      {KEY_F(13), ""},                       {KEY_BTAB, ""},
      {KEY_MOUSE, ""},                       {KEY_RESIZE, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bytes, PcKeyBytes(true, static_cast<std::uint32_t>(c.key))) << keyname(c.key);
  }
}

// The pictures ♪ and ← are the glyphs of bytes 13 and 27, so they must give nothing: sent as those
// bytes they would act as Enter and Esc.
TEST(PcKeyBytes, TypedCharactersBecomeTheirCp437Byte) {
  struct Case {
    char32_t typed;
    std::string bytes;
  } cases[] = {
      {U'a', "a"},     {U'Z', "Z"},      {U' ', " "},      {U'\r', "\r"},   {U'\n', "\r"},
      {0x7F, "\b"},    {U'\b', "\b"},    {U'\t', "\t"},    {0x1B, "\x1B"},  {3, "\x03"},
      {26, "\x1A"},    {U'å', "\x86"},   {U'Å', "\x8F"},   {U'ä', "\x84"},  {U'Ö', "\x99"},
      {U'é', "\x82"},  {U'½', "\xAB"},   {U'─', "\xC4"},   {U'€', ""},      {U'日', ""},
      {U'♪', ""},      {U'←', ""},       {U'⌂', ""},       {0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bytes, PcKeyBytes(false, c.typed)) << "U+" << std::hex << static_cast<int>(c.typed);
  }
}

}  // namespace
}  // namespace travik
