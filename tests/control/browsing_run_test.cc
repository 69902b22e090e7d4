#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "support/whole_run.h"
#include "platform/machine/keyboard.h"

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

// At rest on post A, the status bar is written again after Up, PgUp and
// Left, which find nothing to do there, and no row of the screen is written
// after any other key: the idle loop leaves the terminal alone.
TEST_F(MainLoopRun, StatusBarIsWrittenAgainAfterBrowsingKeysOnly) {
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
    SCOPED_TRACE(Cp437ToUtf8(c.key));
    WholeRun run({"m.log", "d.txt"}, "x" + c.key);
    // The rows written between the first key at rest and the next read.
    std::uint32_t written = 0;
    run.keyboard.before_read = [&run, &written](std::size_t read) {
      if (read == 1) run.machine.screen.ForgetChanges();
      written = run.machine.screen.changed_rows();
    };
    Browse(&run);
    const std::uint32_t bar_rows = 0x7u << 22;
    EXPECT_EQ(c.redrawn ? bar_rows : 0u, written);
    EXPECT_EQ(StatusLine("   0", "   1"), run.Row(24));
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

// In the page wait on the first page of L, the batch's first post: keys
// that change nothing leave the page and its bar, and Down afterwards
// still scrolls from where the page was.
TEST_F(MainLoopRun, KeysThatChangeNothingInThePageWait) {
  dir.Write("l.log", Capture({Post("L", 30), Post("M", 3)}));
  const std::string keys[] = {kUp,  kPgUp, kLeft, ExtendedKey(kF5), ExtendedKey(kF2), ExtendedKey(kIns),
                              "a",  "H",   "\r",  "\x1B",           "\x03"};
  for (const std::string& key : keys) {
    SCOPED_TRACE(Cp437ToUtf8(key));
    WholeRun run({"l.log", "d.txt"}, "x" + key + kDown);
    Browse(&run);
    ExpectLines(run, 1, "L", 2, 22);
    EXPECT_EQ(kPagingLine, run.Row(24));
  }
}

TEST_F(MainLoopRun, HardcopyInThePageWaitPrintsAndLeavesThePageAsItWas) {
  // B waits for a page; F8 prints it whole, and the screen is untouched
  // until the next key, Down, scrolls from where it was.
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + ExtendedKey(kF8) + kDown);
  std::uint32_t changed_at_down = 1;
  run.keyboard.before_read = [&run, &changed_at_down](std::size_t read) {
    if (read == 3) run.machine.screen.ForgetChanges();
    if (read == 5) changed_at_down = run.machine.screen.changed_rows();
  };
  Browse(&run);
  EXPECT_EQ(0u, changed_at_down);
  std::string printed = "   >>> B\r\n";
  for (int i = 2; i <= 30; ++i) printed += "   B rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(printed + "\r\n", run.machine.printed);
  ExpectLines(run, 1, "B", 2, 22);
  EXPECT_EQ(kPagingLine, run.Row(24));

  // With the printer as the daughter F8 does nothing.
  WholeRun printer({"m.log", "PRN"}, "x" + kRight + ExtendedKey(kF8) + kDown);
  Browse(&printer);
  EXPECT_EQ("", printer.machine.printed);
  ExpectLines(printer, 1, "B", 2, 22);
}

// F10 in the page wait copies the whole post and shows the next one; on the
// batch's last post it, like Right, opens the summary, whose way back shows
// the post again from its first line, in its page wait.
TEST_F(MainLoopRun, CopyAndRightFromThePageWait) {
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + ExtendedKey(kF10));
  Browse(&run);
  ExpectLines(run, 1, "C", 1, 22);
  EXPECT_EQ(StatusLine("   1", "   3"), run.Row(24));
  std::string copied = ">>> B\r\n";
  for (int i = 2; i <= 30; ++i) copied += "B rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(copied + "\r\n", dir.Read("D.TXT"));

  const struct {
    std::string key;
    const char* summary;
  } last_post[] = {
      {kRight, "0 st inlägg av 4 kopierade från M.LOG till E.TXT."},
      {ExtendedKey(kF10), "1 st inlägg av 4 kopierade från M.LOG till E.TXT."},
  };
  for (const auto& [key, expected_summary] : last_post) {
    SCOPED_TRACE(expected_summary);
    std::filesystem::remove(dir.File("E.TXT"));
    std::string summary;
    WholeRun last({"m.log", "e.txt"}, "x" + kRight + kRight + kRight + key + kLeft);
    last.keyboard.before_read = [&](std::size_t read) {
      if (read == 9) summary = last.Row(1);
    };
    Browse(&last);
    EXPECT_EQ(expected_summary, summary);
    ExpectLines(last, 1, "D", 1, 22);
    EXPECT_EQ(kPagingLine, last.Row(24));
  }
}

// Going from post to post over and over, from page waits and from rest,
// through copies and the summary's way back, must not deepen the calls:
// every post change lets the one drawing loop go on. Each case repeats a
// round of keys that comes back to the same places; a call that went one
// level deeper at each post change would read the later rounds' keys
// deeper than the first round's.
TEST_F(MainLoopRun, PostChangesKeepTheCallDepth) {
  // Posts of 23 lines wait for a page, and Down brings them to rest.
  std::vector<std::vector<std::string>> posts;
  for (int i = 1; i <= 8; ++i) posts.push_back(Post("P" + std::to_string(i), 23));
  dir.Write("long.log", Capture(posts));
  const std::string kF10 = ExtendedKey(travik::kF10);
  const std::string kF1 = ExtendedKey(travik::kF1);
  constexpr int kRounds = 3;
  const struct {
    const char* what;
    std::string round;
    const char* row1;
  } cases[] = {
      {"Right, Left and F10 in page waits, Down to rest", kRight + kRight + kLeft + kF10 + kDown,
       "P7 rad 2"},
      {"Right, F10 and Left from rest", kDown + kRight + kDown + kF10 + kDown + kLeft, ">>> P4"},
      {"the summary's way back", kRight + kF1 + kLeft, ">>> P4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.File("D.TXT"));
    WholeRun run({"long.log", "d.txt"}, "x" + Repeat(c.round, kRounds));
    std::vector<std::uintptr_t> frames;
    run.keyboard.before_read = [&frames](std::size_t) {
      frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    };
    Browse(&run);
    EXPECT_EQ(c.row1, run.Row(1)) << run.Dump();
    // Every key byte was read, and the read that found no more.
    ASSERT_EQ(1 + kRounds * c.round.size() + 1, frames.size());
    // The stack grows down: no key is read deeper than those of the first
    // round, whatever places they are read in.
    const auto first_round_end = frames.begin() + static_cast<std::ptrdiff_t>(1 + c.round.size());
    EXPECT_EQ(*std::min_element(frames.begin(), first_round_end),
              *std::min_element(frames.begin(), frames.end()));
  }
}

}  // namespace
}  // namespace travik
