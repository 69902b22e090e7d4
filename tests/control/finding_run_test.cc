// Whole runs that find posts: search forward and backward, n and N, the
// jump to a post number, Home and End, and browsing on from where a search
// or a jump landed.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kRight = ExtendedKey(travik::kRight);
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kUp = ExtendedKey(travik::kUp);
const std::string kDown = ExtendedKey(travik::kDown);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kHome = ExtendedKey(travik::kHome);
const std::string kEnd = ExtendedKey(travik::kEnd);

// The colour bytes of a run in colour, and of its highlight.
constexpr std::uint8_t kPlain = 0x1E;
constexpr std::uint8_t kReversed = 0xE1;

// Post B's line 25 holds the word in capitals, C holds it twice; A has
// only a part of it.
std::vector<std::vector<std::string>> Posts() {
  std::vector<std::string> b = Post("B", 30);
  b[24] = "Här står ÅNGBÅTEN i rad 25";
  return {{">>> A", "Om båtar och hav", "A rad 3"},
          b,
          {">>> C", "ångbåten igen", "C rad 3", "Ångbåten sist"},
          Post("D", 3)};
}

class FindingRun : public InTempFolder {
 protected:
  FindingRun() { dir.Write("m.log", Capture(Posts())); }

  /// Runs on m.log with the press-any-key byte and keys, until the keys
  /// run out.
  std::unique_ptr<WholeRun> Browse(const std::string& keys) {
    std::filesystem::remove(dir.File("D.TXT"));
    auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"}, "x" + keys);
    EXPECT_EQ(129, run->Run().exit_code) << run->Dump();
    return run;
  }

  /// The colours of row `row`, columns first to last, are all `colour`.
  static bool Coloured(const WholeRun& run, int row, int first, int last, std::uint8_t colour) {
    for (int c = first; c <= last; ++c) {
      if (run.machine.screen.At(row, c).colour != colour) return false;
    }
    return true;
  }
};

TEST_F(FindingRun, AForwardHitPastLine22ShowsThePostFromTheHitLine) {
  auto run = Browse(Type("/ångbåt\r"));
  EXPECT_EQ("Här står ÅNGBÅTEN i rad 25", run->Row(1)) << run->Dump();
  EXPECT_EQ("B rad 30", run->Row(6));
  EXPECT_EQ("", run->Row(7));
  EXPECT_EQ(StatusLine("   0", "   2"), run->Row(24));
  // The hit in reversed colours, the rest of the row and the bar plainly.
  EXPECT_TRUE(Coloured(*run, 1, 10, 15, kReversed));
  EXPECT_TRUE(Coloured(*run, 1, 1, 9, kPlain));
  EXPECT_TRUE(Coloured(*run, 1, 16, 80, kPlain));
  EXPECT_TRUE(Coloured(*run, 24, 1, 80, kPlain));
  // Up brings line 24 in above it: the page keys work as after paging,
  // and the redrawn rows show plainly.
  auto up = Browse(Type("/ångbåt\r") + kUp);
  EXPECT_EQ("B rad 24", up->Row(1));
  EXPECT_EQ("Här står ÅNGBÅTEN i rad 25", up->Row(2));
  EXPECT_TRUE(Coloured(*up, 2, 1, 80, kPlain));
}

// Around the end of the first page: a hit on line 22 still shows its post
// from the first line, in the page wait; one on line 23 or 24 shows it from
// the hit line on row 1, as paging there would.
TEST_F(FindingRun, HitsAroundTheEndOfTheFirstPage) {
  const struct {
    int hit;  // the line of B that holds the text
    std::string row1;
    std::string bar;
  } cases[] = {
      {22, ">>> B", kPagingLine},
      {23, "en nål i rad 23", StatusLine("   0", "   2")},
      {24, "en nål i rad 24", StatusLine("   0", "   2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hit);
    std::vector<std::string> b = Post("B", 40);
    b[c.hit - 1] = "en nål i rad " + std::to_string(c.hit);
    dir.Write("n.log", Capture({Post("A", 3), b}));
    WholeRun run({"n.log", "d.txt"}, "x" + Type("/nål\r"));
    EXPECT_EQ(129, run.Run().exit_code);
    EXPECT_EQ(c.row1, run.Row(1)) << run.Dump();
    const int hit_row = c.hit <= 22 ? c.hit : 1;
    EXPECT_EQ(b[c.hit - 1], run.Row(hit_row));
    EXPECT_TRUE(Coloured(run, hit_row, 4, 6, kReversed));
    EXPECT_EQ(c.bar, run.Row(24));
  }
}

TEST_F(FindingRun, AHitAmongTheFirst22LinesShowsThePostFromItsFirstLineWithEveryOccurrence) {
  // From B's hit, n finds C's second line; both of C's lines show the hit.
  auto run = Browse(Type("/ångbåt\rn"));
  EXPECT_EQ(">>> C", run->Row(1)) << run->Dump();
  EXPECT_EQ("Ångbåten sist", run->Row(4));
  EXPECT_EQ(StatusLine("   0", "   3"), run->Row(24));
  EXPECT_TRUE(Coloured(*run, 2, 1, 6, kReversed));
  EXPECT_TRUE(Coloured(*run, 2, 7, 80, kPlain));
  EXPECT_TRUE(Coloured(*run, 4, 1, 6, kReversed));
  EXPECT_TRUE(Coloured(*run, 3, 1, 80, kPlain));
}

TEST_F(FindingRun, NextAndPreviousHitsMoveOnFromTheLastHit) {
  struct Case {
    std::string keys;  // after the first search
    std::string row1;
    std::string post;  // the status bar's post number
  } cases[] = {
      {"", "Här står ÅNGBÅTEN i rad 25", "   2"},
      {"n", ">>> C", "   3"},
      {"nn", ">>> C", "   3"},  // C's second hit, in the post already shown
      {"nnN", ">>> C", "   3"},
      {"nnNN", "Här står ÅNGBÅTEN i rad 25", "   2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = Browse(Type("/ångbåt\r") + c.keys);
    EXPECT_EQ(c.row1, run->Row(1)) << run->Dump();
    EXPECT_EQ(StatusLine("   0", c.post), run->Row(24));
  }
  // n after n lights the hit it found: C's last line, then its second.
  auto last = Browse(Type("/ångbåt\rnn"));
  EXPECT_TRUE(Coloured(*last, 4, 1, 6, kReversed));
  // A backward search from the top of D goes back through C.
  auto back = Browse(kEnd + Type("?ÅNGBÅT\r"));
  EXPECT_EQ(">>> C", back->Row(1)) << back->Dump();
  EXPECT_TRUE(Coloured(*back, 4, 1, 6, kReversed));
}

// The first search in a long post that has been scrolled starts after the
// line on the top row: forward it finds the nearest hit below that line,
// backward the nearest above it, and the top line itself in neither
// direction; at rest as in the page wait.
TEST_F(FindingRun, ASearchInAScrolledPostStartsAfterTheTopLine) {
  std::vector<std::string> b = Post("B", 60);
  for (const int line : {25, 30, 35, 45}) b[line - 1] = "nål i rad " + std::to_string(line);
  dir.Write("n.log", Capture({{">>> A", "en nål"}, b, Post("C", 2)}));
  const struct {
    int downs;  // from B's first page: the top line is downs + 1
    const char* prompt;
    const char* row1;
  } cases[] = {
      {26, "/", "nål i rad 30"},
      {26, "?", "nål i rad 25"},
      {29, "/", "nål i rad 35"},
      {29, "?", "nål i rad 25"},
      // Line 60 on row 22: at rest.
      {38, "/", "nål i rad 45"},
      {38, "?", "nål i rad 35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("top line ") + std::to_string(c.downs + 1) + ", " + c.prompt);
    WholeRun run({"n.log", "d.txt"}, "x" + kRight + Repeat(kDown, c.downs) + c.prompt + Type("nål\r"));
    EXPECT_EQ(129, run.Run().exit_code);
    EXPECT_EQ(c.row1, run.Row(1)) << run.Dump();
  }
}

TEST_F(FindingRun, CaseAndSwedishLettersMakeNoDifference) {
  for (const char* text : {"OM BÅTAR", "om båtar", "oM bÅtAr"}) {
    SCOPED_TRACE(text);
    auto run = Browse(kEnd + Type(std::string("?") + text + "\r"));
    EXPECT_EQ(">>> A", run->Row(1)) << run->Dump();
    EXPECT_TRUE(Coloured(*run, 2, 1, 8, kReversed));
    EXPECT_TRUE(Coloured(*run, 2, 9, 80, kPlain));
  }
}

TEST_F(FindingRun, NotFoundRingsAndSaysSoUntilTheNextKeyWithTheViewKept) {
  std::string row24_at_key;
  int bells = -1;
  auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                        "x" + kRight + Type("/ubåt\r") + kRight);
  const std::size_t after_search = 1 + 2 + 6;
  run->keyboard.before_read = [&](std::size_t read) {
    if (read == after_search) {
      row24_at_key = run->Row(24);
      bells = run->machine.screen.TakeBells();
    }
  };
  EXPECT_EQ(129, run->Run().exit_code);
  EXPECT_EQ("║ Hittades inte: ubåt", row24_at_key);
  EXPECT_EQ(1, bells);
  // The key after the message acts as usual: Right from B's page wait.
  EXPECT_EQ(">>> C", run->Row(1)) << run->Dump();

  // The view stays, page wait and all, with its bar drawn again.
  auto kept = Browse(kRight + Type("/ubåt\rz"));
  EXPECT_EQ(">>> B", kept->Row(1));
  EXPECT_EQ("B rad 22", kept->Row(22));
  EXPECT_EQ(kPagingLine, kept->Row(24));
}

TEST_F(FindingRun, ThePromptShowsWhatIsTypedAndEscOrNothingCancels) {
  std::string row24;
  int bells = 0;
  auto full = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                         "x/" + std::string(41, 'a') + Type("\bö"));
  full->keyboard.before_read = [&](std::size_t) {
    row24 = full->Row(24);
    bells += full->machine.screen.TakeBells();
  };
  EXPECT_EQ(129, full->Run().exit_code);
  // The 41st character is refused with the bell; Backspace erases.
  EXPECT_EQ("║ Sök: " + std::string(39, 'a') + "ö", row24);
  EXPECT_EQ(1, bells);

  // Esc, and Enter on nothing with no last search, give the bar back as it
  // was, at rest and in the page wait; n and N with no search do nothing.
  for (const std::string& cancel : {Type("/båt\x1B"), Type("?\r"), std::string("nN")}) {
    SCOPED_TRACE(Cp437ToUtf8(cancel));
    auto rest = Browse(cancel);
    EXPECT_EQ(">>> A", rest->Row(1));
    EXPECT_EQ(StatusLine("   0", "   1"), rest->Row(24));
    auto wait = Browse(kRight + cancel);
    EXPECT_EQ(">>> B", wait->Row(1));
    EXPECT_EQ(kPagingLine, wait->Row(24));
  }
  // Enter on nothing repeats the last text in the prompt's direction.
  auto again = Browse(Type("/ångbåt\r/\r"));
  EXPECT_EQ(">>> C", again->Row(1));
  auto back = Browse(Type("/ångbåt\r/\r?\r"));
  EXPECT_EQ("Här står ÅNGBÅTEN i rad 25", back->Row(1));
}

TEST_F(FindingRun, JumpToAPostNumberInAndOutOfRange) {
  auto run = Browse("3\r");
  EXPECT_EQ(">>> C", run->Row(1)) << run->Dump();
  EXPECT_EQ(StatusLine("   0", "   3"), run->Row(24));
  // Digits and Backspace edit the number.
  auto edited = Browse("12\b\b4\r");
  EXPECT_EQ(">>> D", edited->Row(1)) << edited->Dump();

  std::string row24_at_key;
  auto out = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                        "x" + kRight + "25\r" + kRight);
  out->keyboard.before_read = [&](std::size_t read) {
    if (read == 6) row24_at_key = out->Row(24);
  };
  EXPECT_EQ(129, out->Run().exit_code);
  EXPECT_EQ("║ Inlägg nr 25 finns inte bland de inlästa!", row24_at_key);
  EXPECT_EQ(">>> C", out->Row(1)) << out->Dump();
  auto cancelled = Browse("3\x1B");
  EXPECT_EQ(">>> A", cancelled->Row(1));
  EXPECT_EQ(StatusLine("   0", "   1"), cancelled->Row(24));
}

TEST_F(FindingRun, HomeAndEndShowTheFirstAndTheLastPost) {
  auto end = Browse(kEnd);
  EXPECT_EQ(">>> D", end->Row(1)) << end->Dump();
  EXPECT_EQ(StatusLine("   0", "   4"), end->Row(24));
  auto home = Browse(kEnd + kHome);
  EXPECT_EQ(">>> A", home->Row(1));
  EXPECT_EQ(StatusLine("   0", "   1"), home->Row(24));
  // From a page wait too.
  auto from_wait = Browse(kRight + kEnd);
  EXPECT_EQ(">>> D", from_wait->Row(1));
}

TEST_F(FindingRun, BrowsingGoesOnFromWhereASearchOrAJumpLanded) {
  auto left = Browse(Type("/ångbåt\r") + kLeft);
  EXPECT_EQ(">>> A", left->Row(1)) << left->Dump();
  EXPECT_EQ(StatusLine("   0", "   1"), left->Row(24));
  auto right = Browse(Type("/ångbåt\r") + kRight);
  EXPECT_EQ(">>> C", right->Row(1));
  auto copy = Browse(Type("/ångbåt\r") + kF10);
  EXPECT_EQ(">>> C", copy->Row(1));
  EXPECT_EQ(StatusLine("   1", "   3"), copy->Row(24));
  const std::vector<std::string> post_b = Posts()[1];
  std::string b;
  for (const std::string& line : post_b) b += Type(line) + "\r\n";
  EXPECT_EQ(b + "\r\n", dir.Read("D.TXT"));
  // Right on the batch's last post opens the summary.
  auto last = Browse("4\r" + kRight);
  EXPECT_EQ("0 st inlägg av 4 kopierade från M.LOG till D.TXT.", last->Row(1));
}

// A scan code that a one-byte wait left pending reaches the browser as a
// byte; it stays ignored whatever character it is (F5's 63 is "?").
TEST_F(FindingRun, AScanCodeLeftPendingOpensNoPrompt) {
  auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"},
                                        ExtendedKey(kF5) + kEnd);
  EXPECT_EQ(129, run->Run().exit_code);
  EXPECT_EQ(">>> D", run->Row(1)) << run->Dump();
  EXPECT_EQ(StatusLine("   0", "   4"), run->Row(24));
}

// Searches look in the batch in memory: after F5, in the next one.
TEST_F(FindingRun, ASearchAfterF5LooksInTheNextBatch) {
  dir.Write("s.log", Capture({Post("A", 3), {">>> B", "B rad 2", "en nål i rad 3"}}));
  WholeRun before({"s.log", "e.txt"}, "x" + Type("/nål\r"), kOnePostPerBatch);
  std::string row24;
  before.keyboard.before_read = [&](std::size_t read) {
    if (read == 6) row24 = before.Row(24);
  };
  EXPECT_EQ(129, before.Run().exit_code);
  EXPECT_EQ("║ Hittades inte: nål", row24) << before.Dump();

  WholeRun after({"s.log", "f.txt"}, "x" + kRight + ExtendedKey(kF5) + "k" + Type("/nål\r"),
                 kOnePostPerBatch);
  EXPECT_EQ(129, after.Run().exit_code);
  EXPECT_EQ(">>> B", after.Row(1)) << after.Dump();
  EXPECT_EQ("en nål i rad 3", after.Row(3));
  EXPECT_EQ(StatusLine("   0", "   2"), after.Row(24));
  EXPECT_TRUE(Coloured(after, 3, 4, 6, kReversed));
}

}  // namespace
}  // namespace travik
