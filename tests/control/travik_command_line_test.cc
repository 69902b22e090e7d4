// travik's own command line, run as a program: what it answers without a
// terminal, and what it refuses.
#include "control/travik_command_line.h"

#include <string>

#include <gtest/gtest.h>

#include "control/travik_usage.h"
#include "platform/process/version.h"
#include "support/program_run.h"
#include "support/required.h"

namespace travik {
namespace {

const std::string kHint = "användning: travik [--help] [--version] [--] [MODERFIL [DOTTERFIL]]\n";
const std::string kNoTerminal = "travik: standard input and output must be a terminal\n";
const std::string kNoTerminalForKeys =
    "travik: with the capture on standard input, keys are read from /dev/tty: it and standard "
    "output must be a terminal\n";
const std::string kNoDaughterMinus =
    "travik: the daughter file cannot be '-': standard output shows the screen\n";

class TravikCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_PRESENT(HaveProgram("travik"), "travik (built beside the tests)");
  }
};

TEST_F(TravikCommandLine, HelpAndVersionNeedNoTerminal) {
  for (const std::string options : {"--help", "-h", "m.log --help"}) {
    const ProgramRun help = RunBuiltProgram("travik", options);
    EXPECT_EQ(0, help.status) << options;
    EXPECT_EQ(TravikUsage(), help.out) << options;
    EXPECT_EQ("", help.err) << options;
  }
  for (const std::string options : {"--version", "-V"}) {
    const ProgramRun version = RunBuiltProgram("travik", options);
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("travik " + std::string(kVersion) + "\n", version.out);
  }
  // The help names the keys, the printer's options, the environment and
  // the exit codes.
  const std::string usage = TravikUsage();
  for (std::string_view named : {"PRN/62/S", "PgDn", "F10", "Home", "1-9", "TRAVIK_CHARSET",
                                 "TRAVIK_MEMORY", "TRAVIK_PRINTER", "NO_COLOR", "VTE_VERSION",
                                 "Slutstatus", "inläggslistan", "Mellanslag", "  T ", "  U ",
                                 "  & ", "  Tab "}) {
    EXPECT_NE(std::string::npos, usage.find(named)) << named;
  }
}

TEST_F(TravikCommandLine, WrongOptionsAndSettingsEndWithExitCode2) {
  struct Case {
    std::string arguments;
    std::string environment;
    std::string err;
  } cases[] = {
      {"--bogus", "", "travik: unknown option '--bogus'\n" + kHint},
      {"m.log -x", "", "travik: unknown option '-x'\n" + kHint},
      {"--help=yes", "", "travik: option '--help' takes no value\n" + kHint},
      // A wrong option is reported before --help is answered.
      {"--nope --help", "", "travik: unknown option '--nope'\n" + kHint},
      {"--help --nope", "", "travik: unknown option '--nope'\n" + kHint},
      {"m.log", "TRAVIK_CHARSET=latin1",
       "travik: TRAVIK_CHARSET must be utf-8 or cp437 (or unset), not \"latin1\"\n"},
      // Without options the run begins as always, and here finds no
      // terminal; "--" lets a name begin with "-".
      {"", "", kNoTerminal},
      {"-- -x.log --help", "", kNoTerminal},
      {"m.log d.txt", "TRAVIK_CHARSET=utf-8", kNoTerminal},
      {"m.log", "TRAVIK_CHARSET=", kNoTerminal},
      // "-" as the mother reads standard input, with keys from the
      // terminal, which is missing here too; "-" is no daughter file.
      {"- d.txt", "", kNoTerminalForKeys},
      {"-- -", "", kNoTerminalForKeys},
      {"m.log -", "", kNoDaughterMinus},
      {"- -", "", kNoDaughterMinus},
      {"-- m.log - x", "TRAVIK_CHARSET=latin1", kNoDaughterMinus},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunBuiltProgram("travik", c.arguments, c.environment);
    EXPECT_EQ(2, run.status) << c.arguments;
    EXPECT_EQ("", run.out) << c.arguments;
    EXPECT_EQ(c.err, run.err) << c.environment << " " << c.arguments;
  }
  // --help and --version answer whatever the settings hold.
  EXPECT_EQ(0, RunBuiltProgram("travik", "--version", "TRAVIK_CHARSET=latin1").status);
}

}  // namespace
}  // namespace travik
