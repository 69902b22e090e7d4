#include <filesystem>

#include <gtest/gtest.h>

#include "support/whole_run.h"
#include "platform/machine/keyboard.h"

namespace travik {
namespace {

class StartupRun : public InTempFolder {
 protected:
  StartupRun() {
    dir.Write("m.log", Capture({Post("Ett", 3), Post("Två", 4)}));
    dir.Write("empty.log", "Uppkopplad\r\nInga inlägg idag\r\n");
  }
  static std::string Upper(std::string_view name) { return Cp437ToUtf8(ProgramName(name)); }

};

TEST_F(StartupRun, HelpScreenUnlessBothNamesAreGiven) {
  const std::vector<std::string> with_help[] = {{}, {"m.log"}, {"", "d.txt"}, {"m.log", ""}};
  for (const auto& names : with_help) {
    WholeRun run(names, "");
    EXPECT_EQ(129, run.Run().exit_code);
    EXPECT_EQ("                         T R A V I K . E X E", run.Row(1)) << run.Dump();
    EXPECT_EQ("     TRYCK NÅGON TANGENT!", run.Row(25));
  }
  WholeRun both({"m.log", "d.txt", "third argument"}, "");
  EXPECT_EQ(129, both.Run().exit_code);
  EXPECT_EQ("Moderfil   = " + Upper("m.log"), both.Row(1)) << both.Dump();
  EXPECT_EQ("Dotterfil   = " + Upper("d.txt"), both.Row(2));
  EXPECT_EQ("", both.Row(3));
  EXPECT_EQ("Vänta ...   Jag kopierar inläggen till datorns minne!", both.Row(4));
  EXPECT_EQ("Inlägg nr: 2", both.Row(5));
  EXPECT_EQ("TRYCK NÅGON TANGENT!", both.Row(6));
}

TEST_F(StartupRun, ScanCodeLeftByTheHelpScreenIsTypedAtThePrompt) {
  WholeRun run({}, ExtendedKey(kF1) + "\x1B");
  EXPECT_EQ(0, run.Run().exit_code);
  EXPECT_EQ("Ange moderfil:   ;", run.Row(1)) << run.Dump();
}

TEST_F(StartupRun, CancelledPromptsEndTheRunWithZero) {
  const std::string cancels[] = {"\x1B", ExtendedKey(kF1)};
  for (const std::string& cancel : cancels) {
    WholeRun mother({}, "h" + cancel);
    EXPECT_EQ(0, mother.Run().exit_code);
    WholeRun daughter({"m.log"}, "h" + cancel);
    const RunResult result = daughter.Run();
    EXPECT_EQ(0, result.exit_code);
    EXPECT_EQ("", result.error);
    EXPECT_EQ("└", daughter.Row(10).substr(0, 3)) << daughter.Dump();
    EXPECT_EQ(0, daughter.machine.printers_opened);
  }
}

TEST_F(StartupRun, DisplayChoiceFromTheVideoMode) {
  struct Case {
    std::uint8_t video_mode;
    std::uint8_t attribute;
  };
  for (const Case c : {Case{7, 0x70}, Case{3, 0x1E}, Case{2, 0x1E}}) {
    WholeRun run({"m.log", "d.txt"}, "x");
    run.platform.video_mode = c.video_mode;
    run.Run();
    EXPECT_EQ(c.attribute, run.machine.screen.At(1, 1).colour);
    EXPECT_EQ(c.attribute, run.machine.screen.At(25, 80).colour);
    EXPECT_EQ(c.attribute, run.machine.console.colour_attribute());
  }
}

TEST_F(StartupRun, FirstPostWithTheStatusBar) {
  WholeRun run({"m.log", "d.txt"}, "x");
  EXPECT_EQ(129, run.Run().exit_code);
  EXPECT_EQ(">>> Ett", run.Row(1)) << run.Dump();
  EXPECT_EQ("Ett rad 3", run.Row(3));
  EXPECT_EQ("", run.Row(4));
  EXPECT_EQ("", run.Row(22));
  EXPECT_EQ(kBarTop, run.Row(23));
  EXPECT_EQ(StatusLine("   0", "   1"), run.Row(24));
  EXPECT_EQ(kBarBottom, run.Row(25));
}

TEST_F(StartupRun, ExtendedKeyAtThePressAnyKeyWaitLeavesAByteThatIsDropped) {
  // The wait takes the 0 of Right; its scan code 77 reaches the main loop
  // as an ordinary key, which does nothing.
  WholeRun run({"m.log", "d.txt"}, ExtendedKey(kRight));
  EXPECT_EQ(129, run.Run().exit_code);
  EXPECT_EQ(">>> Ett", run.Row(1));
  EXPECT_EQ(StatusLine("   0", "   1"), run.Row(24));
}

TEST_F(StartupRun, MotherFileWithoutPostsEnds) {
  WholeRun run({"empty.log", "d.txt"}, "");
  const RunResult result = run.Run();
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("", result.error);
  EXPECT_EQ("Vänta ...   Jag kopierar inläggen till datorns minne!", run.Row(4)) << run.Dump();
  EXPECT_EQ("Filen " + Upper("empty.log") + " innehöll inga inlägg!!", run.Row(5));
  EXPECT_EQ("", run.Row(6));
  EXPECT_EQ(6, run.machine.console.CursorRow());
  EXPECT_FALSE(dir.Exists("D.TXT"));
  EXPECT_FALSE(dir.Exists("d.txt"));
}

TEST_F(StartupRun, MotherFileWithoutPostsKeepsAnAppendedDaughter) {
  dir.Write("old.txt", "gammalt\r\n");
  WholeRun run({"empty.log", "old.txt"}, "n");
  EXPECT_EQ(0, run.Run().exit_code);
  EXPECT_EQ("Filen " + Upper("empty.log") + " innehöll inga inlägg!!", run.Row(7)) << run.Dump();
  EXPECT_EQ("gammalt\r\n", dir.Read("old.txt"));
}

// Names from the command line are used whole. A file whose name is the
// first 40 characters of the daughter's stands beside it and must not be
// taken for it.
TEST_F(StartupRun, LongCommandLineNamesAreUsedWhole) {
  const std::string mother = "a_capture_from_the_conference_about_boats.log";
  const std::string daughter = "posts_from_the_conference_about_boats.txt.new";
  ASSERT_GT(mother.size(), 40u);
  ASSERT_GT(daughter.size(), 40u);
  const std::string cut = daughter.substr(0, 40);
  dir.Write(mother, Capture({Post("Ett", 3), Post("Två", 4)}));
  dir.Write(cut, "orört\r\n");

  WholeRun start({mother, daughter}, "");
  EXPECT_EQ(129, start.Run().exit_code);
  EXPECT_EQ("Moderfil   = " + Upper(mother), start.Row(1)) << start.Dump();
  EXPECT_EQ("Dotterfil   = " + Upper(daughter), start.Row(2));
  EXPECT_EQ("Inlägg nr: 2", start.Row(5));

  // J would answer an overwrite question; there is none, so it is the key
  // that goes on from the loader's display.
  WholeRun run({mother, daughter}, "J" + ExtendedKey(kF10) + ExtendedKey(kF1) + "\r");
  EXPECT_EQ(0, run.Run().exit_code);
  const std::string summary = "1 st inlägg av 2 kopierade från " + Upper(mother) + " till " +
                              Upper(daughter) + ".";
  // The console wraps the summary's first line at column 80 (ä and å take
  // two bytes in UTF-8).
  EXPECT_EQ(summary.substr(0, 82), run.Row(1)) << run.Dump();
  EXPECT_EQ(summary.substr(82), run.Row(2));
  EXPECT_EQ(">>> Ett\r\nEtt rad 2\r\nEtt rad 3\r\n\r\n", dir.Read(Upper(daughter)));
  EXPECT_EQ("orört\r\n", dir.Read(cut));
}

// The capture is only read: one that cannot be written (chmod a-w, an
// archive) is browsed and copied from. An existing daughter file that
// cannot be written is asked about like any other; opening it fails,
// whatever the answer, and the run ends with the report, the file
// untouched.
TEST_F(StartupRun, ReadOnlyFiles) {
  using std::filesystem::perms;
  const perms read_only = perms::owner_read | perms::group_read | perms::others_read;
  std::filesystem::permissions(dir.File("m.log"), read_only);
  dir.Write("locked.txt", "gammalt\r\n");
  std::filesystem::permissions(dir.File("locked.txt"), read_only);
  ExpectAsOrdinaryUser(dir, [this] {
    WholeRun run({"m.log", "d.txt"}, "x" + ExtendedKey(kF10) + ExtendedKey(kF1) + "\r");
    const RunResult result = run.Run();
    if (result.exit_code != 0) return "capture: exit " + std::to_string(result.exit_code) + "\n" + run.Dump();
    if (dir.Read("D.TXT") != ">>> Ett\r\nEtt rad 2\r\nEtt rad 3\r\n\r\n") {
      return "capture: the copy is missing\n" + run.Dump();
    }
    for (const char* answer : {"Jx", "Nx"}) {
      WholeRun locked({"m.log", "locked.txt"}, answer);
      const RunResult refused = locked.Run();
      if (refused.exit_code != 1 || refused.error != "travik: cannot open LOCKED.TXT: Permission denied" ||
          locked.Row(2) != std::string("Skall gamla filen LOCKED.TXT skrivas över (J/N)? ") + answer[0]) {
        return "daughter: exit " + std::to_string(refused.exit_code) + " " + refused.error + "\n" +
               locked.Dump();
      }
      if (dir.Read("locked.txt") != "gammalt\r\n") return std::string("daughter: changed");
    }
    return std::string();
  });
}

TEST_F(StartupRun, FileErrorEndsWithAReport) {
  WholeRun run({"m.log", "nf/d.txt"}, "");
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ("travik: cannot ", result.error.substr(0, 15)) << result.error;
  EXPECT_NE(std::string::npos, result.error.find("D.TXT")) << result.error;
}

}  // namespace
}  // namespace travik
