// Whole runs in which a copy or a print does not get where it goes, or in
// which another program has the daughter file too: a failed print is shown
// and the run goes on, a failed copy to the daughter file ends the run;
// each is reported, and nothing is counted, cut away or removed that should
// not be.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "platform/files/printer.h"
#include "support/failing_channel.h"
#include "support/memory_printer.h"
#include "support/spooler_stand_in.h"
#include "support/whole_run.h"

namespace travik {
namespace {

namespace fs = std::filesystem;

const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF8 = ExtendedKey(travik::kF8);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kRight = ExtendedKey(travik::kRight);

// The first two posts as the spooler gets them: UTF-8, with the printer's
// margin and the empty line after each post; and the first as a printer
// file gets it, CP437.
const std::string kSpooledBoat = "   >>> Båt\r\n   Båt rad 2\r\n\r\n";
const std::string kSpooledB = "   >>> B\r\n   B rad 2\r\n\r\n";
const std::string kPrintedBoat = "   >>> B\x86t\r\n   B\x86t rad 2\r\n\r\n";
// The first two posts as a daughter file holds them (CP437).
const std::string kCopiedBoat = ">>> B\x86t\r\nB\x86t rad 2\r\n\r\n";
const std::string kCopiedB = ">>> B\r\nB rad 2\r\n\r\n";

// What lp says when no printer is set up, as the program reports it.
const std::string kRefusal =
    "cannot print on PRN: lp: Error - No default destination (lp ended with exit status 1)";

class OutputFailureRun : public InTempFolder {
 protected:
  OutputFailureRun() { dir.Write("m.log", Capture({Post("Båt", 2), Post("B", 2), Post("C", 2)})); }

  // The run prints through the system spooler, as the program does
  // without TRAVIK_PRINTER.
  static void UseSpooler(WholeRun& run) {
    run.platform.open_printer = [] { return OpenPrinter(""); };
  }

  SpoolerStandIn spooler;
};

// A spooler that refuses the job (no printer set up) does not end the run:
// row 24 says so with the spooler's own words, cut to fit, until the next
// key, which then acts as usual; the post stays and is not counted. The
// end reports the failure on stderr with exit code 1.
TEST_F(OutputFailureRun, ARefusedPrintIsShownAndTheRunGoesOn) {
  spooler.Does("refuse");
  const std::string shown =
      "║ Ej utskrivet: lp: Error - No default destination (lp ended with exit status 1";
  struct Case {
    std::string daughter;
    std::string key;
  } cases[] = {
      {"prn", kF10},
      {"prn", "s"},
      {"d.txt", kF8},
      {"d.txt", "p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daughter + " " + c.key);
    WholeRun run({"m.log", c.daughter}, "x" + c.key + kRight + kF1 + "\r");
    UseSpooler(run);
    std::vector<std::string> rows;  // rows 1 and 24 before each key byte
    run.keyboard.before_read = [&](std::size_t) {
      rows.push_back(run.Row(1) + "|" + run.Row(24));
    };
    const RunResult result = run.Run();
    EXPECT_EQ(1, result.exit_code);
    EXPECT_EQ("", result.error);
    EXPECT_EQ(std::vector<std::string>{"travik: " + kRefusal}, result.failed_prints);
    EXPECT_EQ((std::vector<std::string>{"travik: " + kRefusal}), result.StderrLines());
    EXPECT_TRUE(result.ordinary_end);
    // The message while the key after the print is read (after x and the
    // print's key); that key (Right) then shows the next post.
    const std::size_t message_at = 1 + c.key.size();
    ASSERT_EQ(message_at + 5, rows.size()) << run.Dump();
    EXPECT_EQ(">>> Båt|" + shown, rows[message_at]);
    EXPECT_EQ(">>> B|" + StatusLine("   0", "   2"), rows[message_at + 2]);
    EXPECT_EQ("0 st inlägg av 2 kopierade från M.LOG till " + ProgramName(c.daughter) + ".",
              run.Row(1));
  }
}

// Each print after a failed one is a new job: a spooler that refuses only
// the first job prints the second print whole, and only that.
TEST_F(OutputFailureRun, APrintAfterAFailedOneIsANewJob) {
  spooler.Does("refuse-first");
  WholeRun run({"m.log", "prn"}, "x" + kF10 + kF10 + kF1 + "\rN");
  UseSpooler(run);
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{"travik: " + kRefusal}, result.failed_prints);
  EXPECT_EQ("1 st inlägg av 2 kopierade från M.LOG till PRN.", run.Row(1)) << run.Dump();
  EXPECT_EQ(kSpooledBoat, spooler.Spooled());
}

// A failed print leaves no page begun: the next print starts a page of
// its own (no form feed before its first line, the page counted from it),
// and the end asks about the form feed by that page alone.
TEST_F(OutputFailureRun, APrintAfterAFailedOneBeginsAFreshPage) {
  // Pages of four lines. The first copy fills three (three writes and a
  // flush); the second fails at its first line's write, the fifth write
  // or flush of the run, and is made again with the next F10.
  FailurePlan plan(5);
  std::string printed;
  WholeRun run({"m.log", "prn/4"}, "x" + kF10 + kF10 + kF10 + kF1 + "\rJ");
  run.platform.open_printer = [&] {
    return std::make_unique<FailingChannel>(std::make_unique<MemoryPrinter>(&printed), plan,
                                            "PRN");
  };
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{FailingChannel::Report("PRN")}, result.failed_prints);
  EXPECT_EQ("2 st inlägg av 3 kopierade från M.LOG till PRN.", run.Row(1)) << run.Dump();
  // The form-feed question came: the fresh page holds three lines of four.
  EXPECT_EQ(kPrintedBoat + kSpooledB + "\f", printed);
}

// A spooler that reads the whole job and fails it at the end: the copies
// count and reach it, and the end reports the failure with exit code 1,
// also when the run is ended by a signal (128 + the signal stays).
TEST_F(OutputFailureRun, ASpoolerThatFailsAtTheEndIsReportedThen) {
  spooler.Does("fail-at-end");
  const std::string report =
      "travik: cannot print on PRN: lp: job rejected (lp ended with exit status 2)";
  WholeRun run({"m.log", "prn"}, "x" + kF10 + kF10 + kF1 + "\rn");
  UseSpooler(run);
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{report}, result.failed_prints);
  EXPECT_EQ("2 st inlägg av 3 kopierade från M.LOG till PRN.", run.Row(1)) << run.Dump();
  EXPECT_EQ(0u, run.keyboard.remaining());
  EXPECT_EQ(kSpooledBoat + kSpooledB, spooler.Spooled());

  spooler.Does("fail-at-end");
  WholeRun stopped({"m.log", "prn"}, "x" + kF10);
  UseSpooler(stopped);
  const RunResult stopped_result = stopped.Run();
  EXPECT_EQ(129, stopped_result.exit_code);
  EXPECT_EQ(std::vector<std::string>{report}, stopped_result.failed_prints);
  EXPECT_EQ(kSpooledBoat, spooler.Spooled());
}

TEST_F(OutputFailureRun, ASpoolerThatWorksEndsTheRunAsAlways) {
  WholeRun run({"m.log", "prn"}, "x" + kF10 + kF10 + kF1 + "\rJ");
  UseSpooler(run);
  const RunResult result = run.Run();
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{}, result.StderrLines());
  EXPECT_EQ("2 st inlägg av 3 kopierade från M.LOG till PRN.", run.Row(1)) << run.Dump();
  EXPECT_EQ(kSpooledBoat + kSpooledB + "\f", spooler.Spooled());
}

// A daughter file that takes no more bytes (a full disk; /dev/full here)
// ends the run at the copy, which is not counted.
TEST_F(OutputFailureRun, ADaughterFileThatCannotBeWrittenEndsTheRunAtTheCopy) {
  WholeRun run({"m.log", "/dev/full"}, "Jx" + kF10 + kF10);
  std::string question;
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed == 0) question = run.Row(2);
  };
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ("travik: cannot write /DEV/FULL: No space left on device", result.error);
  EXPECT_EQ("Skall gamla filen /DEV/FULL skrivas över (J/N)?", question);
  EXPECT_EQ("║ Kopiering pågår", run.Row(24)) << run.Dump();
  EXPECT_EQ(2u, run.keyboard.remaining());
}

// An existing daughter file that may be written but not read is an old
// file like any other: asked about, then appended to or replaced.
TEST_F(OutputFailureRun, AWriteOnlyDaughterFileIsAskedAbout) {
  const fs::perms write_only = fs::perms::owner_write | fs::perms::others_write;
  struct Case {
    std::string answer;
    std::string after;
  } cases[] = {
      {"N", "gammalt\r\n" + kCopiedBoat},
      {"J", kCopiedBoat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    dir.Write("wo.txt", "gammalt\r\n");
    fs::permissions(dir.File("wo.txt"), write_only);
    ExpectAsOrdinaryUser(dir, [&c] {
      WholeRun run({"m.log", "wo.txt"}, c.answer + "x" + kF10 + kF1 + "\r");
      const RunResult result = run.Run();
      if (result.exit_code != 0 ||
          run.Row(1) != "1 st inlägg av 2 kopierade från M.LOG till WO.TXT.") {
        return "exit " + std::to_string(result.exit_code) + " " + result.error + "\n" + run.Dump();
      }
      return std::string();
    });
    fs::permissions(dir.File("wo.txt"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(c.after, dir.Read("wo.txt"));
  }
}

// Another program that appends to the daughter file during the run keeps
// every byte it wrote; the copies come after what was there at each copy.
TEST_F(OutputFailureRun, AppendingFollowsWhatAnotherProgramAdds) {
  dir.Write("d.txt", "gammalt\r\n");
  WholeRun run({"m.log", "d.txt"}, "Nx" + kF10 + kF10 + kF1 + "\r");
  run.keyboard.before_read = [this](std::size_t consumed) {
    // Before the first F10, and before the second.
    if (consumed == 2 || consumed == 4) {
      std::ofstream(dir.File("d.txt"), std::ios::binary | std::ios::app)
          << "annat " << consumed << "\r\n";
    }
  };
  EXPECT_EQ(0, run.Run().exit_code) << run.Dump();
  EXPECT_EQ("gammalt\r\nannat 2\r\n" + kCopiedBoat + "annat 4\r\n" + kCopiedB, dir.Read("d.txt"));
}

// A new daughter file that received no copy is removed at the end only
// while it is still the empty file the run made.
TEST_F(OutputFailureRun, ANewDaughterFileIsRemovedOnlyWhileItIsTheRunsOwn) {
  struct Case {
    std::string name;
    std::function<void(const TempDir&)> meanwhile;
    std::string after;  // "-" for removed
  } cases[] = {
      {"untouched", [](const TempDir&) {}, "-"},
      {"written to by another program",
       [](const TempDir& d) { d.Write("D.TXT", "annat\r\n"); }, "annat\r\n"},
      {"replaced by another file",
       [](const TempDir& d) {
         d.Write("other.txt", "");
         fs::rename(d.File("other.txt"), d.File("D.TXT"));
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.File("D.TXT"));
    WholeRun run({"m.log", "d.txt"}, "x" + kRight + kF1 + "\r");
    run.keyboard.before_read = [&](std::size_t consumed) {
      if (consumed == 1) c.meanwhile(dir);
    };
    EXPECT_EQ(0, run.Run().exit_code) << run.Dump();
    if (c.after == "-") {
      EXPECT_FALSE(dir.Exists("D.TXT"));
    } else {
      EXPECT_EQ(c.after, dir.Read("D.TXT"));
    }
  }
}

}  // namespace
}  // namespace travik
