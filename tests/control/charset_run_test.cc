// Whole runs with the daughter file in UTF-8 (TRAVIK_CHARSET=utf-8): the
// copies read back as UTF-8 text with LF line ends, the file keeps its
// rules for appending and removal, and the printer keeps its CP437.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/whole_run.h"
#include "platform/machine/keyboard.h"

namespace travik {
namespace {

const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF8 = ExtendedKey(travik::kF8);
const std::string kF10 = ExtendedKey(travik::kF10);

class Utf8DaughterRun : public InTempFolder {
 protected:
  Utf8DaughterRun() {
    // Swedish letters as CP437 bytes and in their 7-bit form, and an LF
    // that is not a line end, which stays in its line.
    dir.Write("m.log", "Uppkopplad\r\n>>> A\r\n\x8E" "rende: M\x94tet p\x86 l\x94rdag\r\n"
                       "sju bitar: {|} [\\]\r\nett\nLF\r\n>>> B\r\nrad\r\n");
  }
  // Runs the program on m.log and d.txt with the keys and the daughter file
  // in UTF-8.
  int Run(const std::string& keys) {
    run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"}, keys);
    run->platform.daughter_charset = Charset::kUtf8;
    return run->Run().exit_code;
  }
  std::unique_ptr<WholeRun> run;
};

constexpr std::string_view kCopyOfA =
    ">>> A\nÄrende: Mötet på lördag\nsju bitar: äöå ÄÖÅ\nett◙LF\n\n";

TEST_F(Utf8DaughterRun, CopiesAreUtf8WithLfLineEnds) {
  EXPECT_EQ(0, Run("x" + kF10 + kF10 + kF1 + "\r"));
  EXPECT_EQ(std::string(kCopyOfA) + ">>> B\nrad\n\n", dir.Read("D.TXT")) << run->Dump();
}

TEST_F(Utf8DaughterRun, AppendingAndRemovalKeepTheFileRules) {
  struct Case {
    std::string name;
    std::string before;  // the file before the run, or "-" for none
    std::string answer;  // to the overwrite question
    std::string copies;  // keys after the any-key byte, before F1 Enter
    std::string after;   // the file after the run, or "-" for removed
  } cases[] = {
      {"nothing copied to a new file", "-", "", "", "-"},
      {"appended and nothing copied", "gammalt\r\n\x1A\x1A", "N", "", "gammalt\r\n\x1A\x1A"},
      {"appended after an end-of-file byte", "gammalt\r\n\x1A", "N", kF10,
       "gammalt\r\n" + std::string(kCopyOfA)},
      {"overwritten", "gammalt\r\n", "J", kF10, std::string(kCopyOfA)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.File("d.txt"));
    std::filesystem::remove(dir.File("D.TXT"));
    if (c.before != "-") dir.Write("d.txt", c.before);
    EXPECT_EQ(0, Run(c.answer + "x" + c.copies + kF1 + "\r"));
    const std::string file = c.before != "-" ? "d.txt" : "D.TXT";
    if (c.after == "-") {
      EXPECT_FALSE(dir.Exists(file)) << run->Dump();
    } else {
      EXPECT_EQ(c.after, dir.Read(file)) << run->Dump();
    }
  }
}

TEST_F(Utf8DaughterRun, ThePrinterKeepsItsCp437) {
  EXPECT_EQ(0, Run("x" + kF8 + kF1 + "\rn"));
  const std::string start = "   >>> A\r\n   \x8E" "rende: M\x94tet p\x86 l\x94rdag\r\n";
  EXPECT_EQ(start, run->machine.printed.substr(0, start.size()));
  EXPECT_NE(std::string::npos, run->machine.printed.find("   ett\nLF\r\n"));
}

}  // namespace
}  // namespace travik
