/*
 * Checks WithLetterKeys, which turns a typed letter into the key it stands for in a given place
 * and hands back other keys unchanged. One test goes through letters place by place, the other
 * through keys that must pass untouched. Both compare keys as text made by Describe.
 */
#include "screen/letter_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace travik {
namespace {

Key Byte(char c) { return Key{static_cast<std::uint8_t>(c), 0, false}; }
Key Scan(std::uint8_t scan) { return Key{0, scan, false}; }

// The stray flag is looked at first: a stray scan code has scan 0 and would otherwise read as a
// typed byte, "byte 71" instead of "stray 71" for 'G'.
std::string Describe(Key key) {
  if (key.stray) return "stray " + std::to_string(key.byte);
  if (key.extended()) return "scan " + std::to_string(key.scan);
  return "byte " + std::to_string(key.byte);
}

TEST(LetterKeysTest, EachLetterStandsForItsKeyWhereThatKeyWorks) {
  constexpr KeyPlace kRest = KeyPlace::kPostAtRest, kWait = KeyPlace::kPageWait,
                     kList = KeyPlace::kPostList, kMenu = KeyPlace::kBatchEndMenu,
                     kSummary = KeyPlace::kSummary;
  struct Case {
    char letter;
    KeyPlace place;
    Key expected;
  };
  // An expected Byte equal to the letter means that it stays itself in that place. The same
  // character can differ by place: the space is PgDn in the page wait, Right at rest and a plain
  // space in the list.
  const Case cases[] = {
      {'q', kRest, Scan(kF1)},     {'q', kWait, Scan(kF1)},      {'q', kList, Scan(kF1)},
      {'q', kMenu, Scan(kF1)},     {'q', kSummary, Byte('\r')},  {'s', kRest, Scan(kF10)},
      {'s', kWait, Scan(kF10)},    {'s', kList, Scan(kF10)},     {'s', kMenu, Byte('s')},
      {'p', kRest, Scan(kF8)},     {'p', kWait, Scan(kF8)},      {'p', kList, Scan(kF8)},
      {'p', kSummary, Byte('p')},  {'f', kMenu, Scan(kF5)},      {'f', kRest, Byte('f')},
      {'f', kList, Byte('f')},     {'b', kRest, Scan(kPgUp)},    {'b', kWait, Scan(kPgUp)},
      {'b', kList, Byte('b')},     {'j', kWait, Scan(kDown)},    {'j', kList, Scan(kDown)},
      {'k', kRest, Scan(kUp)},     {'k', kList, Scan(kUp)},      {'k', kMenu, Byte('k')},
      {'g', kRest, Scan(kHome)},   {'g', kList, Scan(kHome)},    {'G', kWait, Scan(kEnd)},
      {'G', kList, Scan(kEnd)},    {'G', kSummary, Byte('G')},   {' ', kWait, Scan(kPgDn)},
      {' ', kRest, Scan(kRight)},  {' ', kList, Byte(' ')},      {' ', kMenu, Byte(' ')},
      {'Q', kRest, Byte('Q')},     {'S', kList, Byte('S')},      {'n', kRest, Byte('n')},
  };
  for (const Case& c : cases) {
    const Key got = WithLetterKeys(Byte(c.letter), c.place);
    EXPECT_EQ(Describe(c.expected), Describe(got))
        << "'" << c.letter << "' in place " << static_cast<int>(c.place);
  }
}

TEST(LetterKeysTest, FunctionKeysAndStrayScanCodesStayAsTheyAre) {
  // Home's scan code is the byte 'G': left pending by a one-byte wait it is
  // no End.
  const Key stray{'G', 0, true};
  EXPECT_EQ(Describe(stray), Describe(WithLetterKeys(stray, KeyPlace::kPostAtRest)));
  // These keys already carry a scan code, so there is no letter to translate, whatever the place.
  EXPECT_EQ(Describe(Scan(kF10)), Describe(WithLetterKeys(Scan(kF10), KeyPlace::kPostList)));
  EXPECT_EQ(Describe(Scan(kLeft)), Describe(WithLetterKeys(Scan(kLeft), KeyPlace::kSummary)));
}

}  // namespace
}  // namespace travik
