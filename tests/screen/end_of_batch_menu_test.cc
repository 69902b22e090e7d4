#include "screen/end_of_batch_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/termination.h"
#include "screen/post_browser.h"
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

class EndOfBatchMenuTest : public ::testing::Test {
 protected:
  // Browsing the batch's last post, drawn to its end, in a batch that
  // memory cut short.
  void AtLastPost(const std::vector<PostLines>& posts, std::int64_t number) {
    first_ = BuildBatch(m.s, posts);
    BeginBrowsing(m.s, PostStartAt(first_, static_cast<int>(posts.size()) - 1), number);
    m.s.MemoryFull = true;
    ASSERT_TRUE(m.Show());
  }

  // Right at rest, as the main loop handles it: NextPost, then ShowPost.
  // False when the keys ran out in a wait.
  bool RightAtRest(const std::string& keys) {
    m.machine.keyboard.Add(keys);
    try {
      NextPost(m.s);
    } catch (const TerminationRequest&) {
      return false;
    }
    return m.Show();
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
  EXPECT_FALSE(RightAtRest(""));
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
  EXPECT_TRUE(RightAtRest("q" + ExtendedKey(kLeft)));
  EXPECT_EQ(kLeft, m.s.ScanCode);
  EXPECT_EQ(0, m.s.KeyChar);
  EXPECT_EQ(last_post, m.s.ShownPostStart);
  EXPECT_EQ(12, m.s.PostNumber);
  EXPECT_EQ(4, m.s.PostLineNo);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ("Sista " + std::to_string(r), m.Row(r));
  for (int r = 4; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
  EXPECT_TRUE(m.s.MemoryFull);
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

}  // namespace
}  // namespace travik
