#include "screen/end_of_batch_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/run_end.h"
#include "loading/post_loader.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/termination.h"
#include "screen/loading_display.h"
#include "screen/post_browser.h"
#include "support/headless.h"
#include "support/post_store_builder.h"

namespace travik {
namespace {

// The menu as the user sees it, rows 1 to 13; the rows below stay blank.
const char* const kMenu[13] = {
    "Du har nått sista inlästa inlägget.",
    "",
    "     Du kan nu välja mellan att trycka på:",
    "",
    "← :  Tillbaka till föregående inlägg.",
    "",
    "F1:  Avsluta programmet.",
    "",
    "F5:  Läs in nya inlägg från moderfilen!  I så fall rade-",
    "     ras alla tidigare inlägg från datorns minne, och du",
    "     kan inte längre bläddra tillbaka till dem.",
    "",
    "Välj!",
};

// Right at rest, as the main loop handles it: NextPost, then ShowPost.
// False when the keys ran out in a wait.
bool RightAtRest(BrowsingMachine& m, const std::string& keys) {
  m.machine.keyboard.Add(keys);
  try {
    NextPost(m.s);
  } catch (const TerminationRequest&) {
    return false;
  }
  return m.Show();
}

class EndOfBatchMenuTest : public ::testing::Test {
 protected:
  // Browsing the batch's last post, drawn to its end, in a batch that
  // memory cut short.
  void AtLastPost(const std::vector<PostLines>& posts, std::int64_t number) {
    first_ = BuildBatch(m.s, posts);
    BeginBrowsing(m.s, PostStartAt(first_, static_cast<int>(posts.size()) - 1), number);
    m.s.CurrentBatch.MemoryFull = true;
    ASSERT_TRUE(m.Show());
  }

  // The screen rows while the menu waits for its first key.
  void WatchMenu() {
    m.before_key = [this] {
      if (m.machine.keyboard.consumed() != 0) return;
      for (int r = 1; r <= 25; ++r) menu_rows_.push_back(m.Row(r));
      cursor_ = {m.machine.console.CursorColumn(), m.machine.console.CursorRow()};
    };
  }

  BrowsingMachine m;
  LineNode* first_ = nullptr;
  std::vector<std::string> menu_rows_;
  std::pair<int, int> cursor_;
};

TEST_F(EndOfBatchMenuTest, ShowsItsRowsAndIgnoresEveryKeyButLeftF1AndF5) {
  AtLastPost({{"Förra"}, NumberedLines("Sista", 3)}, 12);
  WatchMenu();
  m.machine.keyboard.Add(std::string("x\r\x1B") + ExtendedKey(kRight) + ExtendedKey(kF10) +
                         ExtendedKey(kF2) + ExtendedKey(kDown));
  // The keys run out with the menu still waiting.
  EXPECT_FALSE(RightAtRest(m, ""));
  ASSERT_EQ(25u, menu_rows_.size());
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], menu_rows_[r - 1]) << "row " << r;
  for (int r = 14; r <= 25; ++r) EXPECT_EQ("", menu_rows_[r - 1]) << "row " << r;
  EXPECT_EQ(std::make_pair(8, 13), cursor_);  // after "Välj!  "
  // The arrow is the byte 1B written as a glyph.
  EXPECT_EQ(0x1B, m.machine.screen.At(5, 1).character);
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], m.Row(r)) << "row " << r;
  EXPECT_EQ(12, m.s.PostNumber);
  EXPECT_EQ(kDown, m.s.ScanCode);  // the menu writes the scan codes it reads
}

TEST_F(EndOfBatchMenuTest, LeftShowsTheLastPostAgainFromItsFirstLine) {
  AtLastPost({{"Förra"}, NumberedLines("Sista", 3)}, 12);
  LineNode* const last_post = m.s.ShownPostStart;
  EXPECT_TRUE(RightAtRest(m, "q" + ExtendedKey(kLeft)));
  EXPECT_EQ(kLeft, m.s.ScanCode);
  EXPECT_EQ(0, m.s.KeyChar);
  EXPECT_EQ(last_post, m.s.ShownPostStart);
  EXPECT_EQ(12, m.s.PostNumber);
  EXPECT_EQ(4, m.s.PostLineNo);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ("Sista " + std::to_string(r), m.Row(r));
  for (int r = 4; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
  EXPECT_TRUE(m.s.CurrentBatch.MemoryFull);
}

TEST_F(EndOfBatchMenuTest, LeftSetsUpTheShownPostWithoutDrawingIt) {
  AtLastPost({NumberedLines("Sista", 3)}, 1);
  m.machine.keyboard.Add(ExtendedKey(kLeft));
  EndOfBatchMenu(m.s);
  EXPECT_EQ(m.s.ShownPostStart, m.s.CurrentLine);
  EXPECT_EQ(1, m.s.ScreenRow);
  EXPECT_EQ(1, m.s.PostLineNo);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
}

// Batches loaded by the program's loader from a capture, with a memory
// budget just above the loader's reserve, so that every batch holds one
// post.
class ReloadTest : public ::testing::Test {
 protected:
  // Loads the first batch and shows its first post, as the program does at
  // start.
  void LoadFirstBatch(const std::string& capture) {
    dir.Write("MODER.LOG", capture);
    m.s.MotherName = "MODER.LOG";
    m.s.MotherFile =
        std::make_unique<PostLoader>(InputFile::OpenHostPath(dir.File("MODER.LOG")), m.machine.heap);
    LoadingDisplay loading(m.machine.console);
    m.s.CurrentBatch = m.s.MotherFile->LoadPosts(0, loading);
    ASSERT_EQ(1, m.s.CurrentBatch.LoadCounter);
    ASSERT_TRUE(m.s.CurrentBatch.MemoryFull);
    m.machine.console.ClearWindow();
    BeginBrowsing(m.s, m.s.CurrentBatch.StoreMark.FirstLine, 1);
  }

  // Makes every line take enough room that a batch holds one post.
  static constexpr const char* kFiller = ": en rad med text som tar plats";

  static std::string Post(const std::string& name, int lines) {
    std::string post = ">>> " + name + "\r\n";
    for (int i = 2; i <= lines; ++i) post += name + " rad " + std::to_string(i) + kFiller + "\r\n";
    return post;
  }

  TempDir dir;
  BrowsingMachine m{40100};
};

TEST_F(ReloadTest, F5LoadsTheNextBatchAndSetsUpItsFirstPostWithTheNextNumber) {
  ASSERT_NO_FATAL_FAILURE(
      LoadFirstBatch("Uppkopplad\r\n" + Post("A", 5) + Post("B", 4) + Post("C", 3)));
  EXPECT_TRUE(m.Show());
  LineNode* const first_batch = m.s.CurrentBatch.StoreMark.FirstLine;
  std::vector<std::string> rows_at_key;
  int cursor_row_at_key = 0;
  m.before_key = [&] {
    if (m.machine.keyboard.consumed() != 2) return;
    for (int r = 1; r <= 25; ++r) rows_at_key.push_back(m.Row(r));
    cursor_row_at_key = m.machine.console.CursorRow();
  };
  EXPECT_TRUE(RightAtRest(m, ExtendedKey(kF5) + "k"));

  // The loader's progress on a cleared screen, then the wait for a key.
  ASSERT_EQ(25u, rows_at_key.size());
  EXPECT_EQ("Inlägg nr: 2", rows_at_key[2]);
  EXPECT_EQ("TRYCK NÅGON TANGENT!", rows_at_key[cursor_row_at_key - 1]);
  EXPECT_EQ("", rows_at_key[cursor_row_at_key - 2]);
  EXPECT_EQ('k', m.s.AnyKey);
  EXPECT_EQ(kF5, m.s.ScanCode);

  // The new batch took the place of the released one.
  EXPECT_EQ(first_batch, m.s.CurrentBatch.StoreMark.FirstLine);
  EXPECT_EQ(m.s.CurrentBatch.StoreMark.FirstLine, m.s.ShownPostStart);
  EXPECT_EQ(2, m.s.PostNumber);
  EXPECT_TRUE(m.s.StatusBarDue);
  EXPECT_TRUE(m.s.CurrentBatch.MemoryFull);  // C is still to come
  const std::vector<std::string> post_b = {">>> B", std::string("B rad 2") + kFiller,
                                          std::string("B rad 3") + kFiller,
                                          std::string("B rad 4") + kFiller};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(post_b[r - 1], m.Row(r));
  for (int r = 5; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;

  // The post before it went with its batch: Left does nothing.
  PreviousPost(m.s);
  EXPECT_TRUE(m.s.CurrentLine->IsEndMarker());
  EXPECT_EQ(2, m.s.PostNumber);
  EXPECT_EQ(">>> B", m.Row(1));
}

TEST_F(ReloadTest, AReloadThatFindsNoPostLeadsToTheSummaryWithoutAWayBack) {
  // A's end line; the lines after it hold no post start.
  ASSERT_NO_FATAL_FAILURE(LoadFirstBatch("Uppkopplad\r\n" + Post("A", 5) +
                                         "( Text slut )\r\nUtloggad\r\nTack\r\n"));
  EXPECT_TRUE(m.Show());
  std::string row1_in_summary;
  const LineNode* shown_in_summary = m.s.ShownPostStart;
  const LineNode* current_in_summary = m.s.CurrentLine;
  m.before_key = [&] {
    if (m.machine.keyboard.consumed() != 3) return;
    row1_in_summary = m.Row(1);
    shown_in_summary = m.s.ShownPostStart;
    current_in_summary = m.s.CurrentLine;
  };
  // F5, the key after the load, then Left (ignored in the summary) and
  // Enter, which ends the run.
  m.machine.keyboard.Add(ExtendedKey(kF5) + "k" + ExtendedKey(kLeft) + "\r");
  EXPECT_THROW(NextPost(m.s), RunEnd);
  EXPECT_EQ("0 st inlägg av 1 kopierade från MODER.LOG till UT.TXT.", row1_in_summary);
  EXPECT_EQ(nullptr, shown_in_summary);
  EXPECT_EQ(nullptr, current_in_summary);
  EXPECT_EQ(0u, m.machine.keyboard.remaining());
  EXPECT_EQ(1, m.s.PostNumber);
}

TEST_F(ReloadTest, F1InTheMenuAndTheWayBackShowTheLastPostAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadFirstBatch("Uppkopplad\r\n" + Post("A", 30) + Post("B", 3)));
  // Right in the page wait opens the menu, F1 the summary, and Left there
  // brings the post back from its first line, into its page wait.
  EXPECT_FALSE(m.Show(ExtendedKey(kRight) + ExtendedKey(kF1) + ExtendedKey(kLeft)));
  EXPECT_EQ(">>> A", m.Row(1));
  EXPECT_EQ(std::string("A rad 22") + kFiller, m.Row(22));
  EXPECT_EQ("║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║",
            m.Row(24));
  EXPECT_EQ(std::string("A rad 23") + kFiller, m.s.CurrentLine->Text());
  EXPECT_EQ(1, m.s.PostNumber);
  EXPECT_EQ(kF1, m.s.ScanCode);
}

}  // namespace
}  // namespace travik
