#include "loading/line_cleaning.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>
#include <string>

#include "loading/capture_rules_reference.h"
#include "platform/text/cp437.h"
#include "support/vector_ways.h"

namespace travik {
namespace {

TEST(LineCleaning, AllowedCharsHoldsTheTextBytesAndTheTenLetters) {
  int count = 0;
  for (bool allowed : kAllowedChars) count += allowed;
  EXPECT_EQ(108, count);
  for (int b : {8, 10, 13, 32, 126, 129, 130, 132, 134, 142, 143, 144, 148, 153, 154}) {
    EXPECT_TRUE(kAllowedChars[b]) << b;
  }
  for (int b : {0, 9, 12, 26, 27, 127, 128, 131, 133, 145, 155, 255}) {
    EXPECT_FALSE(kAllowedChars[b]) << b;
  }
}

struct CleanCase {
  std::string text;
  std::string cleaned;
};

TEST(LineCleaning, FiltersTranslatesAndAppliesBackspaces) {
  const std::vector<CleanCase> cases = {
      {"H{r {r ett brev fr}n G|teborg", std::string("Här är ett brev från Göteborg"_cp437)},
      {"[\\]^@{|}~`", std::string("ÄÖÅÜÉäöåüé"_cp437)},
      {"$ 100 kr", "$ 100 kr"},
      {"tab\there\x0C, esc\x1B and \x7F del", "tabhere, esc and  del"},
      {std::string("nul\0\x80\xFF\xE1 run", 11), "nul run"},
      {"\x84\x94\x86 stay, \x85 goes", "\x84\x94\x86 stay,  goes"},
      {"\x1B[0mText\x1B[1;33m", "\x8E" "0mText\x8E" "1;33m"},
      {"LF \n and CR \r stay", "LF \n and CR \r stay"},
      {"\bstart", "start"},
      {"ab\b\b", ""},
      {"a\bb", "b"},
      {"\b\b\b", ""},
      {"ab\b\b\bc", "c"},
      {"Hejj\b p} dig", "Hej p\x86 dig"},
      {"x\x1B\bz", "z"},  // the backspace erases what stands before it after filtering
      {"", ""},
  };
  for (const CleanCase& c : cases) {
    EXPECT_EQ(c.cleaned, CleanLine(c.text)) << c.text;
  }
}

// Any bytes at all: the one-pass cleaning gives what filtering, translating
// and erasing the first backspace again and again give.
TEST(LineCleaning, AgreesWithTheRulesOnAnyBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 300, '\0');
    for (char& c : text) {
      const unsigned pick = random() % 8;
      c = static_cast<char>(pick == 0 ? 8 : pick == 1 ? random() % 256 : 'a' + random() % 30);
    }
    ASSERT_EQ(reference::CleanLine(text), CleanLine(text)) << "round " << round;
  }
}

using CleanFunction = std::size_t (*)(std::string_view, char*);
using CleanWays = EveryWay<CleanFunction>;

std::vector<Way<CleanFunction>> Cleaners() {
  return {{"baseline", true, &clean_detail::CleanTranslatedBaseline},
          {"avx512", clean_detail::kCleanTranslatedAvx512 != nullptr,
           clean_detail::kCleanTranslatedAvx512}};
}

// The loader cleans lines whose national codes are letters already, in
// whole vectors: each way must agree with the rules on the line as read.
TEST_P(CleanWays, CleaningATranslatedLineAgreesWithTheRules) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 260, '\0');
    for (char& c : text) {
      const unsigned pick = random() % 10;
      c = static_cast<char>(pick == 0   ? 8
                            : pick == 1 ? random() % 256
                            : pick == 2 ? "[\\]^@{|}~`\x84\x9A\x1B\n"[random() % 14]
                                        : 'a' + random() % 30);
    }
    const std::string translated = reference::Translated(text);
    // Room to read past the text and to write past the cleaned text.
    std::string in = translated + std::string(kCleanOverrun, '\x08');
    std::string out(text.size() + kCleanOverrun, '\0');
    out.resize(function()(std::string_view(in.data(), text.size()), out.data()));
    ASSERT_EQ(reference::CleanLine(text), out) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(LineCleaning, CleanWays, ::testing::ValuesIn(Cleaners()),
                         WayName<CleanFunction>);

}  // namespace
}  // namespace travik
