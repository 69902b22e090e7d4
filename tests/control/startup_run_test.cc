#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/keyboard.h"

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
  const std::string cancels[] = {"\x1B", ExtendedKey(kF1), "###\r"};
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
  EXPECT_EQ("╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗",
            run.Row(23));
  EXPECT_EQ(StatusLine("   0", "   1"), run.Row(24));
  EXPECT_EQ("╚═════════════╩═════════════╩═════════════╩═══════════════╩═══════════════════╝",
            run.Row(25));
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

TEST_F(StartupRun, FileErrorEndsWithAReport) {
  WholeRun run({"m.log", "nf/d.txt"}, "");
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ("travik: cannot ", result.error.substr(0, 15)) << result.error;
  EXPECT_NE(std::string::npos, result.error.find("D.TXT")) << result.error;
}

}  // namespace
}  // namespace travik
