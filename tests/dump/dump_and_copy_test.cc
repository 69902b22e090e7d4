// travik-dump and F10 write a post through the same daughter format: what
// a whole run copies, post after post, is what travik-dump writes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dump/hostile_capture.h"
#include "platform/machine/keyboard.h"
#include "support/program_run.h"
#include "support/whole_run.h"

namespace travik {
namespace {

class DumpAndCopy : public InTempFolder {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(BuildDir() / "travik-dump")) {
      GTEST_SKIP() << "travik-dump is not built here";
    }
  }
};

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
