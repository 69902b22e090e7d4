// A terminal that keeps F1 and F10 for itself: every bar and the
// end-of-batch menu name the letters that do the same, in the cells the
// function keys' names take elsewhere; the help screen stays as it is.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kRight = ExtendedKey(travik::kRight);

// One post a batch, so that the end-of-batch menu comes after the first.
constexpr std::size_t kOnePostPerBatch = 40100;

class KeyLabelsRun : public InTempFolder {};

TEST_F(KeyLabelsRun, BarsAndTheMenuNameTheLetters) {
  dir.Write("m.log", Capture({Post("A", 30), Post("B", 2)}));
  // The help screen first (no names given), then the names typed; the
  // long post's page wait, the rest of it at rest, the list, the page wait
  // again, the menu.
  WholeRun run({}, " " + Typed("m.log") + Typed("d.txt") + "x" + " " + "l" + "\x1B" + kRight,
               kOnePostPerBatch);
  run.platform.terminal_keeps_function_keys = true;
  std::vector<std::string> seen;
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed == 0) seen.push_back(run.Row(11));  // the help screen's F8 line
    if (consumed >= 1) seen.push_back(run.Row(24));
  };
  EXPECT_EQ(129, run.Run().exit_code);
  const std::vector<std::string> expected_rows = {
      "     Annars kan man använda F8 för att få \"hardcopy\" av ett inlägg.",
      "║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║",
      "║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║  q   Sluta    ║ Kop:    0 av    1 ║",
      "║Enter Visa║Mellanslag Markera║s   Kopiera║Esc Åter║ Mark:    0 av    1       ║",
      "║ → nästa inl ║ ← föreg inl ║ s   Kopiera ║  q   Sluta    ║ Kop:    0 av    1 ║",
  };
  for (const std::string& row : expected_rows) {
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), row)) << row << "\n" << run.Dump();
  }
  // The last key opened the menu.
  EXPECT_EQ("q :  Avsluta programmet.", run.Row(7)) << run.Dump();
  EXPECT_EQ("f :  Läs in nya inlägg från moderfilen!  I så fall rade-", run.Row(9));
  // No bar names F10 or F1.
  for (const std::string& row : seen) {
    EXPECT_EQ(std::string::npos, row.find("F10")) << row;
    EXPECT_EQ(std::string::npos, row.find("F1 ")) << row;
  }
}

}  // namespace
}  // namespace travik
