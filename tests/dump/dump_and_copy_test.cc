// travik-dump and F10 write a post through the same daughter format: what
// a whole run copies, post after post, is what travik-dump writes, and on a
// small capture both are the bytes written out here.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dump/hostile_capture.h"
#include "platform/machine/keyboard.h"
#include "support/program_run.h"
#include "support/required.h"
#include "support/whole_run.h"

namespace travik {
namespace {

class DumpAndCopy : public InTempFolder {
 protected:
  void SetUp() override {
    SKIP_UNLESS_PRESENT(HaveProgram("travik-dump"), "travik-dump (built beside the tests)");
  }
};

// Both posts of a small capture copied with F10, in each character set:
// the 7-bit letters and the CP437 letter as Swedish letters, the LF kept in
// its line, the lines ended as the set ends them, and an empty line after
// each post.
TEST_F(DumpAndCopy, CopiesOfASmallCaptureAreTheBytesOfItsPostsInBothCharacterSets) {
  dir.Write("m.log", ">>> Om b}tar\r\nF\x94rsta\nraden\r\n(Text  7) Eva\r\nHej\r\n(Text 7 slut)\r\n");
  const struct {
    Charset charset;
    const char* option;
    std::string copies;
  } cases[] = {
      {Charset::kCp437, "",
       ">>> Om b\x86tar\r\nF\x94rsta\nraden\r\n\r\n(Text  7) Eva\r\nHej\r\n(Text 7 slut)\r\n\r\n"},
      {Charset::kUtf8, "--utf8 ",
       ">>> Om båtar\nFörsta◙raden\n\n(Text  7) Eva\nHej\n(Text 7 slut)\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    std::filesystem::remove(dir.File("D.TXT"));
    WholeRun run({"m.log", "d.txt"}, "x" + ExtendedKey(kF10) + ExtendedKey(kF10) + "\r");
    run.platform.daughter_charset = c.charset;
    ASSERT_EQ(0, run.Run().exit_code) << run.Dump();
    EXPECT_EQ(c.copies, dir.Read("D.TXT"));
    const ProgramRun dump = RunBuiltProgram("travik-dump", c.option + ShellQuoted(dir.File("m.log")));
    EXPECT_EQ(0, dump.status) << dump.err;
    EXPECT_EQ(c.copies, dump.out);
  }
}

TEST_F(DumpAndCopy, CopiesOfEveryPostAreWhatTravikDumpWritesInBothCharacterSets) {
  std::vector<std::size_t> offsets;
  dir.Write("m.log", HostileCapture(&offsets));
  // Any key after the load, F10 on every post (the last one's leads to the
  // summary), and Enter there.
  std::string keys = "x";
  for (std::size_t i = 0; i < offsets.size(); ++i) keys += ExtendedKey(kF10);
  keys += "\r";
  for (const Charset charset : {Charset::kCp437, Charset::kUtf8}) {
    const bool utf8 = charset == Charset::kUtf8;
    SCOPED_TRACE(utf8 ? "utf-8" : "cp437");
    std::filesystem::remove(dir.File("D.TXT"));
    WholeRun run({"m.log", "d.txt"}, keys);
    run.platform.daughter_charset = charset;
    ASSERT_EQ(0, run.Run().exit_code) << run.Dump();
    EXPECT_EQ(0u, run.keyboard.remaining());
    const ProgramRun dump =
        RunBuiltProgram("travik-dump", std::string(utf8 ? "--utf8 " : "") + ShellQuoted(dir.File("m.log")));
    ASSERT_EQ(0, dump.status) << dump.err;
    EXPECT_EQ(dump.out, dir.Read("D.TXT"));
  }
}

}  // namespace
}  // namespace travik
