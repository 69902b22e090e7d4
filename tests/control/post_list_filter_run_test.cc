// Whole runs through the post list's filter (&) and its subject column
// (Tab): which rows are shown, where the cursor goes, the keys on the shown
// rows, the marks that belong to the posts whatever is shown, and how long
// the filter and the column last.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kUp = ExtendedKey(travik::kUp);
const std::string kDown = ExtendedKey(travik::kDown);
const std::string kPgUp = ExtendedKey(travik::kPgUp);
const std::string kPgDn = ExtendedKey(travik::kPgDn);
const std::string kHome = ExtendedKey(travik::kHome);
const std::string kEnd = ExtendedKey(travik::kEnd);
const std::string kRight = ExtendedKey(travik::kRight);
const std::string kF5 = ExtendedKey(travik::kF5);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kEsc = "\x1B";

// The colour byte of the cursor's row in a run in colour.
constexpr std::uint8_t kReversed = 0xE1;

std::string Type(std::string_view utf8) { return Utf8ToCp437(utf8); }

std::string Repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// Row 24 of the list's bar, four-column counts, without a filter and with
// one: the count's cell then needs the room of the last key cell.
std::string ListBar(int marked, int in_memory) {
  char counts[32];
  std::snprintf(counts, sizeof counts, " Mark: %4d av %4d       ", marked, in_memory);
  return "║Enter Visa║Mellanslag Markera║F10 Kopiera║Esc Åter║" + std::string(counts) + "║";
}
std::string FilteredBar(int shown, int marked, int in_memory) {
  char counts[48];
  std::snprintf(counts, sizeof counts, " Urval: %4d  Mark: %4d av %4d   ", shown, marked,
                in_memory);
  return "║Enter Visa║Mellanslag Markera║F10 Kopiera║" + std::string(counts) + "║";
}

// Six posts with a header and a subject line: "ångbåt" in A's subject, in
// C's (in capitals, after an empty line and one of blanks) and in E's third
// line; D has no line after its header.
std::string SubjectCapture() {
  return Capture({{">>> A 1 jan", "Ärende: ångbåtar"},
                  {">>> B 2 jan", "Ärende: tåg"},
                  {">>> C 3 jan", "", "   ", "Ärende: ÅNGBÅTEN"},
                  {">>> D 4 jan"},
                  {">>> E 5 jan", "Ärende: bil", "om en Ångbåt"},
                  {">>> F 6 jan", "Ärende: cykel"}});
}

const std::vector<std::string> kAllRows = {
    "   1   >>> A 1 jan", "   2   >>> B 2 jan", "   3   >>> C 3 jan",
    "   4   >>> D 4 jan", "   5   >>> E 5 jan", "   6   >>> F 6 jan"};
const std::vector<std::string> kBoatRows = {"   1   >>> A 1 jan", "   3   >>> C 3 jan",
                                            "   5   >>> E 5 jan"};

class PostListFilterRun : public InTempFolder {
 protected:
  /// A run on m.log with the press-any-key byte and keys, until the keys
  /// run out.
  std::unique_ptr<WholeRun> Browse(const std::string& keys, std::size_t memory = 64u << 20) {
    std::filesystem::remove(dir.File("D.TXT"));
    auto run = std::make_unique<WholeRun>(std::vector<std::string>{"m.log", "d.txt"}, "x" + keys,
                                          memory);
    EXPECT_EQ(129, run->Run().exit_code) << run->Dump();
    return run;
  }

  /// The rows of the text area up to the first empty one.
  static std::vector<std::string> Rows(const WholeRun& run) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 22 && !run.Row(row).empty(); ++row) rows.push_back(run.Row(row));
    return rows;
  }

  /// The rows in reversed colours: the cursor's.
  static std::vector<int> CursorRows(const WholeRun& run) {
    std::vector<int> rows;
    for (int row = 1; row <= 22; ++row) {
      if (run.machine.screen.At(row, 1).colour == kReversed) rows.push_back(row);
    }
    return rows;
  }

  static int NumberOn(const WholeRun& run, int row) { return std::stoi(run.Row(row)); }
};

TEST_F(PostListFilterRun, ItShowsThePostsHoldingTheTextTheCursorOnTheFirstAtOrAfterItsOwn) {
  dir.Write("m.log", SubjectCapture());
  const struct {
    std::string keys;  // in the list, opened on A
    std::vector<std::string> rows;
    int cursor_row;
    std::string bar;
  } cases[] = {
      {Type("&ångbåt\r"), kBoatRows, 1, FilteredBar(3, 0, 6)},
      // The cursor on B, on D: the next shown post.
      {kDown + Type("&ångbåt\r"), kBoatRows, 2, FilteredBar(3, 0, 6)},
      {Repeat(kDown, 3) + Type("&ångbåt\r"), kBoatRows, 3, FilteredBar(3, 0, 6)},
      // On F none is after it: the last shown post. Capitals find the same.
      {kEnd + Type("&ÅNGBÅT\r"), kBoatRows, 3, FilteredBar(3, 0, 6)},
      // A new filter looks through every post, not the ones shown.
      {Type("&ångbåt\r&tåg\r"), {"   2   >>> B 2 jan"}, 1, FilteredBar(1, 0, 6)},
      // An empty field shows every post again, the cursor on its post.
      {Type("&ångbåt\r") + kDown + Type("&\r"), kAllRows, 3, ListBar(0, 6)},
      // Esc at the prompt changes nothing, with a filter or without.
      {Type("&ångbåt\r&tåg") + kEsc, kBoatRows, 1, FilteredBar(3, 0, 6)},
      {Type("&tåg") + kEsc, kAllRows, 1, ListBar(0, 6)},
      // A text no post holds leaves the list as it was; the key after the
      // message acts on it.
      {Type("&ångbåt\r&ubåt\r") + kDown, kBoatRows, 2, FilteredBar(3, 0, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + c.keys);
    EXPECT_EQ(c.rows, Rows(*run)) << run->Dump();
    EXPECT_EQ(std::vector<int>{c.cursor_row}, CursorRows(*run));
    EXPECT_EQ(c.bar, run->Row(24));
  }
}

TEST_F(PostListFilterRun, ThePromptAndTheRefusalOfATextNoPostHolds) {
  dir.Write("m.log", SubjectCapture());
  std::string prompt;
  std::string refusal;
  int bells = -1;
  const std::string keys = "xl" + Type("&ubåt\r") + kDown;
  WholeRun run({"m.log", "d.txt"}, keys);
  run.keyboard.before_read = [&](std::size_t read) {
    if (read == 2 + 5) prompt = run.Row(24);  // at Enter
    if (read == 2 + 6) {                      // at Down, after the refusal
      refusal = run.Row(24);
      bells = run.machine.screen.TakeBells();
    }
  };
  EXPECT_EQ(129, run.Run().exit_code);
  EXPECT_EQ("║ Visa inlägg med: ubåt", prompt);
  EXPECT_EQ("║ Hittades inte: ubåt", refusal);
  EXPECT_EQ(1, bells);
  EXPECT_EQ(kAllRows, Rows(run)) << run.Dump();
  EXPECT_EQ(std::vector<int>{2}, CursorRows(run));
  EXPECT_EQ(ListBar(0, 6), run.Row(24));
}

// A hundred posts, "båt" in every third: 33 rows, 3 to 99. "segel" in two
// posts the filter hides (10 and 40) and in two it shows (12 and 45).
std::string EveryThirdCapture() {
  std::vector<std::vector<std::string>> posts;
  for (int i = 1; i <= 100; ++i) {
    posts.push_back({">>> P" + std::to_string(i), i % 3 == 0 ? "om en båt" : "P rad 2"});
    if (i == 10 || i == 12 || i == 40 || i == 45) posts.back().push_back("med segel");
  }
  return Capture(posts);
}

TEST_F(PostListFilterRun, EveryMoveGoesOverTheShownRows) {
  dir.Write("m.log", EveryThirdCapture());
  const struct {
    std::string keys;  // in the list after the filter, the cursor on P3
    int top;           // the post on row 1
    int cursor;        // the post under the cursor
  } cases[] = {
      {"", 3, 3},
      {kDown, 3, 6},
      {kDown + kUp, 3, 3},
      {kUp, 3, 3},
      {Repeat(kDown, 22), 6, 69},
      {kPgDn, 36, 69},  // the last page: posts 36 to 99
      {kPgDn + kPgDn, 36, 99},
      {kEnd, 36, 99},
      {kEnd + kPgUp, 3, 33},
      {kEnd + kHome, 3, 3},
      {"jjG", 36, 99},
      // A number: the post, or the first shown after it, or with none
      // after it the last shown.
      {"30\r", 3, 30},
      {"31\r", 3, 33},
      {"100\r", 36, 99},
      {"101\r", 3, 3},
      // A search passes over the posts that are not shown.
      {Type("/segel\r"), 3, 12},
      {Type("/segel\rn"), 3, 45},
      {Type("/segel\rnn"), 3, 45},
      {Type("/segel\rnN"), 3, 12},
      {kEnd + Type("?segel\r"), 36, 45},
      // Space marks, then goes to the next shown row.
      {" ", 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + Type("&båt\r") + c.keys);
    ASSERT_EQ(1u, CursorRows(*run).size()) << run->Dump();
    EXPECT_EQ(c.top, NumberOn(*run, 1)) << run->Dump();
    EXPECT_EQ(c.cursor, NumberOn(*run, CursorRows(*run)[0]));
  }
}

TEST_F(PostListFilterRun, MarksBelongToThePostsWhateverTheFilterShows) {
  dir.Write("m.log", SubjectCapture());
  // The daughter file's copies of B and C.
  const std::string b = ">>> B 2 jan\r\nÄrende: tåg\r\n\r\n";
  const std::string c = ">>> C 3 jan\r\n\r\n   \r\nÄrende: ÅNGBÅTEN\r\n\r\n";
  // C marked while filtered (the cursor then on E), B, which is not shown,
  // marked by T: the mark count counts both.
  const std::string marked = Type("&ångbåt\r") + kDown + " " + Type("Ttåg\rx");
  const struct {
    std::string keys;  // in the list, opened on A
    std::vector<std::string> rows;
    int cursor_row;
    std::string bar;
    std::string daughter;  // UTF-8
  } cases[] = {
      {marked, {"   1   >>> A 1 jan", "   3 * >>> C 3 jan", "   5   >>> E 5 jan"}, 3,
       FilteredBar(3, 2, 6), ""},
      // They stay when the filter goes.
      {marked + Type("&\r"),
       {"   1   >>> A 1 jan", "   2 * >>> B 2 jan", "   3 * >>> C 3 jan", "   4   >>> D 4 jan",
        "   5   >>> E 5 jan", "   6   >>> F 6 jan"},
       5, ListBar(2, 6), ""},
      // F10 copies every marked post in the list's order, shown or not.
      {marked + Type("&\r") + kF10, kAllRows, 5, ListBar(0, 6), b + c},
      {marked + kF10, kBoatRows, 3, FilteredBar(3, 0, 6), b + c},
      // Without marks F10 copies the cursor's post and goes to the next
      // shown row.
      {Type("&ångbåt\r") + kDown + kF10, kBoatRows, 3, FilteredBar(3, 0, 6), c},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::PrintToString(t.keys));
    auto run = Browse("l" + t.keys);
    EXPECT_EQ(t.rows, Rows(*run)) << run->Dump();
    EXPECT_EQ(std::vector<int>{t.cursor_row}, CursorRows(*run));
    EXPECT_EQ(t.bar, run->Row(24));
    EXPECT_EQ(Utf8ToCp437(t.daughter), dir.Exists("D.TXT") ? dir.Read("D.TXT") : "");
  }
}

TEST_F(PostListFilterRun, TheFilterLastsWhileTheListIsLeftANewBatchDropsItTabLastsTheRun) {
  dir.Write("m.log", SubjectCapture());
  const struct {
    std::string keys;
    std::vector<std::string> rows;
    int cursor_row;
  } cases[] = {
      {"l" + Type("&ångbåt\r") + kEsc + "l", kBoatRows, 1},
      // Enter on C, on to D, which the filter hides: the list opens on E.
      {"l" + Type("&ångbåt\r") + kDown + "\r" + kRight + "l", kBoatRows, 3},
      {"l" + Type("&ångbåt\r") + kEsc + "l" + Type("&\r") + kEsc + "l", kAllRows, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse(c.keys);
    EXPECT_EQ(c.rows, Rows(*run)) << run->Dump();
    EXPECT_EQ(std::vector<int>{c.cursor_row}, CursorRows(*run));
  }

  // One post a batch: the filter on A's batch is gone in B's, the
  // subjects that Tab chose are not.
  constexpr std::size_t kOnePostPerBatch = 40100;
  auto next_batch =
      Browse("l\t" + Type("&ångbåt\r") + kEsc + kRight + kF5 + "xl", kOnePostPerBatch);
  EXPECT_EQ(std::vector<std::string>{"   2   Ärende: tåg"}, Rows(*next_batch))
      << next_batch->Dump();
  EXPECT_EQ(ListBar(0, 1), next_batch->Row(24));
}

TEST_F(PostListFilterRun, TabShowsEachPostsSubjectAndTabAgainItsFirstLine) {
  dir.Write("m.log", SubjectCapture());
  const std::vector<std::string> subjects = {
      "   1   Ärende: ångbåtar", "   2   Ärende: tåg",  "   3   Ärende: ÅNGBÅTEN",
      "   4",                    "   5   Ärende: bil",  "   6   Ärende: cykel"};
  const struct {
    std::string keys;  // in the list, opened on A
    std::vector<std::string> rows;
    int cursor_row;
  } cases[] = {
      {"\t", subjects, 1},
      {"\t\t", kAllRows, 1},
      // The number and mark columns stay.
      {" \t", {"   1 * Ärende: ångbåtar", "   2   Ärende: tåg", "   3   Ärende: ÅNGBÅTEN",
               "   4", "   5   Ärende: bil", "   6   Ärende: cykel"}, 2},
      // Under a filter, and when the list is left and opened again.
      {"\t" + Type("&ångbåt\r"),
       {"   1   Ärende: ångbåtar", "   3   Ärende: ÅNGBÅTEN", "   5   Ärende: bil"}, 1},
      {"\t" + kEsc + "l", subjects, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    auto run = Browse("l" + c.keys);
    std::vector<std::string> rows;
    for (int row = 1; row <= static_cast<int>(c.rows.size()); ++row) rows.push_back(run->Row(row));
    EXPECT_EQ(c.rows, rows) << run->Dump();
    EXPECT_EQ("", run->Row(static_cast<int>(c.rows.size()) + 1));
    EXPECT_EQ(std::vector<int>{c.cursor_row}, CursorRows(*run));
  }
}

}  // namespace
}  // namespace travik
