#include "screen/post_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "control/run_end.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "support/post_store_builder.h"

namespace travik {
namespace {

const std::string kPagingLine =
    "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║";

std::string Keys(std::initializer_list<std::uint8_t> scans) {
  std::string keys;
  for (std::uint8_t scan : scans) keys += ExtendedKey(scan);
  return keys;
}

class PostBrowserTest : public ::testing::Test {
 protected:
  // Builds the batch and sets up its post number `shown` (0-based) to be
  // drawn from its first line as post number `number`.
  void Start(const std::vector<PostLines>& posts, int shown = 0, std::int64_t number = 1) {
    posts_ = posts;
    first_ = BuildBatch(m.s, posts);
    BeginBrowsing(m.s, PostStartAt(first_, shown), number);
  }

  // Rows top_row.. show lines from..to (1-based) of post `post`, and the
  // rows below them down to row 22 are blank.
  void ExpectLines(int post, int from, int to, int top_row = 1) {
    int row = top_row;
    for (int line = from; line <= to; ++line, ++row) {
      EXPECT_EQ(Cp437ToUtf8(posts_[post][line - 1]), m.Row(row)) << "row " << row << "\n"
                                                                 << m.machine.Dump();
    }
    for (; row <= 22; ++row) EXPECT_EQ("", m.Row(row)) << "row " << row;
  }

  bool PagingBarShown() { return m.Row(24) == kPagingLine; }

  bool BarRowsBlank() { return m.Row(23).empty() && m.Row(24).empty() && m.Row(25).empty(); }

  std::string Pending() { return std::string(m.s.CurrentLine->Text()); }

  BrowsingMachine m;
  LineNode* first_ = nullptr;
  std::vector<PostLines> posts_;
};

TEST_F(PostBrowserTest, APostThatFitsComesToRestAndALongerOneStopsInThePageWait) {
  const struct {
    int lines;
    bool rests;
    int screen_row;
  } cases[] = {{1, true, 2}, {21, true, 22}, {22, true, 23}, {23, false, 23}, {40, false, 23}};
  for (const auto& c : cases) {
    BrowsingMachine fresh;
    LineNode* first = BuildBatch(fresh.s, {NumberedLines("Rad", c.lines), {"Next"}});
    BeginBrowsing(fresh.s, first, 1);
    EXPECT_EQ(c.rests, fresh.Show()) << c.lines;
    const int shown = std::min(c.lines, 22);
    for (int row = 1; row <= shown; ++row) {
      EXPECT_EQ("Rad " + std::to_string(row), fresh.Row(row)) << c.lines;
    }
    if (shown < 22) {
      EXPECT_EQ("", fresh.Row(shown + 1)) << c.lines;
    }
    EXPECT_EQ(c.screen_row, fresh.s.ScreenRow) << c.lines;
    EXPECT_EQ(shown + 1, fresh.s.PostLineNo) << c.lines;
    if (c.rests) {
      // At rest on the end marker, one step from the next post; the bar
      // rows are left to the main loop.
      EXPECT_TRUE(fresh.s.CurrentLine->IsEndMarker());
      EXPECT_EQ("Next", fresh.s.CurrentLine->Next()->Text());
      EXPECT_EQ("", fresh.Row(24));
      EXPECT_EQ(0u, fresh.machine.keyboard.consumed());
    } else {
      EXPECT_EQ("Rad 23", fresh.s.CurrentLine->Text());
      EXPECT_EQ(kPagingLine, fresh.Row(24));
    }
  }
}

TEST_F(PostBrowserTest, OrdinaryKeysStrayScanCodesAndUnlistedKeysAreIgnored) {
  Start({NumberedLines("Rad", 30)});
  m.s.ScanCode = kRight;
  EXPECT_FALSE(m.Show(std::string("a\x48\r\x1B") + Keys({kF5, kF2, kHome, kEnd, kIns})));
  EXPECT_EQ(14u, m.machine.keyboard.consumed());
  ExpectLines(0, 1, 22);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ(23, m.s.PostLineNo);
  // The page wait keeps its scan codes to itself.
  EXPECT_EQ(kRight, m.s.ScanCode);
  EXPECT_EQ(0, m.s.KeyChar);
}

TEST_F(PostBrowserTest, UpAndPgUpDoNothingOnThePostsFirstPage) {
  Start({NumberedLines("Rad", 30)});
  EXPECT_FALSE(m.Show(Keys({kUp, kPgUp})));
  EXPECT_EQ(4u, m.machine.keyboard.consumed());
  ExpectLines(0, 1, 22);
  EXPECT_EQ("Rad 23", Pending());
  EXPECT_EQ(23, m.s.PostLineNo);
}

TEST_F(PostBrowserTest, DownScrollsOneLineAndRestsOnceTheLastLineIsIn) {
  Start({NumberedLines("Rad", 24)});
  EXPECT_FALSE(m.Show(Keys({kDown})));
  ExpectLines(0, 2, 23);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ("Rad 24", Pending());
  EXPECT_TRUE(m.Show(Keys({kDown})));
  ExpectLines(0, 3, 24);
  EXPECT_EQ(25, m.s.PostLineNo);
  EXPECT_EQ(23, m.s.ScreenRow);
  // The scroll moved rows 1-22 only, in the run's colours, and gave the
  // whole screen back as the window.
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ(0x1E, m.machine.screen.At(22, 80).colour);
  m.machine.console.MoveCursor(1, 25);
  EXPECT_EQ(25, m.machine.console.CursorRow());
}

TEST_F(PostBrowserTest, PgDnKeepsOneLineOfOverlapAndClearsTheBarRows) {
  Start({NumberedLines("Rad", 50)});
  EXPECT_FALSE(m.Show(Keys({kPgDn})));
  ExpectLines(0, 22, 43);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ("Rad 44", Pending());
  EXPECT_TRUE(m.Show(Keys({kPgDn})));
  ExpectLines(0, 43, 50);
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_EQ(51, m.s.PostLineNo);
  EXPECT_EQ(9, m.s.ScreenRow);
}

TEST_F(PostBrowserTest, PgUpGoesBackToTheFirstLineWithoutClearing) {
  Start({NumberedLines("Rad", 50)});
  EXPECT_FALSE(m.Show(Keys({kPgDn})));
  // A clear would give this cell the run's colours again.
  m.machine.screen.Mutable(5, 40).colour = 0x4F;
  EXPECT_FALSE(m.Show(Keys({kPgUp})));
  ExpectLines(0, 1, 22);
  EXPECT_EQ(0x4F, m.machine.screen.At(5, 40).colour);
  EXPECT_EQ("Rad 23", Pending());
  EXPECT_EQ(23, m.s.PostLineNo);
}

TEST_F(PostBrowserTest, UpAfterDownsBringsBackTheLineAboveTheTop) {
  Start({NumberedLines("Rad", 30)});
  EXPECT_FALSE(m.Show(Keys({kDown, kDown})));
  ExpectLines(0, 3, 24);
  EXPECT_FALSE(m.Show(Keys({kUp})));
  ExpectLines(0, 2, 23);
  EXPECT_EQ("Rad 24", Pending());
  EXPECT_EQ(24, m.s.PostLineNo);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_FALSE(m.Show(Keys({kUp})));
  ExpectLines(0, 1, 22);
  EXPECT_EQ(23, m.s.PostLineNo);
  // Back on the first page, Up does nothing.
  EXPECT_FALSE(m.Show(Keys({kUp})));
  ExpectLines(0, 1, 22);
  EXPECT_EQ("Rad 23", Pending());
}

TEST_F(PostBrowserTest, ScrollingBackAtRestMovesTheViewByOneLine) {
  // At rest on the last page of a post with a few lines at the top.
  Start({NumberedLines("Rad", 30)});
  EXPECT_TRUE(m.Show(Keys({kPgDn})));
  ScrollBackOneLine(m.s);
  EXPECT_TRUE(m.Show());
  ExpectLines(0, 21, 30);
  EXPECT_EQ(11, m.s.ScreenRow);

  // At rest after a 23-line post was brought in by one Down: the first
  // page comes back and the page wait takes over with line 23 pending.
  Start({NumberedLines("Rad", 23)});
  m.machine.console.ClearWindow();
  EXPECT_TRUE(m.Show(Keys({kDown})));
  ExpectLines(0, 2, 23);
  ScrollBackOneLine(m.s);
  EXPECT_FALSE(m.Show());
  ExpectLines(0, 1, 22);
  EXPECT_EQ("Rad 23", Pending());
}

TEST_F(PostBrowserTest, LeftOnTheBatchsFirstPostDoesNothing) {
  Start({NumberedLines("Rad", 30), {"Andra"}}, 0, 7);
  EXPECT_FALSE(m.Show(Keys({kLeft})));
  ExpectLines(0, 1, 22);
  EXPECT_EQ(7, m.s.PostNumber);
  EXPECT_EQ(first_, m.s.ShownPostStart);
  // At rest too.
  m.machine.console.ClearWindow();
  Start({{"Ensam"}}, 0, 7);
  EXPECT_TRUE(m.Show());
  PreviousPost(m.s);
  EXPECT_TRUE(m.s.CurrentLine->IsEndMarker());
  EXPECT_EQ(7, m.s.PostNumber);
  EXPECT_EQ("Ensam", m.Row(1));
}

TEST_F(PostBrowserTest, LeftInThePageWaitShowsThePreviousPostOnAClearedScreen) {
  Start({{"First 1", "First 2", "First 3"}, NumberedLines("Rad", 30)}, 1, 5);
  EXPECT_FALSE(m.Show());
  EXPECT_TRUE(m.Show(Keys({kLeft})));
  ExpectLines(0, 1, 3);
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_EQ(4, m.s.PostNumber);
  EXPECT_EQ(first_, m.s.ShownPostStart);
  EXPECT_EQ(4, m.s.PostLineNo);
}

TEST_F(PostBrowserTest, RightInTheMiddleOfAPostGoesToTheNextPost) {
  Start({NumberedLines("Rad", 30), {"Andra 1", "Andra 2"}}, 0, 3);
  EXPECT_FALSE(m.Show());
  EXPECT_TRUE(m.Show(Keys({kRight})));
  ExpectLines(1, 1, 2);
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_EQ(4, m.s.PostNumber);
  EXPECT_EQ(PostStartAt(first_, 1), m.s.ShownPostStart);
  EXPECT_EQ(3, m.s.PostLineNo);
}

TEST_F(PostBrowserTest, F8InThePageWaitPrintsThePostAndLeavesThePageAsItWas) {
  Start({NumberedLines("Rad", 30), {"Andra"}});
  std::string before, after;
  std::uint32_t changed = 0;
  const auto snapshot = [this] {
    std::string rows;
    for (int r = 1; r <= 25; ++r) rows += m.machine.screen.RowCharacters(r);
    return rows;
  };
  // The screen as the page wait reads F8, and as it reads the next key.
  m.before_key = [&] {
    if (m.machine.keyboard.consumed() == 0) {
      before = snapshot();
      m.machine.screen.ForgetChanges();
    } else if (m.machine.keyboard.consumed() == 2) {
      after = snapshot();
      changed = m.machine.screen.changed_rows();
    }
  };
  EXPECT_FALSE(m.Show(Keys({kF8})));
  EXPECT_EQ(before, after);
  EXPECT_EQ(0u, changed);
  std::string printed;
  for (int i = 1; i <= 30; ++i) printed += "   Rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(printed + "\r\n", m.machine.printed);
  m.before_key = nullptr;
  EXPECT_EQ("Rad 23", Pending());
  EXPECT_EQ(23, m.s.PostLineNo);
  EXPECT_EQ(23, m.s.ScreenRow);
  EXPECT_EQ(31, m.s.LinesOnPage);
  EXPECT_EQ(0, m.s.CopiedCount);
  // The page wait goes on: Down still scrolls from where it was.
  EXPECT_FALSE(m.Show(Keys({kDown})));
  ExpectLines(0, 2, 23);
}

TEST_F(PostBrowserTest, F8IsIgnoredWhenThePrinterIsTheDaughter) {
  Start({NumberedLines("Rad", 30)});
  m.UsePrinterAsDaughter();
  EXPECT_FALSE(m.Show(Keys({kF8})));
  EXPECT_EQ("", m.machine.printed);
  EXPECT_EQ(0, m.s.LinesOnPage);
  ExpectLines(0, 1, 22);
}

TEST_F(PostBrowserTest, F10InThePageWaitCopiesThePostAndShowsTheNext) {
  Start({NumberedLines("Rad", 30), {"Andra"}});
  EXPECT_TRUE(m.Show(Keys({kF10})));
  std::string copied;
  for (int i = 1; i <= 30; ++i) copied += "Rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(copied + "\r\n", m.daughter);
  ExpectLines(1, 1, 1);
  EXPECT_EQ(2, m.s.PostNumber);
  EXPECT_EQ(1, m.s.CopiedCount);
  EXPECT_EQ("   1", m.s.CopiedCountText);
}

TEST_F(PostBrowserTest, ALineReadingTheEndMarkerTextIsShownAsAnyLine) {
  Start({{std::string("Före"_cp437), "###", "Efter"}, {"Sedan"}});
  EXPECT_TRUE(m.Show());
  EXPECT_EQ("Före", m.Row(1));
  EXPECT_EQ("###", m.Row(2));
  EXPECT_EQ("Efter", m.Row(3));
  NextPost(m.s);
  EXPECT_TRUE(m.Show());
  EXPECT_EQ("Sedan", m.Row(1));
  EXPECT_EQ(2, m.s.PostNumber);
}

TEST_F(PostBrowserTest, RightOnTheLastPostOfABatchCutShortOpensTheMenu) {
  Start({{"Tidigare"}, NumberedLines("Sista", 30)}, 1, 9);
  m.s.CurrentBatch.MemoryFull = true;
  std::string row1_in_menu;
  m.before_key = [&] {
    if (m.machine.keyboard.consumed() == 2) row1_in_menu = m.Row(1);
  };
  // Right opens the menu; Left there shows the same post from its first
  // line, and the page wait takes over again.
  EXPECT_FALSE(m.Show(Keys({kRight, kLeft})));
  EXPECT_EQ("Du har nått sista inlästa inlägget.", row1_in_menu);
  ExpectLines(1, 1, 22);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ(9, m.s.PostNumber);
  EXPECT_EQ(kLeft, m.s.ScanCode);
}

TEST_F(PostBrowserTest, RightOrF10OnTheLastPostOpensTheSummaryAndTheWayBackShowsItAgain) {
  Start({{"Tidigare"}, NumberedLines("Sista", 30)}, 1, 2);
  m.s.MotherName = "M.LOG";
  std::vector<std::string> summary_rows;
  m.before_key = [&] { summary_rows.push_back(m.Row(1)); };
  // Right in the page wait, Left in the summary: the page wait again at
  // the full text area.
  EXPECT_FALSE(m.Show(Keys({kRight, kLeft})));
  ASSERT_EQ(5u, summary_rows.size());
  EXPECT_EQ("0 st inlägg av 2 kopierade från M.LOG till UT.TXT.", summary_rows[2]);
  ExpectLines(1, 1, 22);
  EXPECT_TRUE(PagingBarShown());
  EXPECT_EQ(2, m.s.PostNumber);
  EXPECT_EQ("Sista 23", Pending());

  // F10 there copies the post first; Enter in the summary ends the run.
  summary_rows.clear();
  m.machine.keyboard.Add(Keys({kF10}) + "\r");
  EXPECT_THROW(m.Show(), RunEnd);
  EXPECT_EQ("1 st inlägg av 2 kopierade från M.LOG till UT.TXT.", summary_rows[2]);
  std::string copied;
  for (int i = 1; i <= 30; ++i) copied += "Sista " + std::to_string(i) + "\r\n";
  EXPECT_EQ(copied + "\r\n", m.daughter);
}

TEST_F(PostBrowserTest, PostChangesFromPageWaitsLeaveTheCallDepthUnchanged) {
  std::vector<PostLines> posts(300, NumberedLines("Rad", 30));
  Start(posts);
  // Every key of this walk is read by a page wait; if post changes nested,
  // each read would lie deeper on the stack than the one before.
  std::vector<const void*> frames;
  m.before_key = [&] { frames.push_back(__builtin_frame_address(0)); };
  std::string keys;
  for (int i = 0; i < 150; ++i) keys += Keys({kRight});
  for (int i = 0; i < 50; ++i) keys += Keys({kLeft});
  for (int i = 0; i < 50; ++i) keys += Keys({kF10, kDown});
  EXPECT_FALSE(m.Show(keys));
  EXPECT_EQ(151, m.s.PostNumber);
  EXPECT_EQ(50, m.s.CopiedCount);
  ASSERT_GT(frames.size(), 500u);
  const auto [low, high] = std::minmax_element(frames.begin(), frames.end());
  EXPECT_LT(static_cast<const char*>(*high) - static_cast<const char*>(*low), 256);
}

}  // namespace
}  // namespace travik
