#include "output/copy_and_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/files/files.h"
#include "platform/process/termination.h"
#include "support/headless.h"
#include "support/loaded_posts.h"
#include "support/memory_printer.h"
#include "support/whole_run.h"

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

// A front end that keeps row 24 as it stood when the screen was last shown
// at once; the screen's other changes it leaves for later.
class ShownRow24 : public ScreenObserver {
 public:
  explicit ShownRow24(const HeadlessMachine& machine) : machine_(machine) {}
  void ScreenChanged() override {}
  void ShowNow() override { shown_ = machine_.Row(24); }
  const std::string& shown() const { return shown_; }

 private:
  const HeadlessMachine& machine_;
  std::string shown_;
};

// Lines from..to (from 2 on) of Post("Rad", ...) as the printer gets them.
std::string PrinterLines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "   Rad rad " + std::to_string(i) + "\r\n";
  return out;
}

// Copying and printing on a headless machine: posts loaded by the
// program's loader, the daughter a file whose bytes collect in `daughter`,
// the printer's in machine.printed.
class CopyAndPrintTest : public ::testing::Test {
 protected:
  CopyAndPrintTest() { Reset(); }
  // A fresh start: nothing written, nothing counted, the daughter a file.
  void Reset() {
    out = OutputChannels{};
    daughter.clear();
    m.printed.clear();
    out.daughter_file = std::make_unique<MemoryPrinter>(&daughter);
    out.printer_file = std::make_unique<MemoryPrinter>(&m.printed);
  }
  // The bar rows as the browser leaves them, to show that they stay.
  void CoverBarRows() {
    m.screen.SetRowCharacters(23, Utf8ToCp437(kBarTop));
    m.screen.SetRowCharacters(24, Utf8ToCp437(StatusLine("   0", "   1")));
    m.screen.SetRowCharacters(25, Utf8ToCp437(kBarBottom));
  }
  void Load(const std::vector<std::vector<std::string>>& posts) { loaded.emplace(m.heap, posts); }
  void UsePrinterAsDaughter() {
    out.daughter_file = std::make_unique<MemoryPrinter>(&m.printed);
    out.printer_file.reset();
    out.daughter_is_printer = true;
  }
  void Copy(int post) { CopyPost(out, loaded->PostAt(post), m.console, keyboard); }
  void Hardcopy(int post) { HardcopyPost(out, loaded->PostAt(post), m.console, keyboard); }

  HeadlessMachine m;
  WatchedKeyboard keyboard{""};
  OutputChannels out;
  std::string daughter;
  std::optional<LoadedPosts> loaded;
};

// Lines 2..to of Post("Rad", ...) as the printer gets them, after the
// start line when from is 1.
std::string PrinterPost(int from, int to) {
  std::string printed = from == 1 ? "   >>> Rad\r\n" : "";
  return printed + PrinterLines(std::max(from, 2), to);
}

TEST_F(CopyAndPrintTest, CopyWritesTheStoredLinesAndAnEmptyLineAndFlushes) {
  Load({{">>> Rad 1", "", "Rad 3 åäö"}, Post("Andra", 1)});
  Copy(0);
  EXPECT_EQ(">>> Rad 1\r\n\r\nRad 3 \x86\x84\x94\r\n\r\n", daughter);
  EXPECT_EQ("", m.printed);
  EXPECT_EQ(1, out.copied_count);
}

// The message is seen while the copy is written, not only at the next key:
// a printer that is slow to take the copy keeps the program from the screen.
TEST_F(CopyAndPrintTest, CopyMessageIsShownOnRow24WhileTheCopyIsWritten) {
  Load({{">>> Rad 1", "Rad 2"}, Post("Andra", 1)});
  CoverBarRows();
  ShownRow24 front_end(m);
  m.screen.set_observer(&front_end);
  std::vector<std::string> row24;
  auto channel =
      std::make_unique<WatchedChannel>(&daughter, [&] { row24.push_back(front_end.shown()); });
  WatchedChannel* watched = channel.get();
  out.daughter_file = std::move(channel);
  Copy(0);
  m.screen.set_observer(nullptr);
  ASSERT_EQ(3u, row24.size());
  for (const std::string& row : row24) EXPECT_EQ("║ Kopiering pågår", row);
  EXPECT_EQ(daughter.size(), watched->flushed());
  EXPECT_EQ("╔", m.Row(23).substr(0, 3));
}

TEST_F(CopyAndPrintTest, CopiesReachTheDaughterFileOnDiskAtOnceNewOrAppended) {
  TempDir dir;
  Load({{">>> Ett", ""}, Post("Två", 1), Post("Tre", 1), Post("Fyra", 1)});
  out.daughter_file = DiskFile::Create(Utf8ToCp437(dir.File("UT.TXT")));
  Copy(0);
  EXPECT_EQ(">>> Ett\r\n\r\n\r\n", dir.Read("UT.TXT"));  // flushed, not closed
  Copy(1);
  EXPECT_EQ(">>> Ett\r\n\r\n\r\n>>> Tv\x86\r\n\r\n", dir.Read("UT.TXT"));
  out.daughter_file->Close();

  dir.Write("GAMMAL.TXT", "Gammal\r\n\r\n");
  out.daughter_file = DiskFile::OpenForAppend(Utf8ToCp437(dir.File("GAMMAL.TXT")));
  Copy(2);
  EXPECT_EQ("Gammal\r\n\r\n>>> Tre\r\n\r\n", dir.Read("GAMMAL.TXT"));
  out.daughter_file->Close();
}

TEST_F(CopyAndPrintTest, CopiesToThePrinterAreCutIntoPagesByTheirLength) {
  const struct {
    int page_length;
    int lines;
    std::string printed;
  } cases[] = {
      // A fresh page never begins with a form feed.
      {65, 70, PrinterPost(1, 65) + "\f" + PrinterLines(66, 70) + "\r\n"},
      {10, 25,
       PrinterPost(1, 10) + "\f" + PrinterLines(11, 20) + "\f" + PrinterLines(21, 25) + "\r\n"},
      // The empty line after a post is counted without a page test.
      {5, 5, PrinterPost(1, 5) + "\r\n"},
      {0, 2, "\f" + PrinterPost(1, 1) + "\f" + PrinterLines(2, 2) + "\r\n"},
      {-3, 2, "\f" + PrinterPost(1, 1) + "\f" + PrinterLines(2, 2) + "\r\n"},
  };
  for (const auto& c : cases) {
    Reset();
    UsePrinterAsDaughter();
    out.page_length = static_cast<std::int16_t>(c.page_length);
    Load({Post("Rad", c.lines), Post("Andra", 1)});
    Copy(0);
    EXPECT_EQ(c.printed, m.printed) << c.page_length;
  }
}

// The page in progress carries over from copy to copy: a post whose last
// line fills the page makes the next printed line start a new one.
TEST_F(CopyAndPrintTest, ThePageCarriesOverFromPostToPost) {
  UsePrinterAsDaughter();
  out.page_length = 3;
  Load({{">>> A1", "", "A3"}, Post("B1", 1), Post("C1", 1), Post("D1", 1)});
  Copy(0);
  Copy(1);
  // An empty line of a post is printed with its margin.
  EXPECT_EQ("   >>> A1\r\n   \r\n   A3\r\n\r\n\f   >>> B1\r\n\r\n", m.printed);
  m.printed.clear();
  Copy(2);
  Copy(3);
  EXPECT_EQ("   >>> C1\r\n\r\n\f   >>> D1\r\n\r\n", m.printed);
}

TEST_F(CopyAndPrintTest, PauseAtPageEndAsksForPaperOnRow24AfterTheFormFeed) {
  UsePrinterAsDaughter();
  out.page_length = 2;
  out.stop_at_page_end = true;
  std::vector<std::string> row24_at_writes;
  out.daughter_file = std::make_unique<WatchedChannel>(
      &m.printed, [&] { row24_at_writes.push_back(m.Row(24)); });
  std::string row24_at_key, printed_at_key;
  keyboard.Add("x");
  keyboard.before_read = [&](std::size_t) {
    row24_at_key = m.Row(24);
    printed_at_key = m.printed;
  };
  Load({Post("Rad", 3), Post("Andra", 1)});
  Copy(0);
  EXPECT_EQ("Justera printern och tryck någon tangent!", row24_at_key);
  EXPECT_EQ(PrinterPost(1, 2) + "\f", printed_at_key);
  EXPECT_EQ(PrinterPost(1, 2) + "\f" + PrinterLines(3, 3) + "\r\n", m.printed);
  // Lines 1 and 2 under the copy message; the form feed too; then row 24
  // is cleared, and the message is gone for the rest of the copy.
  ASSERT_EQ(5u, row24_at_writes.size());
  EXPECT_EQ("║ Kopiering pågår", row24_at_writes[2]);
  EXPECT_EQ("", row24_at_writes[3]);
  EXPECT_EQ("", row24_at_writes[4]);
  EXPECT_EQ(0u, keyboard.remaining());
}

TEST_F(CopyAndPrintTest, PageLengthZeroWithPausesStopsBeforeEveryLine) {
  UsePrinterAsDaughter();
  out.page_length = 0;
  out.stop_at_page_end = true;
  keyboard.Add("abc");
  Load({Post("Rad", 3), Post("Andra", 1)});
  Copy(0);
  EXPECT_EQ("\f" + PrinterPost(1, 1) + "\f" + PrinterLines(2, 2) + "\f" + PrinterLines(3, 3) +
                "\r\n",
            m.printed);
  EXPECT_EQ(0u, keyboard.remaining());
}

TEST_F(CopyAndPrintTest, HardcopyPrintsThePostWithPagesAndLeavesTheScreenAlone) {
  Load({Post("Rad", 70), Post("Andra", 1)});
  CoverBarRows();
  m.console.MoveCursor(7, 3);
  std::string before;
  for (int r = 1; r <= 25; ++r) before += m.screen.RowCharacters(r);

  Hardcopy(0);

  EXPECT_EQ(PrinterPost(1, 65) + "\f" + PrinterLines(66, 70) + "\r\n", m.printed);
  EXPECT_EQ("", daughter);
  EXPECT_EQ(0, out.copied_count);
  std::string after;
  for (int r = 1; r <= 25; ++r) after += m.screen.RowCharacters(r);
  EXPECT_EQ(before, after);
  EXPECT_EQ(3, m.console.CursorRow());
  EXPECT_EQ(7, m.console.CursorColumn());
  // Six lines are on the second page: a page of 65 is full after 59 more.
  Load({Post("Rad", 60)});
  Hardcopy(0);
  EXPECT_EQ(PrinterPost(1, 59) + "\f" + PrinterLines(60, 60) + "\r\n",
            m.printed.substr(m.printed.find("\r\n\r\n") + 4));
}

// A copy counts only once it got where it goes: a failure to hand it over
// leaves the count as it was. A hardcopy is handed over at once too, so that
// a printer that refuses it says so at the key that made it.
TEST_F(CopyAndPrintTest, OnlyACopyThatGotThereIsCountedAndHardcopiesAreFlushed) {
  Load({Post("Rad", 2), Post("Andra", 1)});
  class RefusingChannel : public MemoryPrinter {
   public:
    using MemoryPrinter::MemoryPrinter;
    void Flush() override { throw FileError{"print on", "PRN", "refused"}; }
  };
  out.daughter_file = std::make_unique<RefusingChannel>(&daughter);
  EXPECT_THROW(Copy(0), FileError);
  EXPECT_EQ(0, out.copied_count);

  Reset();
  auto printer = std::make_unique<WatchedChannel>(&m.printed, [] {});
  WatchedChannel* watched = printer.get();
  out.printer_file = std::move(printer);
  Hardcopy(0);
  EXPECT_EQ(PrinterPost(1, 2) + "\r\n", m.printed);
  EXPECT_EQ(m.printed.size(), watched->flushed());
}

}  // namespace
}  // namespace travik
