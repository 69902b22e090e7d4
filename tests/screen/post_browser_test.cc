#include "screen/post_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/loaded_posts.h"
#include "support/whole_run.h"

namespace travik {
namespace {

// Line k of Post(name, n): the start line, then numbered lines.
std::string Line(std::string_view name, int k) {
  return k == 1 ? ">>> " + std::string(name) : std::string(name) + " rad " + std::to_string(k);
}

// The browser on a screen cleared in the run's colours, over posts loaded
// by the program's loader.
class PostBrowserTest : public ::testing::Test {
 protected:
  PostBrowserTest() {
    m.console.SetTextColour(14);
    m.console.SetBackground(1);
    m.console.ClearWindow();
  }

  // Loads the posts and sets up post `shown` (0-based) as post `number`.
  void Start(const std::vector<std::vector<std::string>>& posts, int shown = 0,
             std::int64_t number = 1) {
    loaded.emplace(m.heap, posts, number - shown - 1);
    browser.ShowFromFirstLine(loaded->PostAt(shown));
  }

  // Rows top_row.. show lines from..to of post `name`, and the rows below
  // them down to row 22 are blank.
  void ExpectLines(std::string_view name, int from, int to, int top_row = 1) {
    int row = top_row;
    for (int k = from; k <= to; ++k, ++row) {
      EXPECT_EQ(Line(name, k), m.Row(row)) << "row " << row << "\n" << m.Dump();
    }
    for (; row <= 22; ++row) EXPECT_EQ("", m.Row(row)) << "row " << row;
  }

  bool BarRowsBlank() const { return m.Row(23).empty() && m.Row(24).empty() && m.Row(25).empty(); }

  HeadlessMachine m;
  PostBrowser browser{m.screen, m.console};
  std::optional<LoadedPosts> loaded;
};

TEST_F(PostBrowserTest, APostThatFitsComesToRestAndALongerOneFillsTheTextArea) {
  for (int lines : {1, 21, 22, 23, 40}) {
    SCOPED_TRACE(lines);
    m.console.ClearWindow();
    Start({Post("Rad", lines), Post("Next", 1)});
    // A post whose last line lands on row 22 comes to rest without a wait.
    EXPECT_EQ(lines <= 22, browser.ShowPost());
    ExpectLines("Rad", 1, std::min(lines, 22));
    EXPECT_TRUE(BarRowsBlank());
  }
}

TEST_F(PostBrowserTest, DrawingGoesOnBelowAFullTextAreaOnlyAfterAMove) {
  Start({Post("Rad", 30)});
  EXPECT_FALSE(browser.ShowPost());
  // Nothing is drawn until a move has made room.
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 1, 22);
}

TEST_F(PostBrowserTest, DownScrollsOneLineAndRestsOnceTheLastLineIsIn) {
  Start({Post("Rad", 24)});
  EXPECT_FALSE(browser.ShowPost());
  m.screen.SetRowCharacters(24, "bar");
  browser.ScrollForwardOneLine();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 2, 23);
  browser.ScrollForwardOneLine();
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Rad", 3, 24);
  // The scroll moved rows 1-22 only, in the run's colours, and gave the
  // whole screen back as the window.
  EXPECT_EQ("bar", m.Row(24));
  EXPECT_EQ(0x1E, m.screen.At(22, 80).colour);
  m.console.MoveCursor(1, 25);
  EXPECT_EQ(25, m.console.CursorRow());
}

TEST_F(PostBrowserTest, PageDownKeepsOneLineOfOverlapOnAClearedScreen) {
  Start({Post("Rad", 50)});
  EXPECT_FALSE(browser.ShowPost());
  m.screen.SetRowCharacters(24, "bar");
  browser.PageDown();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 22, 43);
  EXPECT_TRUE(BarRowsBlank());
  browser.PageDown();
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Rad", 43, 50);
  EXPECT_TRUE(BarRowsBlank());
}

TEST_F(PostBrowserTest, BackToFirstPageRewritesEveryRowWithoutClearing) {
  Start({Post("Rad", 50)});
  EXPECT_FALSE(browser.ShowPost());
  browser.PageDown();
  EXPECT_FALSE(browser.ShowPost());
  EXPECT_TRUE(browser.CanScrollBack());
  // A clear would give this cell the run's colours again.
  m.screen.Mutable(5, 40).colour = 0x4F;
  browser.BackToFirstPage();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 1, 22);
  EXPECT_EQ(0x4F, m.screen.At(5, 40).colour);
  EXPECT_FALSE(browser.CanScrollBack());
}

TEST_F(PostBrowserTest, ScrollingBackBringsTheLineAboveTheTop) {
  // In the page wait after two Downs, then back to the first page, where
  // there is nowhere further to go.
  Start({Post("Rad", 30)});
  EXPECT_FALSE(browser.CanScrollBack());
  browser.ShowPost();
  EXPECT_FALSE(browser.CanScrollBack());
  for (int i = 0; i < 2; ++i) {
    browser.ScrollForwardOneLine();
    browser.ShowPost();
  }
  ExpectLines("Rad", 3, 24);
  EXPECT_TRUE(browser.CanScrollBack());
  browser.ScrollBackOneLine();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 2, 23);
  browser.ScrollBackOneLine();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 1, 22);
  EXPECT_FALSE(browser.CanScrollBack());
  // Down brings line 23 in again: it was the pending line.
  browser.ScrollForwardOneLine();
  browser.ShowPost();
  ExpectLines("Rad", 2, 23);
}

TEST_F(PostBrowserTest, ScrollingBackAtRestMovesTheViewByOneLine) {
  // At rest on the last page of a post with a few lines at the top.
  Start({Post("Rad", 30)});
  browser.ShowPost();
  browser.PageDown();
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Rad", 22, 30);
  browser.ScrollBackOneLine();
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Rad", 21, 30);

  // At rest after a 23-line post was brought in by one Down: the first
  // page comes back, and the text area is full again with line 23 to come.
  m.console.ClearWindow();
  Start({Post("Rad", 23)});
  browser.ShowPost();
  browser.ScrollForwardOneLine();
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Rad", 2, 23);
  browser.ScrollBackOneLine();
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 1, 22);
}

TEST_F(PostBrowserTest, PreviousPostFromAnyLineAndNotBeforeTheBatchsFirst) {
  Start({Post("Ett", 3), Post("Rad", 30)}, 1, 5);
  EXPECT_FALSE(browser.ShowPost());
  m.screen.SetRowCharacters(24, "bar");
  EXPECT_TRUE(browser.PreviousPost());
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Ett", 1, 3);
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_EQ(4, browser.post_number());
  EXPECT_EQ(loaded->PostAt(0), *browser.shown_post_start());

  // The batch's first post has nothing before it, in the middle or at rest.
  EXPECT_FALSE(browser.PreviousPost());
  EXPECT_EQ(4, browser.post_number());
  EXPECT_EQ("Ett rad 3", m.Row(3));
}

TEST_F(PostBrowserTest, NextPostFromTheMiddleOfAPostAndNotAfterTheBatchsLast) {
  Start({Post("Rad", 30), Post("Andra", 2)}, 0, 3);
  EXPECT_FALSE(browser.ShowPost());
  EXPECT_TRUE(browser.NextPost());
  EXPECT_TRUE(browser.ShowPost());
  ExpectLines("Andra", 1, 2);
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_EQ(4, browser.post_number());
  EXPECT_FALSE(browser.NextPost());
  EXPECT_EQ(4, browser.post_number());
  EXPECT_EQ(">>> Andra", m.Row(1));
}

TEST_F(PostBrowserTest, ShowAgainDrawsTheShownPostFromItsFirstLine) {
  Start({Post("Rad", 40)}, 0, 9);
  browser.ShowPost();
  browser.PageDown();
  browser.ShowPost();
  browser.ShowAgain();
  EXPECT_TRUE(BarRowsBlank());
  EXPECT_FALSE(browser.ShowPost());
  ExpectLines("Rad", 1, 22);
  EXPECT_EQ(9, browser.post_number());
}

// A view set up with a highlight shows every occurrence on the rows it
// draws in reversed colours; the highlight moves with its row when the
// text area scrolls, and any later drawing of a row shows it plainly.
TEST_F(PostBrowserTest, TheHighlightLastsForTheRowsDrawnWithIt) {
  std::vector<std::string> post = Post("Rad", 40);
  for (int k : {2, 22, 30}) post[k - 1] = "x" + std::to_string(k) + " rad x";
  Start({post});
  const LineMatcher matcher("X");
  browser.ShowFromLine(loaded->PostAt(0).FirstLine(), &matcher);
  EXPECT_FALSE(browser.ShowPost());
  const auto colour = [this](int row, int column) { return m.screen.At(row, column).colour; };
  EXPECT_EQ(0xE1, colour(2, 1));
  EXPECT_EQ(0x1E, colour(2, 2));
  EXPECT_EQ(0xE1, colour(2, 8));
  EXPECT_EQ(0xE1, colour(22, 1));
  EXPECT_EQ(0x1E, colour(3, 1));

  // Down: the rows move up with their colours; the new row 22 is plain.
  browser.ScrollForwardOneLine();
  browser.ShowPost();
  EXPECT_EQ("x2 rad x", m.Row(1));
  EXPECT_EQ(0xE1, colour(1, 1));
  EXPECT_EQ(0xE1, colour(21, 1));
  EXPECT_EQ(0x1E, colour(22, 1));
  // Up draws every row again: all plain.
  browser.ScrollBackOneLine();
  browser.ShowPost();
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(0x1E, colour(row, 1)) << row;
  // PgDn draws on plainly, though line 30 holds the text.
  browser.PageDown();
  browser.ShowPost();
  EXPECT_EQ("x30 rad x", m.Row(9));
  EXPECT_EQ(0x1E, colour(9, 1));
}

TEST_F(PostBrowserTest, ALineReadingTheEndMarkerTextIsShownAsAnyLine) {
  Start({{">>> Före", "###", "Efter"}, Post("Sedan", 1)});
  EXPECT_TRUE(browser.ShowPost());
  EXPECT_EQ(">>> Före", m.Row(1));
  EXPECT_EQ("###", m.Row(2));
  EXPECT_EQ("Efter", m.Row(3));
  EXPECT_TRUE(browser.NextPost());
  EXPECT_TRUE(browser.ShowPost());
  EXPECT_EQ(">>> Sedan", m.Row(1));
  EXPECT_EQ(2, browser.post_number());
}

}  // namespace
}  // namespace travik
