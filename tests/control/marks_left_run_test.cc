// Marked posts that were never copied are named whenever the run ends: on a
// row of the summary of their own, or on stderr after a signal or an error.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "support/failing_channel.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kLeft = ExtendedKey(travik::kLeft);

class MarksLeftRun : public InTempFolder {
 protected:
  MarksLeftRun() { dir.Write("m.log", Capture({Post("P1", 2), Post("P2", 2), Post("P3", 2)})); }
};

// Three posts marked in the list, then q: the summary says how many were
// not copied, between its first line and the way back. Left goes back to
// the list with its marks; q there and q in the summary end the run
// anyway, and stderr says nothing more.
TEST_F(MarksLeftRun, TheSummaryNamesThemAndEndsTheRunAnyway) {
  WholeRun run({"m.log", "d.txt"}, "xl   q" + kLeft + "qq");
  std::vector<std::string> summary;  // rows 1 to 7 when Left is read
  std::string list_bar;              // row 24 when the q after Left is read
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed == 6) {
      for (int row = 1; row <= 7; ++row) summary.push_back(run.Row(row));
    }
    if (consumed == 8) list_bar = run.Row(24);
  };
  const RunResult result = run.Run();
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{}, result.StderrLines());
  EXPECT_EQ((std::vector<std::string>{
                "0 st inlägg av 1 kopierade från M.LOG till D.TXT.",
                "",
                "Markerade inlägg som inte har kopierats: 3",
                "",
                "Om du vill gå tillbaka till programmet, tryck ← !",
                "Annars tryck Enter.",
                "",
            }),
            summary);
  EXPECT_EQ("║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark:    3 av    3       ║",
            list_bar);
  EXPECT_EQ("Markerade inlägg som inte har kopierats: 3", run.Row(3)) << run.Dump();
  EXPECT_EQ(0u, run.keyboard.remaining());
}

// Copies remove their marks: what is left is counted, and with none left
// the summary is the one without marks.
TEST_F(MarksLeftRun, OnlyTheMarksNotCopiedCount) {
  WholeRun some({"m.log", "d.txt"}, "xl  " + kF10 + " qq");
  EXPECT_EQ(0, some.Run().exit_code);
  EXPECT_EQ("2 st inlägg av 1 kopierade från M.LOG till D.TXT.", some.Row(1)) << some.Dump();
  EXPECT_EQ("Markerade inlägg som inte har kopierats: 1", some.Row(3));

  WholeRun none({"m.log", "e.txt"}, "xl  " + kF10 + "qq");
  EXPECT_EQ(0, none.Run().exit_code);
  EXPECT_EQ("", none.Row(2)) << none.Dump();
  EXPECT_EQ("Om du vill gå tillbaka till programmet, tryck ← !", none.Row(3));

  // A marked post shown from the list and copied on its own is no longer
  // marked either.
  WholeRun alone({"m.log", "f.txt"}, "xl k\r" + kF10 + "qq");
  EXPECT_EQ(0, alone.Run().exit_code);
  EXPECT_EQ("", alone.Row(2)) << alone.Dump();
  EXPECT_EQ("Om du vill gå tillbaka till programmet, tryck ← !", alone.Row(3));
  EXPECT_EQ(">>> P1\r\nP1 rad 2\r\n\r\n", dir.Read("F.TXT"));
}

// A signal or a file error ends the run without a summary: stderr names
// the marked posts not copied, after the error.
TEST_F(MarksLeftRun, ASignalOrAnErrorEndNamesThemOnStderr) {
  struct Case {
    std::string name;
    std::string keys;
    std::int64_t failing_write;  // of the daughter file, 0 for none
    int exit_code;
    std::vector<std::string> stderr_lines;
  } cases[] = {
      {"hang-up in the list", "xl  ", 0, 129, {"travik: 2 marked posts were not copied"}},
      {"hang-up in a post", "xl \x1B", 0, 129, {"travik: 1 marked post was not copied"}},
      {"no marks", "xl", 0, 129, {}},
      // P1 is copied (two lines, the empty line, the flush); P2 fails.
      {"a failed copy",
       "xl   " + kF10,
       5,
       1,
       {FailingChannel::Report("D.TXT"), "travik: 2 marked posts were not copied"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailurePlan plan(c.failing_write);
    WholeRun run({"m.log", "d.txt"}, c.keys);
    run.platform.wrap_daughter_file = FailingDaughter(plan, "D.TXT");
    const RunResult result = run.Run();
    EXPECT_EQ(c.exit_code, result.exit_code);
    EXPECT_EQ(c.stderr_lines, result.StderrLines());
  }
}

}  // namespace
}  // namespace travik
