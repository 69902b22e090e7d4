// Whole runs through the post list: its rows and bar, moving the cursor,
// the ways out of it, finding, marking, copying the marked posts, the
// end-of-batch menu's refusal while marks remain, and the summary's way
// back to the list.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "platform/process/termination.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kRight = ExtendedKey(travik::kRight);
const std::string kUp = ExtendedKey(travik::kUp);
const std::string kDown = ExtendedKey(travik::kDown);
const std::string kPgUp = ExtendedKey(travik::kPgUp);
const std::string kPgDn = ExtendedKey(travik::kPgDn);
const std::string kHome = ExtendedKey(travik::kHome);
const std::string kEnd = ExtendedKey(travik::kEnd);
const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF5 = ExtendedKey(travik::kF5);
const std::string kF8 = ExtendedKey(travik::kF8);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kEsc = "\x1B";

// The colour bytes of a run in colour, and of the cursor's row.
constexpr std::uint8_t kPlain = 0x1E;
constexpr std::uint8_t kReversed = 0xE1;

// Rows 23 to 25 of the list's bar in a batch of fewer than 10,000 posts.
const std::string kListTop =
    "╔══════════╦══════════════════╦═══════════╦════════╦══════════════════════════╗";
const std::string kListBottom =
    "╚══════════╩══════════════════╩═══════════╩════════╩══════════════════════════╝";
std::string ListBar(int marked, int in_memory) {
  char counts[32];
  std::snprintf(counts, sizeof counts, " Mark: %4d av %4d       ", marked, in_memory);
  return "║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║" + std::string(counts) + "║";
}

// Posts P1 to Pn, each of its start line and one more.
std::vector<std::vector<std::string>> OneLinerPosts(int n) {
  std::vector<std::vector<std::string>> posts;
  for (int i = 1; i <= n; ++i) posts.push_back(Post("P" + std::to_string(i), 2));
  return posts;
}

class PostListRun : public InTempFolder {
 protected:
  /// A run on m.log with the press-any-key byte and keys, until the keys
  /// run out.
  std::unique_ptr<WholeRun> Browse(const std::string& keys, const std::string& daughter = "d.txt",
                                   std::size_t memory = 64u << 20) {
    std::filesystem::remove(dir.File("D.TXT"));
    auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", daughter}, "x" + keys,
                                          memory);
    EXPECT_EQ(129, run->Run().exit_code) << run->Dump();
    return run;
  }

  /// The rows of the text area in reversed colours.
  static std::vector<int> ReversedRows(const WholeRun& run) {
    std::vector<int> rows;
    for (int row = 1; row <= 22; ++row) {
      const auto& screen = run.machine.screen;
      const bool reversed = screen.At(row, 1).colour == kReversed;
      for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(reversed ? kReversed : kPlain, screen.At(row, column).colour)
            << "row " << row << " column " << column;
      }
      if (reversed) rows.push_back(row);
    }
    return rows;
  }

  /// The number on a row of the list.
  static int NumberOn(const WholeRun& run, int row) { return std::stoi(run.Row(row)); }
};

TEST_F(PostListRun, RowsShowNumberMarkAndFirstLineCutWhereTheRowEnds) {
  // 10,002 posts: the numbers take five columns. Post 10,001's first line
  // is longer than its row, with Swedish letters sent in 7-bit form and an
  // LF kept in the line, which shows as its glyph.
  auto posts = OneLinerPosts(10002);
  posts[10000][0] =
      ">>> Hej fr}n [sa: ett\nLF mitt i raden, och raden {r l{ngre {n vad listan har plats f|r";
  dir.Write("m.log", Capture(posts));
  // From the last post: the list's last page; Up, then Space marks 10,001
  // and moves the cursor down to 10,002.
  auto run = Browse(kEnd + "l" + kUp + " ");
  EXPECT_EQ(" 9981   >>> P9981", run->Row(1)) << run->Dump();
  EXPECT_EQ("10001 * >>> Hej från Äsa: ett◙LF mitt i raden, och raden är längre än vad listan",
            run->Row(21));
  EXPECT_EQ("10002   >>> P10002", run->Row(22));
  EXPECT_EQ(std::vector<int>{22}, ReversedRows(*run));
  EXPECT_EQ(kListTop, run->Row(23));
  EXPECT_EQ("║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║ Mark:     1 av 10002     ║",
            run->Row(24));
  EXPECT_EQ(kListBottom, run->Row(25));
  // The row takes all 80 columns; the bar leaves column 80 blank.
  EXPECT_EQ('n', run->machine.screen.At(21, 80).character);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(' ', run->machine.screen.At(row, 80).character);

  // Fewer posts: four columns at least, and rows after the last post blank.
  dir.Write("m.log", Capture(OneLinerPosts(3)));
  auto small = Browse("l");
  EXPECT_EQ("   1   >>> P1", small->Row(1));
  EXPECT_EQ("   3   >>> P3", small->Row(3));
  EXPECT_EQ("", small->Row(4));
  EXPECT_EQ("", small->Row(22));
  EXPECT_EQ(std::vector<int>{1}, ReversedRows(*small));
  EXPECT_EQ(ListBar(0, 3), small->Row(24));
}

TEST_F(PostListRun, TheCursorMovesAndThePageScrollsAtBothEnds) {
  dir.Write("m.log", Capture(OneLinerPosts(50)));
  struct Case {
    std::string keys;  // in the list, opened on post 1
    int top;           // the number on row 1
    int cursor_row;
  } cases[] = {
      {"", 1, 1},
      {kUp, 1, 1},
      {kPgUp, 1, 1},
      {Repeat(kDown, 21), 1, 22},
      {Repeat(kDown, 22), 2, 22},
      {Repeat(kDown, 22) + Repeat(kUp, 21), 2, 1},
      {Repeat(kDown, 22) + Repeat(kUp, 22), 1, 1},
      {kPgDn, 23, 1},
      {kDown + kPgDn, 23, 2},
      {kPgDn + kPgDn, 29, 17},  // the last page: posts 29 to 50
      {Repeat(kPgDn, 4), 29, 22},
      {kEnd, 29, 22},
      {kEnd + kDown, 29, 22},
      {kEnd + kPgUp, 7, 22},
      {kEnd + Repeat(kUp, 22), 28, 1},
      {kEnd + kHome, 1, 1},
      // The letters beside the keys.
      {"jjj", 1, 4},
      {"jjjk", 1, 3},
      {"G", 29, 22},
      {"Gg", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + c.keys);
    EXPECT_EQ(c.top, NumberOn(*run, 1)) << run->Dump();
    EXPECT_EQ(std::vector<int>{c.cursor_row}, ReversedRows(*run));
    EXPECT_EQ(ListBar(0, 50), run->Row(24));
  }
}

TEST_F(PostListRun, ItOpensOnTheShownPostNearTheMiddleOrOnThePageItShowedLast) {
  dir.Write("m.log", Capture(OneLinerPosts(100)));
  const struct {
    std::string keys;
    int top;
    int cursor_row;
  } cases[] = {
      {"30\rl", 20, 11},
      {"5\rl", 1, 5},
      {"99\rl", 79, 21},
      // Enter on post 35, then the list again: the page it left.
      {"30\rl" + Repeat(kDown, 5) + "\rl", 20, 16},
      // A post off that page comes near the middle of a new one.
      {"30\rl" + Repeat(kDown, 5) + "\r" + kEnd + "l", 79, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse(c.keys);
    EXPECT_EQ(c.top, NumberOn(*run, 1)) << run->Dump();
    EXPECT_EQ(std::vector<int>{c.cursor_row}, ReversedRows(*run));
  }
}

TEST_F(PostListRun, EnterAndRightShowTheCursorsPostEscAndLGoBackToTheShownPost) {
  dir.Write("m.log", Capture({Post("A", 3), Post("B", 30), Post("C", 3)}));
  const struct {
    std::string keys;
    std::string row1;
    std::string row3;
    std::string bar;
  } cases[] = {
      {"l" + kDown + kDown + "\r", ">>> C", "C rad 3", StatusLine("   0", "   3")},
      {"l" + kDown + kDown + kRight, ">>> C", "C rad 3", StatusLine("   0", "   3")},
      // B does not fit: it waits for its next page.
      {"l" + kDown + "\r", ">>> B", "B rad 3", kPagingLine},
      {"l" + kDown + kDown + kEsc, ">>> A", "A rad 3", StatusLine("   0", "   1")},
      {"l" + kDown + "l", ">>> A", "A rad 3", StatusLine("   0", "   1")},
      {"l" + kDown + "L", ">>> A", "A rad 3", StatusLine("   0", "   1")},
      // From B's page wait, and from its last page, the list goes back to
      // B's first line.
      {kRight + "l" + kEsc, ">>> B", "B rad 3", kPagingLine},
      {kRight + kPgDn + "l" + kEsc, ">>> B", "B rad 3", kPagingLine},
      {kRight + kPgDn + "l" + kDown + "\r", ">>> C", "C rad 3", StatusLine("   0", "   3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse(c.keys);
    EXPECT_EQ(c.row1, run->Row(1)) << run->Dump();
    EXPECT_EQ(c.row3, run->Row(3));
    EXPECT_EQ(c.bar, run->Row(24));
    EXPECT_EQ(std::vector<int>{}, ReversedRows(*run));
  }
}

TEST_F(PostListRun, SearchAndJumpMoveTheCursor) {
  // "ångbåt" in A's first line, C's third and E's second; "ÅNGBÅT" in D.
  dir.Write("m.log",
            Capture({{">>> A om ångbåtar", "A rad 2"},
                     Post("B", 3),
                     {">>> C", "C rad 2", "en ångbåt till"},
                     {">>> D", "ÅNGBÅTEN"},
                     {">>> E", "ångbåten igen"},
                     Post("F", 2)}));
  const struct {
    std::string keys;  // in the list, opened on post 1
    int cursor_row;
  } cases[] = {
      // The search starts after the cursor's post, which holds the text.
      {Type("/ångbåt\r"), 3},
      {Type("/ångbåt\rn"), 4},
      {Type("/ångbåt\rnn"), 5},
      {Type("/ångbåt\rnnN"), 4},
      {kEnd + Type("?ångbåt\r"), 5},
      {kEnd + Type("?ångbåt\rn"), 4},
      {kEnd + Type("?ÅNGBÅT\rnnn"), 1},
      // Enter on an empty field repeats the last text.
      {Type("/ångbåt\r/\r"), 4},
      // Esc leaves the cursor where it was.
      {Type("/ångbåt") + kEsc, 1},
      // With no search made, n does nothing.
      {"n", 1},
      {"5\r", 5},
      {kEnd + "2\r", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + c.keys);
    EXPECT_EQ(std::vector<int>{c.cursor_row}, ReversedRows(*run)) << run->Dump();
    EXPECT_EQ(ListBar(0, 6), run->Row(24));
  }
}

TEST_F(PostListRun, NotFoundAndNoSuchPostRingAndStayUntilTheNextKeyWhichActs) {
  dir.Write("m.log", Capture(OneLinerPosts(6)));
  const struct {
    std::string keys;  // in the list, opened on P2, up to the message
    std::string message;
    int cursor_row;  // after the Down that follows the message
  } cases[] = {
      {Type("/ubåt\r"), "║ Hittades inte: ubåt", 3},
      {Type("/P3\rn"), "║ Hittades inte: P3", 4},
      {Type("?P3\r"), "║ Hittades inte: P3", 3},
      {"17\r", "║ Inlägg nr 17 finns inte bland de inlästa!", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    std::string row24;
    int bells = -1;
    auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                          "x" + kRight + "l" + c.keys + kDown);
    const std::size_t at_key = 1 + 2 + 1 + c.keys.size();
    run->keyboard.before_read = [&](std::size_t read) {
      if (read == at_key) {
        row24 = run->Row(24);
        bells = run->machine.screen.TakeBells();
      }
    };
    EXPECT_EQ(129, run->Run().exit_code);
    EXPECT_EQ(c.message, row24);
    EXPECT_EQ(1, bells);
    // The key after the message moves the cursor as usual, and the bar is
    // back.
    EXPECT_EQ(std::vector<int>{c.cursor_row}, ReversedRows(*run)) << run->Dump();
    EXPECT_EQ(ListBar(0, 6), run->Row(24));
  }
}

TEST_F(PostListRun, SpaceTogglesAMarkTMarksByTextAndUUnmarksAll) {
  // "båt" in B's second line and D's first, "BÅT" in F's.
  dir.Write("m.log", Capture({Post("A", 2),
                              {">>> B", "om båten"},
                              Post("C", 2),
                              {">>> D båt", "D rad 2"},
                              Post("E", 2),
                              {">>> F", "BÅTAR", "båtar igen"}}));
  const struct {
    std::string keys;  // in the list, opened on A
    std::string marks;  // the marks of A to F
    int cursor_row;
  } cases[] = {
      {" ", "*.....", 2},
      {"  ", "**....", 3},
      {" " + kUp + " ", "......", 2},
      {kEnd + " ", ".....*", 6},  // on the last post the cursor stays
      // The note after T stays until a key: x, which does nothing else.
      {Type("Tbåt\rx"), ".*.*.*", 1},
      {" " + Type("Tbåt\r") + "U", "......", 2},
      {Type("Tbåt") + kEsc, "......", 1},
      {"T\r", "......", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + c.keys);
    std::string marks;
    for (int row = 1; row <= 6; ++row) {
      const char mark = run->machine.screen.At(row, 6).character;
      EXPECT_TRUE(mark == '*' || mark == ' ') << run->Dump();
      marks += mark == '*' ? '*' : '.';
    }
    EXPECT_EQ(c.marks, marks) << run->Dump();
    EXPECT_EQ(std::vector<int>{c.cursor_row}, ReversedRows(*run));
    EXPECT_EQ(ListBar(static_cast<int>(std::count(marks.begin(), marks.end(), '*')), 6),
              run->Row(24));
  }

  // T says how many posts it marked that were not marked before, until the
  // next key, without the bell; that key acts as usual.
  std::vector<std::string> notes;
  auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                        "xl" + kDown + " " + Type("Tbåt\rTBÅT\r") + kDown);
  run->keyboard.before_read = [&](std::size_t) { notes.push_back(run->Row(24)); };
  EXPECT_EQ(129, run->Run().exit_code);
  EXPECT_EQ(0, run->machine.screen.TakeBells());
  // The reads: x, l, Down (2), Space, T b å t Enter, T B Å T Enter,
  // Down (2) and the one that finds no more.
  ASSERT_EQ(18u, notes.size());
  EXPECT_EQ("║ 2 inlägg markerade", notes[10]);
  EXPECT_EQ("║ 0 inlägg markerade", notes[15]);
  EXPECT_EQ(std::vector<int>{4}, ReversedRows(*run));
  EXPECT_EQ(ListBar(3, 6), run->Row(24));
}

TEST_F(PostListRun, F10CopiesTheMarkedPostsAsSingleF10CopiesWouldAndUnmarksThem) {
  dir.Write("m.log", Capture({Post("A", 4), Post("B", 2), Post("C", 7), Post("D", 3),
                              Post("E", 9), Post("F", 1)}));
  // B, D and E marked, the cursor left on F.
  const std::string in_list = "l" + kDown + " " + kDown + " " + " " + kF10 + Repeat("x", 20);
  // The same posts copied one by one from the post view.
  const std::string one_by_one =
      "2\r" + kF10 + Repeat("x", 10) + "4\r" + kF10 + Repeat("x", 10) + kF10 + Repeat("x", 10);
  auto list = Browse(in_list);
  const std::string listed = dir.Read("D.TXT");
  std::string e = ">>> E\r\n";
  for (int i = 2; i <= 9; ++i) e += "E rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(">>> B\r\nB rad 2\r\n\r\n>>> D\r\nD rad 2\r\nD rad 3\r\n\r\n" + e + "\r\n", listed);
  EXPECT_EQ(std::vector<int>{6}, ReversedRows(*list));
  EXPECT_EQ(ListBar(0, 6), list->Row(24));
  EXPECT_EQ("   2 * >>> B", Browse("l" + kDown + " ")->Row(2));
  EXPECT_EQ("   2   >>> B", list->Row(2));
  auto single = Browse(one_by_one);
  EXPECT_EQ(listed, dir.Read("D.TXT"));
  // Marked from the bottom up, with the cursor left on C between the
  // marks, they are copied in the list's order all the same.
  const std::string bottom_up =
      "l" + kEnd + kUp + " " + Repeat(kUp, 2) + " " + Repeat(kUp, 3) + " " + kF10 + Repeat("x", 20);
  auto marked_bottom_up = Browse(bottom_up);
  EXPECT_EQ(listed, dir.Read("D.TXT"));
  EXPECT_EQ(std::vector<int>{3}, ReversedRows(*marked_bottom_up));

  // To the printer with five lines a page and a stop at each page end: the
  // same bytes, form feeds and all, with a pause at each.
  for (const char* printer : {"PRN/5", "PRN/5/S"}) {
    SCOPED_TRACE(printer);
    auto printed_list = Browse(in_list, printer);
    auto printed_single = Browse(one_by_one, printer);
    EXPECT_EQ(printed_single->machine.printed, printed_list->machine.printed);
    EXPECT_EQ(3, std::count(printed_list->machine.printed.begin(),
                            printed_list->machine.printed.end(), '\f'));
    EXPECT_EQ(ListBar(0, 6), printed_list->Row(24)) << printed_list->Dump();
    // The count of copies is the summary's.
    auto summary = Browse(in_list + kF1, printer);
    EXPECT_EQ("3 st inlägg av 1 kopierade från M.LOG till PRN.", summary->Row(1));
  }
}

TEST_F(PostListRun, WhileSeveralPostsAreCopiedRow24SaysHowFarItHasCome) {
  dir.Write("m.log", Capture(OneLinerPosts(4)));
  // A printer that notes row 24 whenever a post begins.
  struct WatchingPrinter : OutputChannel {
    WatchingPrinter(const WholeRun& r, std::vector<std::string>* rows) : run(r), seen(rows) {}
    void Write(std::string_view bytes) override {
      if (bytes.starts_with("   >>> ")) seen->push_back(run.Row(24));
    }
    void Flush() override {}
    void Close() override {}
    const WholeRun& run;
    std::vector<std::string>* seen;
  };
  const struct {
    std::string keys;
    std::vector<std::string> rows;
  } cases[] = {
      {"l   " + kF10,
       {"║ Kopiering pågår (1 av 3)", "║ Kopiering pågår (2 av 3)", "║ Kopiering pågår (3 av 3)"}},
      {"l" + kDown + " " + kF10, {"║ Kopiering pågår"}},
      {"l" + kF10, {"║ Kopiering pågår"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    WholeRun run({"m.log", "PRN"}, "x" + c.keys);
    run.platform.open_printer = [&] { return std::make_unique<WatchingPrinter>(run, &rows); };
    EXPECT_EQ(129, run.Run().exit_code);
    EXPECT_EQ(c.rows, rows);
  }
}

// A print that fails stops the copying of the marked posts, not the run:
// the copies before it stay, their marks gone; the failed post and those
// after it stay marked; row 24 says so until the next key, which then
// acts as usual.
TEST_F(PostListRun, APrintThatFailsStopsTheCopyingAndTheRestStayMarked) {
  dir.Write("m.log", Capture(OneLinerPosts(4)));
  // A printer that prints what it is handed at each flush, and fails at
  // the third, losing what it was handed since the last, as a spooler that
  // refuses a job does.
  struct FailingPrinter : OutputChannel {
    explicit FailingPrinter(std::string* out) : printed(out) {}
    void Write(std::string_view bytes) override { pending.append(bytes); }
    void Flush() override {
      if (++flushes == 3) throw FileError{"write", "PRN", "No space left on device"};
      printed->append(pending);
      pending.clear();
    }
    void Close() override {}
    std::string* printed;
    std::string pending;
    int flushes = 0;
  };
  std::string printed;
  WholeRun run({"m.log", "PRN"}, "xl" + Repeat(" ", 4) + kF10 + kF1 + "\r");
  run.platform.open_printer = [&] { return std::make_unique<FailingPrinter>(&printed); };
  std::vector<std::string> shown;  // after x, l, the marks and F10
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed != 8) return;
    for (int row : {1, 2, 3, 4, 24}) shown.push_back(run.Row(row));
  };
  const RunResult result = run.Run();
  EXPECT_EQ(1, result.exit_code);
  EXPECT_EQ(std::vector<std::string>{"travik: cannot write PRN: No space left on device"},
            result.failed_prints);
  EXPECT_EQ("   >>> P1\r\n   P1 rad 2\r\n\r\n   >>> P2\r\n   P2 rad 2\r\n\r\n", printed);
  EXPECT_EQ((std::vector<std::string>{"   1   >>> P1", "   2   >>> P2", "   3 * >>> P3",
                                      "   4 * >>> P4",
                                      "║ Ej utskrivet: No space left on device"}),
            shown);
  // F1 then opened the summary, which names the marks left.
  EXPECT_EQ("2 st inlägg av 1 kopierade från M.LOG till PRN.", run.Row(1)) << run.Dump();
  EXPECT_EQ("Markerade inlägg som inte har kopierats: 2", run.Row(3));
  EXPECT_EQ(0u, run.keyboard.remaining());
}

TEST_F(PostListRun, F10WithoutMarksCopiesTheCursorsPostAndMovesDown) {
  dir.Write("m.log", Capture(OneLinerPosts(3)));
  auto run = Browse("l" + kDown + kF10 + kF10 + kF10);
  EXPECT_EQ(">>> P2\r\nP2 rad 2\r\n\r\n>>> P3\r\nP3 rad 2\r\n\r\n>>> P3\r\nP3 rad 2\r\n\r\n",
            dir.Read("D.TXT"));
  EXPECT_EQ(std::vector<int>{3}, ReversedRows(*run));
  // s stands for F10 here too.
  Browse("ls");
  EXPECT_EQ(">>> P1\r\nP1 rad 2\r\n\r\n", dir.Read("D.TXT"));
}

TEST_F(PostListRun, F8PrintsTheCursorsPostAsAHardcopyWhileCopiesGoToAFile) {
  dir.Write("m.log", Capture(OneLinerPosts(3)));
  auto run = Browse("l" + kDown + kF8 + "p");
  EXPECT_EQ(Repeat("   >>> P2\r\n   P2 rad 2\r\n\r\n", 2), run->machine.printed);
  EXPECT_EQ(std::vector<int>{2}, ReversedRows(*run));
  EXPECT_FALSE(dir.Exists("D.TXT"));
  // With the printer as the daughter F8 does nothing.
  EXPECT_EQ("", Browse("l" + kF8, "PRN")->machine.printed);
}

TEST_F(PostListRun, F5KeepsABatchWithMarkedPostsUntilTheyAreCopiedOrUnmarked) {
  dir.Write("m.log", Capture({Post("A", 2), Post("B", 2)}));
  std::string row15;
  int bells = -1;
  WholeRun refused({"m.log", "d.txt"}, "xl " + kEsc + kRight + kF5 + kLeft, kOnePostPerBatch);
  refused.keyboard.before_read = [&](std::size_t read) {
    if (read == 8) {  // at Left, after F5
      row15 = refused.Row(15);
      bells = refused.machine.screen.TakeBells();
    }
  };
  EXPECT_EQ(129, refused.Run().exit_code);
  EXPECT_EQ("Kopiera eller avmarkera de markerade inläggen först! (l visar listan)", row15);
  EXPECT_EQ(1, bells);
  // Left goes back to A, whose mark stays.
  EXPECT_EQ(">>> A", refused.Row(1)) << refused.Dump();
  EXPECT_EQ(StatusLine("   0", "   1"), refused.Row(24));

  // After F10 or U in the list, F5 loads the next batch.
  for (const std::string& in_list : {std::string(" ") + kF10, std::string(" U")}) {
    auto run = Browse("l" + in_list + kEsc + kRight + kF5 + "x", "d.txt", kOnePostPerBatch);
    EXPECT_EQ(">>> B", run->Row(1)) << run->Dump();
    EXPECT_EQ(StatusLine(in_list == " U" ? "   0" : "   1", "   2"), run->Row(24));
    // The new batch starts without marks.
    auto listed = Browse("l" + in_list + kEsc + kRight + kF5 + "xl", "d.txt", kOnePostPerBatch);
    EXPECT_EQ("   2   >>> B", listed->Row(1));
    EXPECT_EQ(ListBar(0, 1), listed->Row(24));
  }
}

// The menu that refuses F5 while marks remain opens the list with l, on
// the batch's last post, where they are copied or unmarked; leaving the
// list shows that post again, and Right the menu.
TEST_F(PostListRun, LInTheEndOfBatchMenuOpensTheListWhereTheMarksAreCopied) {
  dir.Write("m.log", Capture({Post("A", 2), Post("B", 2)}));
  const std::string marked_then_menu = "l " + kEsc + kRight + kF5;
  auto listed = Browse(marked_then_menu + "l", "d.txt", kOnePostPerBatch);
  EXPECT_EQ("   1 * >>> A", listed->Row(1)) << listed->Dump();
  EXPECT_EQ(std::vector<int>{1}, ReversedRows(*listed));
  EXPECT_EQ(ListBar(1, 1), listed->Row(24));

  auto back = Browse(marked_then_menu + "l" + kEsc, "d.txt", kOnePostPerBatch);
  EXPECT_EQ(">>> A", back->Row(1)) << back->Dump();
  EXPECT_EQ(StatusLine("   0", "   1"), back->Row(24));

  auto loaded = Browse(marked_then_menu + "L" + kF10 + kEsc + kRight + kF5 + "x", "d.txt",
                       kOnePostPerBatch);
  EXPECT_EQ(">>> B", loaded->Row(1)) << loaded->Dump();
  EXPECT_EQ(StatusLine("   1", "   2"), loaded->Row(24));
  EXPECT_EQ(">>> A\r\nA rad 2\r\n\r\n", dir.Read("D.TXT"));
}

TEST_F(PostListRun, F1OpensTheSummaryWhoseWayBackIsTheList) {
  dir.Write("m.log", Capture(OneLinerPosts(30)));
  std::string summary;
  WholeRun run({"m.log", "d.txt"}, "xl" + Repeat(kDown, 25) + " " + kF1 + kLeft);
  run.keyboard.before_read = [&](std::size_t read) {
    if (read == 2 + 50 + 1 + 2) summary = run.Row(1);
  };
  EXPECT_EQ(129, run.Run().exit_code);
  EXPECT_EQ("0 st inlägg av 1 kopierade från M.LOG till D.TXT.", summary);
  // The list as it was: page, cursor and mark.
  EXPECT_EQ(6, NumberOn(run, 1)) << run.Dump();
  EXPECT_EQ(std::vector<int>{22}, ReversedRows(run));
  EXPECT_EQ("  26 * >>> P26", run.Row(21));
  EXPECT_EQ(ListBar(1, 30), run.Row(24));

  // Enter there ends the run, q opens the summary as F1 does.
  for (const std::string& f1 : {kF1, std::string("q")}) {
    WholeRun ends({"m.log", "d.txt"}, "xl" + f1 + "\r");
    EXPECT_EQ(0, ends.Run().exit_code);
    EXPECT_EQ("Annars tryck Enter.", ends.Row(4));
  }
}

}  // namespace
}  // namespace travik
