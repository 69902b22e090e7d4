#include "loading/line_match.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "platform/text/cp437_case.h"
#include "support/vector_ways.h"

namespace travik {
namespace {

constexpr std::size_t npos = std::string_view::npos;

TEST(LineMatcher, FindsWithoutRegardToCase) {
  struct Case {
    std::string_view text;  // UTF-8, taken as CP437
    std::string_view line;
    std::size_t from;
    std::size_t found;
  } cases[] = {
      {"möte", "Ärende: Mötet på lördag", 0, 8},
      {"MÖTET PÅ", "Ärende: mötet på lördag", 0, 8},
      {"ärende", "ÄRENDE", 0, 0},
      {"Åäö", "xxåÄÖ", 0, 2},
      {"éü", "ÉÜ", 0, 0},
      {"çæñ", "ÇÆÑ", 0, 0},
      {"lördag", "Ärende: Mötet på lördag", 0, 17},
      // Only the pairs the program upper-cases: á has no capital there,
      // and a is not å.
      {"á", "Á", 0, npos},
      {"a", "å", 0, npos},
      {"[", "Ä", 0, npos},
      {"post", "Post post", 1, 5},
      {"post", "Post post", 5, 5},
      {"post", "Post post", 6, npos},
      {"xy", "x", 0, npos},
      {"x", "", 0, npos},
      {"x", "abc", 4, npos},
      {"", "abc", 1, 1},
      {"", "abc", 3, 3},
      {"", "abc", 4, npos},
      // A start that is not a match leaves later ones to be found.
      {"aab", "aaab", 0, 1},
  };
  for (const Case& c : cases) {
    const LineMatcher matcher(Utf8ToCp437(c.text));
    EXPECT_EQ(c.found, matcher.Find(Utf8ToCp437(c.line), c.from)) << c.text << " in " << c.line;
    EXPECT_EQ(Utf8ToCp437(c.text).size(), matcher.size());
  }
  EXPECT_TRUE(LineMatcher("BREV").Matches("( Brev 112 )"));
  EXPECT_FALSE(LineMatcher("Brev").Matches("( Text 4711 )"));
}

using MatchWays = EveryWay<LineMatcher::Way>;

std::vector<Way<LineMatcher::Way>> MatchingWays() {
  return {{"sixteen", LineMatcher::Runs(LineMatcher::Way::kSixteen), LineMatcher::Way::kSixteen},
          {"thirty-two", LineMatcher::Runs(LineMatcher::Way::kThirtyTwo),
           LineMatcher::Way::kThirtyTwo}};
}

// Lines of every length up to a screen row and beyond, over a small
// alphabet so that near misses are common, against the plain definition:
// each way of searching, on lines short and long.
TEST_P(MatchWays, AgreesWithAByteByByteSearch) {
  const std::string alphabet = "aAbB\x86\x8F\x84 \n";
  std::mt19937 random(7);
  const auto pick = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[random() % alphabet.size()]);
    return s;
  };
  const auto naive = [](const std::string& text, const std::string& line, std::size_t from) {
    for (std::size_t i = from; i + text.size() <= line.size(); ++i) {
      bool same = true;
      for (std::size_t k = 0; k < text.size() && same; ++k) {
        same = UpCaseChar(static_cast<std::uint8_t>(line[i + k])) ==
               UpCaseChar(static_cast<std::uint8_t>(text[k]));
      }
      if (same) return i;
    }
    return npos;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = pick(1 + random() % 4);
    const std::string line = pick(random() % 100);
    const std::size_t from = random() % (line.size() + 1);
    ASSERT_EQ(naive(text, line, from), LineMatcher(text).FindBy(function(), line, from))
        << "text " << text << " line " << line << " from " << from;
  }
}

INSTANTIATE_TEST_SUITE_P(LineMatcher, MatchWays, ::testing::ValuesIn(MatchingWays()),
                         WayName<LineMatcher::Way>);

}  // namespace
}  // namespace travik
