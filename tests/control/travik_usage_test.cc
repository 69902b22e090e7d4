#include "control/travik_usage.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/key_bindings.h"

namespace travik {
namespace {

// Every run of blanks and line ends as one blank, so that a text wrapped
// over lines is found whole.
std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// The lines of the end-of-batch menu and the summary, as a reader of
// travik --help sees them: the keys, the letters, what they do, a text
// too long for the line wrapped below itself.
TEST(TravikUsageTest, ListsTheKeysOfAPlaceWithTheirLettersInColumns) {
  const std::string usage = TravikUsage();
  for (const char* lines : {
           "Efter sista inlästa inlägget, när moderfilen läses in i delar:\n"
           "  Vänster                     tillbaka till inlägget\n"
           "  F1              q           sammanfattning\n"
           "  F5              f           läs in nästa del av moderfilen (när inga inlägg\n"
           "                              är markerade)\n"
           "  l, L                        inläggslistan\n"
           "I sammanfattningen:\n"
           "  Vänster                     tillbaka till inlägget eller listan\n"
           "  Enter           q           avsluta programmet (så avslutar q q från ett\n"
           "                              inlägg)\n",
           "Tangenter när ett inlägg visas, med bokstaven som gör detsamma:\n"
           "  Höger           Mellanslag  nästa inlägg\n"
           "  Vänster                     föregående inlägg\n",
           // The page wait lists what it does otherwise than a post at rest.
           "Medan ett långt inlägg väntar på nästa sida:\n"
           "  Ner             j           en rad framåt\n"
           "  PgDn            Mellanslag  nästa sida\n"
           "Efter sista",
           "  Enter, Höger                visa inlägget under markören\n"
           "  Esc, l, L                   tillbaka till inlägget som visades\n",
       }) {
    EXPECT_NE(std::string::npos, usage.find(lines)) << lines;
  }
}

TEST(TravikUsageTest, EveryRowOfEveryPlaceIsListed) {
  const std::string usage = OneLine(TravikUsage());
  for (KeyPlace place : {KeyPlace::kPostAtRest, KeyPlace::kPageWait, KeyPlace::kPostList,
                         KeyPlace::kBatchEndMenu, KeyPlace::kSummary}) {
    for (const Binding& binding : BindingsOf(place)) {
      const std::string name = " " + KeyName(binding.key);
      EXPECT_TRUE(usage.find(name + " ") != std::string::npos ||
                  usage.find(name + ",") != std::string::npos)
          << name;
      EXPECT_NE(std::string::npos, usage.find(OneLine(binding.help))) << binding.help;
    }
  }
}

}  // namespace
}  // namespace travik
