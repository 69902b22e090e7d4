#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/keyboard.h"

namespace travik {
namespace {

const std::string kRight = ExtendedKey(travik::kRight);
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kUp = ExtendedKey(travik::kUp);
const std::string kDown = ExtendedKey(travik::kDown);
const std::string kPgUp = ExtendedKey(travik::kPgUp);
const std::string kPgDn = ExtendedKey(travik::kPgDn);

/// Rows first to first + count - 1 hold lines from, from + 1, ... of post
/// name (line 1 being its start line).
void ExpectLines(const WholeRun& run, int first_row, std::string_view name, int from, int count) {
  for (int i = 0; i < count; ++i) {
    const int line = from + i;
    const std::string text =
        line == 1 ? ">>> " + std::string(name) : std::string(name) + " rad " + std::to_string(line);
    EXPECT_EQ(text, run.Row(first_row + i)) << "row " << first_row + i << "\n" << run.Dump();
  }
}

class MainLoopRun : public InTempFolder {
 protected:
  MainLoopRun() {
    dir.Write("m.log", Capture({Post("A", 3), Post("B", 30), Post("C", 22), Post("D", 23)}));
  }
  /// Runs with the press-any-key byte and then keys, until they run out.
  void Browse(WholeRun* run) {
    ASSERT_EQ(129, run->Run().exit_code) << run->Dump();
  }
};

TEST_F(MainLoopRun, PagingAndKeysAtRest) {
  // Each run presses a key at "TRYCK NÅGON TANGENT!", then the keys given;
  // the text area then shows count lines of a post from line from on, the
  // rows below them are blank, and row 24 holds the bar given.
  struct Case {
    const char* what;
    std::string keys;
    const char* post;
    int from;
    int count;
    std::string bar;
  };
  const Case cases[] = {
      {"a post longer than the text area stops in the page wait",
       kRight, "B", 1, 22, kPagingLine},
      {"PgDn there brings the rest; at rest the status bar is drawn",
       kRight + kPgDn, "B", 22, 9, StatusLine("   0", "   2")},
      {"Up at rest scrolls back by exactly one line and stays at rest",
       kRight + kPgDn + kUp, "B", 21, 10, StatusLine("   0", "   2")},
      {"PgUp at rest goes back to the first page and its page wait",
       kRight + kPgDn + kPgUp, "B", 1, 22, kPagingLine},
      {"a post of 22 lines comes to rest without a page wait",
       kRight + kRight, "C", 1, 22, StatusLine("   0", "   3")},
      {"a post of 23 lines waits with line 23 pending",
       kRight + kRight + kRight, "D", 1, 22, kPagingLine},
      {"Down there brings line 23 in and comes to rest",
       kRight + kRight + kRight + kDown, "D", 2, 22, StatusLine("   0", "   4")},
      {"Up after one line-wise scroll of a 23-line post: lines 1-22 and the page wait",
       kRight + kRight + kRight + kDown + kUp, "D", 1, 22, kPagingLine},
      {"Left from the page wait shows the previous post",
       kRight + kLeft, "A", 1, 3, StatusLine("   0", "   1")},
      {"Left at rest shows the previous post from its first line",
       kRight + kRight + kLeft, "B", 1, 22, kPagingLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WholeRun run({"m.log", "d.txt"}, "x" + c.keys);
    Browse(&run);
    ExpectLines(run, 1, c.post, c.from, c.count);
    if (c.count < 22) {
      EXPECT_EQ("", run.Row(c.count + 1));
    }
    EXPECT_EQ(c.bar, run.Row(24));
  }
}

TEST_F(MainLoopRun, KeysThatChangeNothingAtRest) {
  // At rest on post A (3 lines), the batch's first, and on post C (22
  // lines), where Left would go back.
  const std::string keys[] = {kLeft,           kUp,       kPgUp, kDown, kPgDn,
                              ExtendedKey(kF5), ExtendedKey(kF2), "a", "\x03", "\r", "\x1B"};
  for (const std::string& key : keys) {
    SCOPED_TRACE(Cp437ToUtf8(key));
    WholeRun first({"m.log", "d.txt"}, "x" + key);
    Browse(&first);
    ExpectLines(first, 1, "A", 1, 3);
    EXPECT_EQ("", first.Row(4));
    EXPECT_EQ(StatusLine("   0", "   1"), first.Row(24));

    if (key == kLeft) continue;
    WholeRun full({"m.log", "d.txt"}, "x" + kRight + kRight + key);
    Browse(&full);
    ExpectLines(full, 1, "C", 1, 22);
    EXPECT_EQ(StatusLine("   0", "   3"), full.Row(24));
  }
}

// The status bar is drawn again after F1, F10, Up, PgUp, Left and Right,
// and after no other key: whatever covered its rows stays.
TEST_F(MainLoopRun, StatusBarIsDrawnAgainAfterRedrawKeysOnly) {
  struct Case {
    std::string key;
    bool redrawn;
  };
  const Case cases[] = {
      {kUp, true},         {kPgUp, true},  {kLeft, true},
      {ExtendedKey(kF8), false}, {kDown, false}, {kPgDn, false},
      {ExtendedKey(kF5), false}, {ExtendedKey(kF2), false}, {"a", false},
      {"\x03", false},
  };
  for (const Case& c : cases) {
    WholeRun run({"m.log", "d.txt"}, "x" + c.key);
    // Before the key is read, something covers the bar's middle row.
    run.keyboard.before_read = [&run](std::size_t read) {
      if (read == 1) run.machine.screen.SetRowCharacters(24, "covered");
    };
    Browse(&run);
    EXPECT_EQ(c.redrawn ? StatusLine("   0", "   1") : "covered", run.Row(24))
        << Cp437ToUtf8(c.key);
  }
}

TEST_F(MainLoopRun, HardcopyAtRestPrintsAndLeavesTheScreen) {
  WholeRun run({"m.log", "d.txt"}, "x" + ExtendedKey(kF8));
  Browse(&run);
  EXPECT_EQ("   >>> A\r\n   A rad 2\r\n   A rad 3\r\n\r\n", run.machine.printed);
  ExpectLines(run, 1, "A", 1, 3);

  WholeRun printer({"m.log", "PRN"}, "x" + ExtendedKey(kF8));
  Browse(&printer);
  EXPECT_EQ("", printer.machine.printed);
}

// Going from post to post from inside page waits, hundreds of times, must
// not deepen the calls: each post change lets the one drawing loop go on.
TEST_F(MainLoopRun, PostChangesFromPageWaitsKeepTheCallDepth) {
  std::vector<std::vector<std::string>> posts;
  for (int i = 1; i <= 400; ++i) posts.push_back(Post("P" + std::to_string(i), 25));
  dir.Write("long.log", Capture(posts));

  // Every post waits for a page; each key below changes posts from there.
  std::string keys = "x";
  for (int i = 0; i < 120; ++i) keys += kRight + kDown + ExtendedKey(kF10) + kRight + kLeft;
  WholeRun run({"long.log", "d.txt"}, keys);
  std::vector<std::uintptr_t> frames;
  run.keyboard.before_read = [&frames](std::size_t) {
    frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  };
  Browse(&run);

  // 120 rounds: 2 x Right + F10 forward, Left back: 241 posts forward.
  EXPECT_EQ(">>> P241", run.Row(1)) << run.Dump();
  ASSERT_GT(frames.size(), 400u);
  const auto deepest = [&frames](std::size_t from, std::size_t to) {
    return *std::min_element(frames.begin() + static_cast<std::ptrdiff_t>(from),
                             frames.begin() + static_cast<std::ptrdiff_t>(to));
  };
  EXPECT_EQ(deepest(0, 40), deepest(0, frames.size()));
}

}  // namespace
}  // namespace travik
