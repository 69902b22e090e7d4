#include "output/copy_and_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "screen/key_bars.h"
#include "support/headless.h"
#include "support/post_store_builder.h"

namespace travik {
namespace {

// A channel that keeps what it receives and runs a hook before each write,
// so that a test can look at the screen while the program prints.
class WatchedChannel : public OutputChannel {
 public:
  WatchedChannel(std::string* sink, std::function<void()> hook)
      : sink_(sink), hook_(std::move(hook)) {}
  void Write(std::string_view bytes) override {
    hook_();
    sink_->append(bytes);
  }
  void Flush() override { flushed_ = sink_->size(); }
  void Close() override {}
  std::size_t flushed() const { return flushed_; }

 private:
  std::string* sink_;
  std::function<void()> hook_;
  std::size_t flushed_ = 0;
};

// Lines from..to of NumberedLines("Rad", ...) as the printer gets them.
std::string PrinterLines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "   Rad " + std::to_string(i) + "\r\n";
  return out;
}

class CopyAndPrintTest : public ::testing::Test {
 protected:
  void Start(const std::vector<PostLines>& posts) {
    first_ = BuildBatch(m.s, posts);
    BeginBrowsing(m.s, first_, 1);
  }

  BrowsingMachine m;
  LineNode* first_ = nullptr;
};

TEST_F(CopyAndPrintTest, CopyWritesTheStoredLinesAndAnEmptyLineThenSetsUpTheNextPost) {
  Start({{"Rad 1", "", std::string("Rad 3 åäö"_cp437)}, {"Andra"}});
  m.s.CurrentLine = first_->Next();  // in the middle, as in a page wait
  CopyPost(m.s);
  EXPECT_EQ("Rad 1\r\n\r\nRad 3 \x86\x84\x94\r\n\r\n", m.daughter);
  EXPECT_EQ(1, m.s.CopiedCount);
  EXPECT_EQ("   1", m.s.CopiedCountText);
  EXPECT_EQ(0, m.s.LinesOnPage);
  EXPECT_EQ("", m.machine.printed);
  // NextPost has set up the next post on a cleared screen.
  EXPECT_EQ(2, m.s.PostNumber);
  EXPECT_EQ(PostStartAt(first_, 1), m.s.CurrentLine);
  EXPECT_EQ(PostStartAt(first_, 1), m.s.ShownPostStart);
  EXPECT_EQ(1, m.s.ScreenRow);
  EXPECT_EQ(1, m.s.PostLineNo);
  EXPECT_EQ("", m.Row(24));
}

TEST_F(CopyAndPrintTest, CopyMessageReplacesRow24WhileTheCopyIsWritten) {
  Start({{"Rad 1", "Rad 2"}, {"Andra"}});
  m.s.PostNumber = 1;
  DrawStatusBar(m.s);
  std::vector<std::string> row24;
  auto channel = std::make_unique<WatchedChannel>(&m.daughter, [&] { row24.push_back(m.Row(24)); });
  WatchedChannel* watched = channel.get();
  m.s.DaughterFile = std::move(channel);
  CopyPost(m.s);
  ASSERT_EQ(3u, row24.size());
  for (const std::string& row : row24) EXPECT_EQ("║ Kopiering pågår", row);
  EXPECT_EQ(m.daughter.size(), watched->flushed());
}

TEST_F(CopyAndPrintTest, CopiesReachTheDaughterFileOnDiskAtOnceNewOrAppended) {
  TempDir dir;
  const std::string name = Utf8ToCp437(dir.File("UT.TXT"));
  Start({{"Ett", ""}, {std::string("Två"_cp437)}, {"Tre"}, {"Fyra"}});
  m.s.DaughterFile = DiskFile::Create(name);
  CopyPost(m.s);
  EXPECT_EQ("Ett\r\n\r\n\r\n", dir.Read("UT.TXT"));  // flushed, not closed
  CopyPost(m.s);
  EXPECT_EQ("Ett\r\n\r\n\r\nTv\x86\r\n\r\n", dir.Read("UT.TXT"));
  m.s.DaughterFile->Close();

  dir.Write("GAMMAL.TXT", "Gammal\r\n\r\n");
  m.s.DaughterFile = DiskFile::OpenForAppend(Utf8ToCp437(dir.File("GAMMAL.TXT")));
  CopyPost(m.s);
  EXPECT_EQ("Gammal\r\n\r\nTre\r\n\r\n", dir.Read("GAMMAL.TXT"));
  m.s.DaughterFile->Close();
  EXPECT_EQ(3, m.s.CopiedCount);
}

TEST_F(CopyAndPrintTest, CountTextKeepsItsFirstFourDigitsPastFourDigits) {
  const struct {
    std::int64_t before;
    const char* text;
  } cases[] = {{8, "   9"}, {9998, "9999"}, {9999, "1000"}, {12344, "1234"}, {70000, "7000"}};
  for (const auto& c : cases) {
    BrowsingMachine fresh;
    LineNode* first = BuildBatch(fresh.s, {{"Ett"}, {"Tva"}});
    BeginBrowsing(fresh.s, first, 1);
    fresh.s.CopiedCount = c.before;
    CopyPost(fresh.s);
    EXPECT_EQ(c.before + 1, fresh.s.CopiedCount);
    EXPECT_EQ(c.text, fresh.s.CopiedCountText) << c.before;
  }
}

TEST_F(CopyAndPrintTest, CopiesToThePrinterAreCutIntoPagesByTheirLength) {
  const struct {
    int page_length;
    int lines;
    std::string printed;
    std::int64_t lines_on_page;
  } cases[] = {
      // A fresh page never begins with a form feed.
      {65, 70, PrinterLines(1, 65) + "\f" + PrinterLines(66, 70) + "\r\n", 6},
      {10, 25,
       PrinterLines(1, 10) + "\f" + PrinterLines(11, 20) + "\f" + PrinterLines(21, 25) + "\r\n", 6},
      // The empty line after a post is counted without a page test.
      {5, 5, PrinterLines(1, 5) + "\r\n", 6},
      {0, 2, "\f" + PrinterLines(1, 1) + "\f" + PrinterLines(2, 2) + "\r\n", 2},
      {-3, 2, "\f" + PrinterLines(1, 1) + "\f" + PrinterLines(2, 2) + "\r\n", 2},
  };
  for (const auto& c : cases) {
    BrowsingMachine fresh;
    fresh.UsePrinterAsDaughter();
    fresh.s.PageLength = static_cast<std::int16_t>(c.page_length);
    LineNode* first = BuildBatch(fresh.s, {NumberedLines("Rad", c.lines), {"Andra"}});
    BeginBrowsing(fresh.s, first, 1);
    CopyPost(fresh.s);
    EXPECT_EQ(c.printed, fresh.machine.printed) << c.page_length;
    EXPECT_EQ(c.lines_on_page, fresh.s.LinesOnPage) << c.page_length;
    EXPECT_EQ(1, fresh.s.CopiedCount);
  }
}

TEST_F(CopyAndPrintTest, APostThatFillsThePageMakesTheNextLineStartANewOne) {
  m.UsePrinterAsDaughter();
  m.s.PageLength = 3;
  Start({{"A1", "", "A3"}, {"B1"}, {"C1"}});
  CopyPost(m.s);
  CopyPost(m.s);
  // An empty line of a post is printed with its margin.
  EXPECT_EQ("   A1\r\n   \r\n   A3\r\n\r\n\f   B1\r\n\r\n", m.machine.printed);
  EXPECT_EQ(2, m.s.LinesOnPage);
}

TEST_F(CopyAndPrintTest, PauseAtPageEndAsksForPaperOnRow24AfterTheFormFeed) {
  m.UsePrinterAsDaughter();
  m.s.PageLength = 2;
  m.s.StopAtPageEnd = true;
  std::vector<std::string> row24_at_writes;
  m.s.DaughterFile = std::make_unique<WatchedChannel>(
      &m.machine.printed, [&] { row24_at_writes.push_back(m.Row(24)); });
  std::string row24_at_key, printed_at_key;
  m.before_key = [&] {
    row24_at_key = m.Row(24);
    printed_at_key = m.machine.printed;
  };
  m.machine.keyboard.Add("x");
  Start({NumberedLines("Rad", 3), {"Andra"}});
  CopyPost(m.s);
  EXPECT_EQ("Justera printern och tryck någon tangent!", row24_at_key);
  EXPECT_EQ(PrinterLines(1, 2) + "\f", printed_at_key);
  EXPECT_EQ('x', m.s.AnyKey);
  EXPECT_EQ(PrinterLines(1, 2) + "\f" + PrinterLines(3, 3) + "\r\n", m.machine.printed);
  // Lines 1 and 2 under the copy message; the form feed too; then row 24
  // is cleared, and the message is gone for the rest of the copy.
  ASSERT_EQ(5u, row24_at_writes.size());
  EXPECT_EQ("║ Kopiering pågår", row24_at_writes[2]);
  EXPECT_EQ("", row24_at_writes[3]);
  EXPECT_EQ("", row24_at_writes[4]);
  EXPECT_EQ(0u, m.machine.keyboard.remaining());
}

TEST_F(CopyAndPrintTest, PageLengthZeroWithPausesStopsBeforeEveryLine) {
  m.UsePrinterAsDaughter();
  m.s.PageLength = 0;
  m.s.StopAtPageEnd = true;
  m.machine.keyboard.Add("abc");
  Start({NumberedLines("Rad", 3), {"Andra"}});
  CopyPost(m.s);
  EXPECT_EQ("\f" + PrinterLines(1, 1) + "\f" + PrinterLines(2, 2) + "\f" + PrinterLines(3, 3) +
                "\r\n",
            m.machine.printed);
  EXPECT_EQ(0u, m.machine.keyboard.remaining());
  EXPECT_EQ('c', m.s.AnyKey);
}

TEST_F(CopyAndPrintTest, HardcopyPrintsThePostAndLeavesPositionAndScreenAlone) {
  Start({NumberedLines("Rad", 70), {"Andra"}});
  // Stopped in the page wait of the first page, line 23 pending.
  EXPECT_FALSE(m.Show());
  LineNode* const pending = m.s.CurrentLine;
  std::string before;
  for (int r = 1; r <= 25; ++r) before += m.machine.screen.RowCharacters(r);
  const int cursor_row = m.machine.console.CursorRow();
  const int cursor_column = m.machine.console.CursorColumn();

  HardcopyPost(m.s);

  EXPECT_EQ(PrinterLines(1, 65) + "\f" + PrinterLines(66, 70) + "\r\n", m.machine.printed);
  EXPECT_EQ(6, m.s.LinesOnPage);
  EXPECT_EQ(pending, m.s.CurrentLine);
  EXPECT_EQ(23, m.s.PostLineNo);
  EXPECT_EQ(23, m.s.ScreenRow);
  EXPECT_EQ(1, m.s.PostNumber);
  EXPECT_EQ(0, m.s.CopiedCount);
  EXPECT_EQ("", m.daughter);
  std::string after;
  for (int r = 1; r <= 25; ++r) after += m.machine.screen.RowCharacters(r);
  EXPECT_EQ(before, after);
  EXPECT_EQ(cursor_row, m.machine.console.CursorRow());
  EXPECT_EQ(cursor_column, m.machine.console.CursorColumn());
}

}  // namespace
}  // namespace travik
