#include "platform/files/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/files/spooler_printer.h"
#include "platform/process/termination.h"
#include "support/headless.h"
#include "support/spooler_stand_in.h"

namespace travik {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Get(const std::string& name) const { return temp_.Read(name); }
  // The report of what step threw, or "".
  static std::string ErrorOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const FileError& error) {
      return error.Message();
    }
    return "";
  }

  TempDir temp_;
  const fs::path dir_{temp_.path()};
  SpoolerStandIn spooler_;
};

TEST_F(PrinterTest, APrinterFileGetsEveryWriteAppendedAtOnce) {
  std::ofstream(Path("prn.out"), std::ios::binary) << "earlier\r\n";
  auto printer = OpenPrinter(Path("prn.out"));
  printer->Write("   R\x84" "d 1\r\n");
  EXPECT_EQ("earlier\r\n   R\x84" "d 1\r\n", Get("prn.out"));
  printer->Write("\x0C\x1B");
  EXPECT_EQ("earlier\r\n   R\x84" "d 1\r\n\x0C\x1B", Get("prn.out"));
  printer->Close();
}

TEST_F(PrinterTest, OpeningNeverFailsButAFailedWriteNamesThePrinter) {
  const std::string path = Path("no/such/folder/prn.out");
  auto printer = OpenPrinter(path);
  try {
    printer->Write("x");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ("cannot open PRN (" + path + "): No such file or directory", error.Message());
  }
}

TEST_F(PrinterTest, TheSpoolerGetsGlyphsInUtf8WithLineAndPageControl) {
  auto printer = OpenPrinter("");
  EXPECT_FALSE(spooler_.SpooledAnything());  // started by the first write
  printer->Write("   \x8F\x84\x94 \x01\x1A\r\n");
  printer->Write("\x0C");
  printer->Close();
  EXPECT_EQ("   \xC3\x85\xC3\xA4\xC3\xB6 \xE2\x98\xBA\xE2\x86\x92\r\n\x0C", spooler_.Spooled());
}

TEST_F(PrinterTest, AMissingSpoolerIsAFileErrorAtTheFirstWrite) {
  // A PATH of one empty folder; the stand-in puts PATH back afterwards.
  setenv("PATH", dir_.c_str(), 1);
  auto printer = OpenPrinter("");
  try {
    printer->Write("x");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ("cannot start lp for PRN: No such file or directory", error.Message());
  }
  printer->Close();
}

// What the spooler did is what the user learns: its own words (its
// standard error, made one line) and how it ended. A job it refused is
// known by the flush after the copy; one that fails only at the end, by the
// close.
TEST_F(PrinterTest, TheSpoolersWordsAndEndAreReported) {
  struct Case {
    std::string behaviour;  // of the stand-in
    std::string at_flush;   // the report of Write and Flush, "" for none
    std::string at_close;   // the report of Close
  } cases[] = {
      {"refuse",
       "cannot print on PRN: lp: Error - No default destination (lp ended with exit status 1)", ""},
      {"refuse-silently", "cannot print on PRN: lp ended with exit status 3", ""},
      {"end-early",
       "cannot print on PRN: lp ended with exit status 0 before it had read all the text", ""},
      {"killed", "cannot print on PRN: lp was ended by signal 9", ""},
      {"fail-at-end", "", "cannot print on PRN: lp: job rejected (lp ended with exit status 2)"},
      {"accept-warning", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    spooler_.Does(c.behaviour);
    auto printer = OpenPrinter("");
    EXPECT_EQ(c.at_flush, ErrorOf([&] {
                printer->Write("   Rad 1\r\n");
                printer->Flush();
              }));
    EXPECT_EQ(c.at_close, ErrorOf([&] { printer->Close(); }));
    if (c.at_flush.empty()) {
      EXPECT_EQ("   Rad 1\r\n", spooler_.Spooled());
    }
  }
}

// More than the socket holds, to a spooler that has quit: the write fails
// with the spooler's end instead of killing the program.
TEST_F(PrinterTest, ASpoolerThatQuitsMakesWritesFail) {
  spooler_.Does("refuse-silently");
  auto printer = OpenPrinter("");
  const std::string page(64 * 1024, 'x');
  EXPECT_EQ("cannot print on PRN: lp ended with exit status 3", ErrorOf([&] {
              for (int i = 0; i < 100; ++i) printer->Write(page);
            }));
  printer->Close();
}

// A spooler that takes nothing, or does not finish, is given up after the
// patience allowed; one that took nothing is stopped.
TEST_F(PrinterTest, ASpoolerThatHangsIsGivenUp) {
  spooler_.Does("hang");
  auto hanging = OpenSpooler(std::chrono::milliseconds(200));
  EXPECT_EQ("cannot print on PRN: lp has taken no text for 200 ms", ErrorOf([&] {
              hanging->Write("x");
              hanging->Flush();
            }));
  EXPECT_EQ("", ErrorOf([&] { hanging->Close(); }));

  spooler_.Does("take-then-hang");
  auto slow = OpenSpooler(std::chrono::milliseconds(200));
  slow->Write("x");
  slow->Flush();
  EXPECT_EQ("cannot close PRN: lp has not finished after 200 ms", ErrorOf([&] { slow->Close(); }));
}

// A printer file that is a pipe whose reader has gone: with SIGPIPE
// ignored, as the terminal front end has it during a run, the write fails.
TEST_F(PrinterTest, APipeWhoseReaderHasGoneFailsTheWrite) {
  ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  auto printer = OpenPrinter(Path("pipe"));
  printer->Write("   Rad 1\r\n");
  char got[32];
  EXPECT_EQ(10, read(reader, got, sizeof got));
  close(reader);
  const std::string error = ErrorOf([&] { printer->Write("   Rad 2\r\n"); });
  printer->Close();
  std::signal(SIGPIPE, previous);
  EXPECT_EQ("cannot write PRN (" + Path("pipe") + "): Broken pipe", error);
}

// A named pipe that nobody reads fails the first write at once, instead of
// keeping the program waiting for a reader; once one reads, a printer
// opened anew (the next print) gets through.
TEST_F(PrinterTest, ANamedPipeThatNobodyReadsFailsAtOnce) {
  ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
  auto unread = OpenPrinter(Path("pipe"));
  EXPECT_EQ("cannot open PRN (" + Path("pipe") + "): No such device or address",
            ErrorOf([&] { unread->Write("   Rad 1\r\n"); }));
  unread->Close();

  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto read = OpenPrinter(Path("pipe"));
  read->Write("   Rad 1\r\n");
  char got[32];
  EXPECT_EQ(10, ::read(reader, got, sizeof got));
  read->Close();
  close(reader);
}

}  // namespace
}  // namespace travik
