#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "support/failing_channel.h"
#include "support/whole_run.h"
#include "platform/machine/keyboard.h"
#include "platform/process/termination.h"

namespace travik {
namespace {

const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF8 = ExtendedKey(travik::kF8);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kRight = ExtendedKey(travik::kRight);

class EndingRun : public InTempFolder {
 protected:
  EndingRun() { dir.Write("m.log", Capture({Post("A", 3), Post("B", 30), Post("C", 2)})); }
  static std::string Upper(std::string_view name) { return Cp437ToUtf8(ProgramName(name)); }

};

TEST_F(EndingRun, SummaryAndTheEnd) {
  WholeRun run({"m.log", "d.txt"}, "x" + kF1 + "\r");
  const RunResult result = run.Run();
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("0 st inlägg av 1 kopierade från " + Upper("m.log") + " till " + Upper("d.txt") + ".",
            run.Row(1))
      << run.Dump();
  EXPECT_EQ("", run.Row(2));
  EXPECT_EQ("Om du vill gå tillbaka till programmet, tryck ← !", run.Row(3));
  EXPECT_EQ("Annars tryck Enter.", run.Row(4));
  EXPECT_EQ("", run.Row(5));
  EXPECT_EQ("", run.Row(24));
  // Byte 27 stands on the screen as a character.
  EXPECT_EQ(0x1B, run.machine.screen.At(3, 47).character);
  EXPECT_EQ(0u, run.keyboard.remaining());
}

TEST_F(EndingRun, LongNamesWrapTheFirstSummaryLine) {
  const std::string mother = "mother-with-a-long-name.log";
  dir.Write(mother, Capture({Post("A", 3)}));
  WholeRun run({mother, "daughter-long-name.txt"}, "x" + kF1 + "\r");
  EXPECT_EQ(0, run.Run().exit_code);
  const std::string line = "0 st inlägg av 1 kopierade från " + Upper(mother) + " till " +
                           Upper("daughter-long-name.txt") + ".";
  // 80 glyphs on row 1 (ä and å take two bytes in UTF-8), the rest below.
  const std::size_t split = 80 + 2;
  EXPECT_EQ(line.substr(0, split), run.Row(1)) << run.Dump();
  EXPECT_EQ(line.substr(split), run.Row(2));
  EXPECT_EQ("", run.Row(3));
  EXPECT_EQ("Om du vill gå tillbaka till programmet, tryck ← !", run.Row(4));
  EXPECT_EQ("Annars tryck Enter.", run.Row(5));
}

TEST_F(EndingRun, SummaryIgnoresOtherKeysAndLeftGoesBack) {
  const std::string ignored = std::string("\x1B") + "z" + ExtendedKey(kF2) + ExtendedKey(kF5) + kRight;
  WholeRun run({"m.log", "d.txt"}, "x" + kF1 + ignored);
  EXPECT_EQ(129, run.Run().exit_code);
  EXPECT_EQ("Annars tryck Enter.", run.Row(4)) << run.Dump();

  // Back at rest on the same post, with the status bar.
  WholeRun back({"m.log", "d.txt"}, "x" + kF1 + ignored + kLeft);
  EXPECT_EQ(129, back.Run().exit_code);
  EXPECT_EQ(">>> A", back.Row(1)) << back.Dump();
  EXPECT_EQ("A rad 3", back.Row(3));
  EXPECT_EQ("", back.Row(4));
  EXPECT_EQ(StatusLine("   0", "   1"), back.Row(24));

  // From a long post's page wait: the post again from its first line, in
  // the page wait.
  WholeRun long_post({"m.log", "d.txt"}, "x" + kRight + kF1 + kLeft);
  EXPECT_EQ(129, long_post.Run().exit_code);
  EXPECT_EQ(">>> B", long_post.Row(1)) << long_post.Dump();
  EXPECT_EQ("B rad 22", long_post.Row(22));
  EXPECT_EQ(kPagingLine, long_post.Row(24));
}

// However the summary is reached, its first line counts the copies and
// the posts shown so far; Enter, or q, there ends the run.
TEST_F(EndingRun, TheSummaryCountsTheCopiesAndThePosts) {
  const struct {
    const char* what;
    std::string keys;  // after the any-key byte
    int exit_code;
    const char* row1;
  } cases[] = {
      {"two copies, then F1 and Enter", kF10 + kF10 + kF1 + "\r", 0,
       "2 st inlägg av 3 kopierade från M.LOG till D.TXT."},
      {"Right on the last post, Left back, then F1", kRight + kRight + kRight + kLeft + kF1, 129,
       "0 st inlägg av 3 kopierade från M.LOG till D.TXT."},
      {"q q at rest", "qq", 0, "0 st inlägg av 1 kopierade från M.LOG till D.TXT."},
      {"q q in a page wait", kRight + "qq", 0, "0 st inlägg av 2 kopierade från M.LOG till D.TXT."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.File("D.TXT"));
    WholeRun run({"m.log", "d.txt"}, "x" + c.keys);
    EXPECT_EQ(c.exit_code, run.Run().exit_code);
    EXPECT_EQ(0u, run.keyboard.remaining());
    EXPECT_EQ(c.row1, run.Row(1)) << run.Dump();
  }
}

TEST_F(EndingRun, DaughterFileKeptOrRemoved) {
  struct Case {
    std::string name;
    std::string keys;  // after the any-key byte, before F1 Enter
    std::string before;  // content before the run, or "-" for none
    std::string after;   // content after the run, or "-" for removed
    std::string answer = "";  // to the form-feed question
  };
  const std::string copy_of_a = ">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n";
  const Case cases[] = {
      {"nothing copied to a new file", "", "-", "-"},
      {"only hardcopies", kF8, "-", "-", "n"},
      // J keeps the old file until a copy replaces it.
      {"overwritten and nothing copied", "", "J", "gammalt\r\n"},
      {"overwritten, only hardcopies", kF8, "J", "gammalt\r\n", "n"},
      {"overwritten with one copy", kF10, "J", copy_of_a},
      {"overwritten with two copies", kF10 + kF10, "j",
       copy_of_a + ">>> B\r\n" + [] {
         std::string b;
         for (int i = 2; i <= 30; ++i) b += "B rad " + std::to_string(i) + "\r\n";
         return b;
       }() + "\r\n"},
      {"appended and nothing copied", "", "N", "gammalt\r\n"},
      {"one copy", kF10, "-", copy_of_a},
      {"one copy appended", kF10, "N", "gammalt\r\n" + copy_of_a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.File("d.txt"));
    std::filesystem::remove(dir.File("D.TXT"));
    std::string overwrite;
    if (c.before != "-") {
      dir.Write("d.txt", "gammalt\r\n");
      overwrite = c.before;
    }
    WholeRun run({"m.log", "d.txt"}, overwrite + "x" + c.keys + kF1 + "\r" + c.answer);
    EXPECT_EQ(0, run.Run().exit_code) << run.Dump();
    const std::string file = c.before != "-" ? "d.txt" : "D.TXT";
    if (c.after == "-") {
      EXPECT_FALSE(dir.Exists(file));
    } else {
      EXPECT_EQ(c.after, dir.Read(file));
    }
  }
}

TEST_F(EndingRun, FormFeedQuestion) {
  // Post A as the printer gets it, by hardcopy or copy: each line behind
  // three spaces, then the empty line.
  const std::string a = "   >>> A\r\n   A rad 2\r\n   A rad 3\r\n\r\n";
  struct Case {
    std::string name;
    std::string daughter;
    std::string keys;    // after the any-key byte
    bool asked;
    std::string answer;  // bytes after the question
    std::string printed;  // everything the printer received
  };
  const Case cases[] = {
      {"nothing printed", "d.txt", "", false, "", ""},
      {"hardcopy, J", "d.txt", kF8, true, "J", a + "\f"},
      {"hardcopy, Enter", "d.txt", kF8, true, "\r", a + "\f"},
      {"hardcopy, Esc", "d.txt", kF8, true, "\x1B", a + "\f"},
      {"hardcopy, an extended key", "d.txt", kF8, true, std::string(1, '\0'), a + "\f"},
      {"hardcopy, n", "d.txt", kF8, true, "n", a},
      {"hardcopy, N", "d.txt", kF8, true, "N", a},
      {"copy to the printer, y", "prn", kF10, true, "y", a + "\f"},
      {"copy to the printer, n", "prn", kF10, true, "n", a},
      // Three lines and the empty line fill a page of four exactly.
      {"full page", "prn/4", kF10, false, "", a},
      // With pages of no lines every line starts a page of its own.
      {"page length 0", "prn/0", kF10, false, "",
       "\f   >>> A\r\n\f   A rad 2\r\n\f   A rad 3\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholeRun run({"m.log", c.daughter}, "x" + c.keys + kF1 + "\r" + c.answer);
    const RunResult result = run.Run();
    EXPECT_EQ(0, result.exit_code) << run.Dump();
    EXPECT_EQ(c.asked ? "Skall Form Feed göras på printern? (J)" : "", run.Row(5));
    EXPECT_EQ(c.printed, run.machine.printed);
    EXPECT_EQ(0u, run.keyboard.remaining());
  }
}

// With little memory every batch holds one post. Copies cross reloads, and
// a reload that finds no further post leads to the summary without a way
// back, since nothing is left in memory to go back to.
TEST_F(EndingRun, BatchesReloadedToTheEnd) {
  // C ends at an end line; the lines after it hold no post.
  std::string capture = Capture({Post("A", 3), Post("B", 3), {">>> C", "( Text slut )"}});
  capture += "Utloggad\r\nTack\r\n";
  dir.Write("small.log", capture);
  const std::string kF5 = ExtendedKey(travik::kF5);
  const std::string keys = "x" + kF10 + kF5 + "y" + kLeft + kRight + kF5 + "z" + kRight + kF5 + "w";
  {
    WholeRun run({"small.log", "d.txt"}, keys.substr(0, 1 + 2 + 2 + 1 + 2), kOnePostPerBatch);
    EXPECT_EQ(129, run.Run().exit_code);
    EXPECT_EQ(">>> B", run.Row(1)) << run.Dump();
    EXPECT_EQ(StatusLine("   1", "   2"), run.Row(24));
  }
  WholeRun run({"small.log", "e.txt"}, keys + kLeft + "\r", kOnePostPerBatch);
  EXPECT_EQ(0, run.Run().exit_code) << run.Dump();
  EXPECT_EQ("1 st inlägg av 3 kopierade från SMALL.LOG till E.TXT.", run.Row(1)) << run.Dump();
  EXPECT_EQ(0u, run.keyboard.remaining());
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("E.TXT"));
}

// A run that is asked to stop (the key script running out stands for a
// hang-up) closes its files as an ordinary end does: copies stay, an unused
// new daughter file goes.
TEST_F(EndingRun, TerminationClosesFilesAsAnOrdinaryEnd) {
  WholeRun copied({"m.log", "d.txt"}, "x" + kF10);
  EXPECT_EQ(129, copied.Run().exit_code);
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("D.TXT"));

  std::filesystem::remove(dir.File("D.TXT"));
  WholeRun unused({"m.log", "d.txt"}, "x" + kRight);
  EXPECT_EQ(129, unused.Run().exit_code);
  EXPECT_FALSE(dir.Exists("D.TXT"));

  // Stopped at the overwrite question, the run never opened the old file,
  // so it is left as it was.
  dir.Write("old.txt", "gammalt\r\n");
  WholeRun asked({"m.log", "old.txt"}, "");
  EXPECT_EQ(129, asked.Run().exit_code);
  EXPECT_NE(std::string::npos, asked.Row(2).find("(J/N)?")) << asked.Dump();
  EXPECT_EQ("gammalt\r\n", dir.Read("old.txt"));

  // Answered J, stopped before any copy: the old file is kept whole; after
  // a copy it holds the copy.
  WholeRun overwrite({"m.log", "old.txt"}, "Jx" + kRight);
  EXPECT_EQ(129, overwrite.Run().exit_code);
  EXPECT_EQ("gammalt\r\n", dir.Read("old.txt"));
  WholeRun overwritten({"m.log", "old.txt"}, "Jx" + kF10);
  EXPECT_EQ(129, overwritten.Run().exit_code);
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("old.txt"));
}

// Running out of memory (a post larger than all the store may reserve)
// ends the run as a failed daughter file does: reported, the copies made
// kept, a new daughter file that received nothing removed.
TEST_F(EndingRun, OutOfMemoryKeepsWhatWasCopied) {
  std::vector<std::string> huge{">>> Stor"};
  huge.resize(60000, std::string(78, 'x'));  // 4.7 MB, past the 4 MiB below
  dir.Write("huge.log", Capture({Post("A", 3), huge}));
  constexpr std::size_t kReserved = std::size_t{4} << 20;
  const std::string kF5 = ExtendedKey(travik::kF5);

  WholeRun copied({"huge.log", "d.txt"}, "x" + kF10 + kF5 + "x", kOnePostPerBatch, kReserved);
  const RunResult result = copied.Run();
  EXPECT_EQ(1, result.exit_code) << copied.Dump();
  EXPECT_EQ("travik: out of memory", result.error);
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("D.TXT"));
  EXPECT_EQ(1u, copied.keyboard.remaining());

  WholeRun unused({"huge.log", "e.txt"}, "x" + kRight + kF5, kOnePostPerBatch, kReserved);
  EXPECT_EQ(1, unused.Run().exit_code) << unused.Dump();
  EXPECT_FALSE(dir.Exists("E.TXT"));
}

// A daughter file that fails ends the run with the report; what was copied
// before stays, and a new file that received nothing is removed, as at
// every end of a run.
TEST_F(EndingRun, FileErrorKeepsWhatWasCopied) {
  // The first copy (post A: three lines and the empty line, then the
  // flush) gets there; the file fails from the second copy's first write on.
  FailurePlan plan(6, true);
  WholeRun run({"m.log", "d.txt"}, "x" + kF10 + kF10 + kF10);
  run.platform.wrap_daughter_file = FailingDaughter(plan, "D.TXT");
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(FailingChannel::Report("D.TXT"), result.error);
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("D.TXT"));
  // No key after the failure was read.
  EXPECT_EQ(2u, run.keyboard.remaining());

  FailurePlan at_once(1, true);
  WholeRun unused({"m.log", "e.txt"}, "x" + kF10);
  unused.platform.wrap_daughter_file = FailingDaughter(at_once, "E.TXT");
  EXPECT_EQ(1, unused.Run().exit_code);
  EXPECT_FALSE(dir.Exists("E.TXT"));

  // An old file to be overwritten, with no copy made: kept as it was.
  dir.Write("old.txt", "gammalt\r\n");
  FailurePlan again(1, true);
  WholeRun overwrite({"m.log", "old.txt"}, "Jx" + kF10);
  overwrite.platform.wrap_daughter_file = FailingDaughter(again, "OLD.TXT");
  EXPECT_EQ(1, overwrite.Run().exit_code);
  EXPECT_EQ("gammalt\r\n", dir.Read("old.txt"));
}

}  // namespace
}  // namespace travik
