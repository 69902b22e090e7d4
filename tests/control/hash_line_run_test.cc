// A capture line that reads "###" is an ordinary line of its post: it is
// shown, copied and printed, and the posts are counted as the loader
// counted them, also when the capture is loaded in parts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kF5 = ExtendedKey(travik::kF5);
const std::string kF10 = ExtendedKey(travik::kF10);

class HashLineRun : public InTempFolder {
 protected:
  HashLineRun() {
    dir.Write("m.log", Capture({{">>> A", "före", "###", "efter"}, {">>> B", "#\b###"}}));
  }
};

TEST_F(HashLineRun, IsShownCopiedAndPrinted) {
  const std::string copied = Utf8ToCp437(">>> A\r\nföre\r\n###\r\nefter\r\n\r\n>>> B\r\n###\r\n\r\n");
  struct Case {
    const char* name;
    const char* daughter;
    std::size_t memory;
    std::string keys;  // after the key that ends the first wait
  } cases[] = {
      {"one batch", "d1.txt", 64u << 20, kF10 + kF10 + "\r"},
      {"a batch a post", "d2.txt", kOnePostPerBatch, kF10 + kF5 + "y" + kF10 + "\r"},
  };
  for (const Case& c : cases) {
    WholeRun copy({"m.log", c.daughter}, "x" + c.keys, c.memory);
    EXPECT_EQ(0, copy.Run().exit_code) << c.name;
    const std::string daughter = ProgramName(c.daughter);
    EXPECT_EQ(copied, dir.Read(daughter)) << c.name;
    EXPECT_EQ("2 st inlägg av 2 kopierade från M.LOG till " + daughter + ".", copy.Row(1))
        << copy.Dump();
  }

  // On screen the line stands between its neighbours.
  WholeRun screen({"m.log", "e.txt"}, "x" + ExtendedKey(travik::kF1) + "\r");
  std::vector<std::string> rows;
  screen.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed != 1) return;
    for (int r = 1; r <= 25; ++r) rows.push_back(screen.Row(r));
  };
  EXPECT_EQ(0, screen.Run().exit_code);
  ASSERT_EQ(25u, rows.size());
  EXPECT_EQ(">>> A", rows[0]);
  EXPECT_EQ("före", rows[1]);
  EXPECT_EQ("###", rows[2]);
  EXPECT_EQ("efter", rows[3]);
  EXPECT_EQ("", rows[4]);
  EXPECT_EQ(StatusLine("   0", "   1"), rows[23]);

  // The printer receives it with its margin; "n" declines the form feed.
  WholeRun print({"m.log", "PRN"}, "x" + kF10 + kF10 + "\rn");
  EXPECT_EQ(0, print.Run().exit_code);
  EXPECT_EQ(Utf8ToCp437("   >>> A\r\n   före\r\n   ###\r\n   efter\r\n\r\n   >>> B\r\n   ###\r\n\r\n"),
            print.machine.printed);
}

}  // namespace
}  // namespace travik
