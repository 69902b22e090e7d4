// travik-dump's forms and choices: --utf8, --json (read back by Python's
// JSON parser), --match, --count, --version, "--", and the command lines it
// refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dump/hostile_capture.h"
#include "loading/loaded_capture.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8_text.h"
#include "platform/process/version.h"
#include "support/headless.h"
#include "support/program_run.h"
#include "support/required.h"

namespace travik {
namespace {

using namespace std::string_literals;

// Reads JSON Lines strictly (UTF-8, one object a line with exactly the
// four fields in order and of their types) and writes two files: each
// post's "number kind offset", and its lines as --utf8 writes a post.
constexpr std::string_view kReadJsonLines = R"(
import json, sys
text = open(sys.argv[1], 'rb').read().decode('utf-8')
if text and not text.endswith('\n'):
    sys.exit('the last line has no LF')
def no_constants(name):
    raise ValueError(name)
with open(sys.argv[2], 'w', encoding='utf-8', newline='') as heads, \
     open(sys.argv[3], 'w', encoding='utf-8', newline='') as utf8:
    for line in text.split('\n')[:-1]:
        post = json.loads(line, parse_constant=no_constants)
        assert type(post) is dict and list(post) == ['number', 'kind', 'offset', 'lines'], line
        assert type(post['number']) is int and type(post['offset']) is int, line
        assert type(post['kind']) is str and type(post['lines']) is list, line
        assert all(type(l) is str for l in post['lines']), line
        heads.write('%d %s %d\n' % (post['number'], post['kind'], post['offset']))
        utf8.write(''.join(l + '\n' for l in post['lines']) + '\n')
)";

struct JsonRead {
  std::string heads;  // "number kind offset" a line
  std::string utf8;   // the lines as --utf8 writes them
};

// The JSON Lines read back by Python; fails the test when they are not valid.
JsonRead ReadJsonLines(const std::string& json) {
  TempDir dir;
  dir.Write("in.json", json);
  // The script takes its paths in this order: the JSON to read, then the file for the heads, then
  // the file for the lines. Exchanging the last two would exchange the two fields returned below.
  const ProgramRun python =
      RunPython(kReadJsonLines, ShellQuoted(dir.File("in.json")) + " " +
                                    ShellQuoted(dir.File("heads")) + " " + ShellQuoted(dir.File("utf8")));
  // An EXPECT, since an ASSERT cannot stand in a function that returns a value. When the script
  // fails, the test goes on with whatever the two files hold, and Python's own message says which
  // line was wrong.
  EXPECT_EQ(0, python.status) << python.err;
  return {dir.Read("heads"), dir.Read("utf8")};
}

// Turns the output of a plain dump into what --utf8 must write for the same capture: CR LF becomes
// LF, and an LF on its own becomes a glyph, so "ett\nLF\r\n" gives "ett◙LF\n". The expected text
// thus comes from a separate run of the program.
std::string Utf8Form(std::string_view daughter_form) {
  std::string out;
  AppendUtf8Text(daughter_form, &out);
  return out;
}

// Gives each test a temporary folder of its own, since gtest makes a new fixture object for every
// test. A test writes M.LOG there before it calls Dump, which always names that file.
class DumpForms : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_PRESENT(HaveProgram("travik-dump"), "travik-dump (built beside the tests)");
  }
  // Runs travik-dump on the capture written to the temporary folder.
  ProgramRun Dump(const std::string& options, const std::string& environment = "") {
    // The options go to the shell as they are, so a case brings its own quotes, as in --match
    // 'nothing here'. Only the path is quoted here.
    return RunBuiltProgram("travik-dump", options + " " + ShellQuoted(dir.File("M.LOG")), environment);
  }
  TempDir dir;
};

// The plain dump is the yardstick: --utf8 must equal its converted form, and so must the lines of
// --json once Python has decoded them. An escape written wrongly in the JSON shows up either as a
// parse error or as a difference in the text.
TEST_F(DumpForms, JsonAndUtf8AgreeWithTheDaughterFormOnAHostileCapture) {
  SKIP_UNLESS_PRESENT(HavePython(), "python3");
  std::vector<std::size_t> offsets;
  dir.Write("M.LOG", HostileCapture(&offsets));
  const ProgramRun daughter = Dump("");
  ASSERT_EQ(0, daughter.status) << daughter.err;
  // In the second post, the backspace takes away the "c" in front of it and the NUL is dropped, so
  // "c\x08 d\x00e" ends up as " de" in the line looked for below.
  const std::string utf8 = Utf8Form(daughter.out);
  // The bare LF stays in its line as its glyph.
  EXPECT_NE(std::string::npos, utf8.find("a◙b◙◙ de\n")) << utf8;

  // The second round limits the memory, and the output has to stay the same to the byte: how the
  // capture is divided for loading must not show in posts, numbers or offsets.
  for (const std::string memory : {"", "TRAVIK_MEMORY=40100"}) {
    SCOPED_TRACE(memory);
    const ProgramRun dumped = Dump("--utf8", memory);
    EXPECT_EQ(0, dumped.status);
    EXPECT_EQ(utf8, dumped.out);

    const ProgramRun json = Dump("--json", memory);
    EXPECT_EQ(0, json.status);
    EXPECT_EQ("", json.err);
    const JsonRead read = ReadJsonLines(json.out);
    EXPECT_EQ(utf8, read.utf8);
    // An offset is where the header's line begins, not its marker. The junk in front of the first
    // post is 15 + 7 bytes, so that post is at 22; the second post's offset points at the ESC of
    // its colour code, four bytes before the "(".
    EXPECT_EQ("1 PB " + std::to_string(offsets[0]) + "\n" +   //
                  "2 MSG " + std::to_string(offsets[1]) + "\n" +  //
                  "3 TCL " + std::to_string(offsets[2]) + "\n" +  //
                  "4 PB " + std::to_string(offsets[3]) + "\n",
              read.heads);
    // --json with --utf8 is the same JSON.
    EXPECT_EQ(json.out, Dump("--utf8 --json", memory).out);
  }
}

// Takes the expected offsets from the loader run inside the test, and the kinds from the list
// written out here, so the program's heads are held against something other than its own output.
TEST_F(DumpForms, JsonOfTheSampleCarriesTheLoadersNumbersKindsAndOffsets) {
  SKIP_UNLESS_PRESENT(HavePython(), "python3");
  std::filesystem::copy_file(SourceDir() / "samples" / "KAVRIN.LOG", dir.File("M.LOG"));
  LoadedCapture loaded(dir.Read("M.LOG"));
  loaded.Load();
  const std::vector<std::string> kinds = {"MSG", "MSG", "MSG", "MSG", "TCL", "TCL",
                                          "TCL", "MSG", "PB",  "PB",  "PB"};
  // Has to stop the test on a mismatch, because the loop below indexes the offsets by the length
  // of kinds.
  ASSERT_EQ(kinds.size(), loaded.progress.offsets.size());
  std::string heads;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    heads += std::to_string(i + 1) + " " + kinds[i] + " " + std::to_string(loaded.progress.offsets[i]) + "\n";
  }
  // With little memory the numbers must still run on from 1 to 11 through the whole capture, and
  // the offsets must still count from its first byte.
  const ProgramRun json = Dump("--json", "TRAVIK_MEMORY=41000");
  EXPECT_EQ(0, json.status) << json.err;
  const JsonRead read = ReadJsonLines(json.out);
  EXPECT_EQ(heads, read.heads);
  EXPECT_EQ(Utf8Form(Dump("").out), read.utf8);
  // A fixed line, written out by hand: the comparison above converts with the project's own code,
  // so an error shared by both sides would pass it.
  EXPECT_NE(std::string::npos, read.utf8.find("Ärende: Mötet på lördag\n"));
}

// A post is kept whole when one of its lines, the header included, holds the text, with case
// ignored for Swedish letters too. "åsa" finds "Åsa" in post 1 and "åSA" in post 3 but not "asa"
// in post 4, because å and a stay different letters.
TEST_F(DumpForms, MatchKeepsThePostsWithALineThatHoldsTheText) {
  dir.Write("M.LOG", Utf8ToCp437(">>> Ett\r\nHej \xC3\x85sa!\r\n"          // Hej Åsa!
                                 ">>> Tv\xC3\xA5\r\nhejsan\r\n"            // Två
                                 ">>> Tre\r\nHEJ \xC3\xA5SA\r\n"           // HEJ åSA
                                 ">>> Fyra\r\nasa utan ring\r\n"));
  const std::string post_1 = ">>> Ett\r\nHej \x8Fsa!\r\n\r\n";
  const std::string post_3 = ">>> Tre\r\nHEJ \x86SA\r\n\r\n";
  // Finding nothing is no error: the output is empty, or "0" with --count, and the exit code is
  // still 0. The case with "-" finds nothing because no line of the capture holds one.
  struct Case {
    std::string options;
    std::string out;
  } cases[] = {
      {"--match '\xC3\xA5sa'", post_1 + post_3},  // åsa
      {"--match='\xC3\x85SA' --count", "2\n"},   // ÅSA
      {"--count --match hej", "3\n"},
      {"--match HEJSAN", ">>> Tv\x86\r\nhejsan\r\n\r\n"},
      {"--match 'nothing here'", ""},
      {"--match 'nothing here' --count", "0\n"},
      {"--match tre --utf8", ">>> Tre\nHEJ åSA\n\n"},
      // A text that begins with "-" is a value all the same.
      {"--match '-'", ""},
      {"--count", "4\n"},
  };
  for (const Case& c : cases) {
    for (const std::string memory : {"", "TRAVIK_MEMORY=40100"}) {
      const ProgramRun run = Dump(c.options, memory);
      EXPECT_EQ(0, run.status) << c.options << " " << run.err;
      EXPECT_EQ(c.out, run.out) << c.options << " " << memory;
    }
  }
  // Comes after the loop so that the cases above run even where Python is absent.
  SKIP_UNLESS_PRESENT(HavePython(), "python3");
  // The posts keep their numbers from the whole capture, 1 and 3 rather than 1 and 2. Å is one
  // byte in CP437, so post 1 takes 9 + 10 bytes and post 2 takes 9 + 8, which puts post 3 at 36.
  EXPECT_EQ("1 PB 0\n3 PB 36\n", ReadJsonLines(Dump("--json --match '\xC3\x85sa'").out).heads);
}

TEST_F(DumpForms, VersionHelpAndTheEndOfOptions) {
  const ProgramRun version = RunBuiltProgram("travik-dump", "--version");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("travik-dump " + std::string(kVersion) + "\n", version.out);
  EXPECT_EQ(version.out, RunBuiltProgram("travik-dump", "-V").out);
  // --help wins over everything else on the line, even a contradiction.
  for (const std::string options : {"--help", "-h", "--json --count --help x y"}) {
    const ProgramRun help = RunBuiltProgram("travik-dump", options);
    EXPECT_EQ(0, help.status) << options;
    EXPECT_EQ("", help.err);
    EXPECT_EQ(0u, help.out.find("usage: travik-dump [--count | --json | --utf8] [--match TEXT] [--] MOTHER\n"));
    for (std::string_view named : {"--utf8", "--json", "--match TEXT", "--count", "--version"}) {
      EXPECT_NE(std::string::npos, help.out.find(named)) << named;
    }
  }
  // After "--" a name may begin with "-".
  dir.Write("-x.log", ">>> A\r\n");
  // Goes in front of the command, so the program runs inside the folder and can be given the bare
  // name. A full path would begin with "/" and not test the leading "-".
  const std::string in_dir = "cd " + ShellQuoted(dir.path()) + " &&";
  const ProgramRun dashed = RunBuiltProgram("travik-dump", "--count -- -x.log", in_dir);
  EXPECT_EQ(0, dashed.status) << dashed.err;
  EXPECT_EQ("1\n", dashed.out);
  // Without "--" the same name is read as an option and refused.
  EXPECT_EQ(2, RunBuiltProgram("travik-dump", "--count -x.log", in_dir).status);
}

// Standard error is compared in full, so a refusal is one message and the usage line, with nothing
// on standard output. The name x is only a placeholder: the command line is refused before a
// missing file could be reported.
TEST_F(DumpForms, RefusesWrongCommandLinesWithExitCode2) {
  dir.Write("M.LOG", ">>> A\r\n");
  const std::string hint = "usage: travik-dump [--count | --json | --utf8] [--match TEXT] [--] MOTHER\n";
  // --count is named first in its conflicts whichever option came first on the line. The euro sign
  // has no place in code page 437, so a --match text made of it alone gets the same answer as an
  // empty one.
  struct Case {
    std::string arguments;
    std::string error;
  } cases[] = {
      {"", "no capture given"},
      {"a b", "only one capture can be given"},
      {"--bogus x", "unknown option '--bogus'"},
      {"-c x", "unknown option '-c'"},
      {"--json --count x", "'--count' writes no posts, so it cannot go with '--json'"},
      {"--count --utf8 x", "'--count' writes no posts, so it cannot go with '--utf8'"},
      {"--match a --match b x", "only one '--match' can be given"},
      {"--match", "option '--match' needs a value"},
      {"--match '' x", "'--match' needs a text of at least one character of code page 437"},
      {"--match '\xE2\x82\xAC' x", "'--match' needs a text of at least one character of code page 437"},
      {"--json=yes x", "option '--json' takes no value"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunBuiltProgram("travik-dump", c.arguments);
    EXPECT_EQ(2, run.status) << c.arguments;
    EXPECT_EQ("", run.out) << c.arguments;
    EXPECT_EQ("travik-dump: " + c.error + "\n" + hint, run.err) << c.arguments;
  }
}

}  // namespace
}  // namespace travik
