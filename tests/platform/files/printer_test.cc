#include "platform/files/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/files/spooler_printer.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/process/termination.h"
#include "support/headless.h"

namespace travik {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) old_path_ = path;
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Get(const std::string& name) const { return temp_.Read(name); }
  // Puts a stand-in for the spooler first on PATH, a shell script.
  void Spooler(const std::string& script) {
    {
      std::ofstream file(Path("lp"));
      file << "#!/bin/sh\n" << script << "\n";
    }
    chmod(Path("lp").c_str(), 0755);
    setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  }
  // A stand-in that copies what it reads to spooled.txt.
  void FakeSpooler() {
    Spooler("cat >> '" + Path("spooled.txt") + "'\necho 'request id is x'");
  }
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
  std::string old_path_;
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
  FakeSpooler();
  auto printer = OpenPrinter("");
  EXPECT_FALSE(fs::exists(Path("spooled.txt")));  // started by the first write
  printer->Write("   \x8F\x84\x94 \x01\x1A\r\n");
  printer->Write("\x0C");
  printer->Close();
  EXPECT_EQ("   \xC3\x85\xC3\xA4\xC3\xB6 \xE2\x98\xBA\xE2\x86\x92\r\n\x0C", Get("spooled.txt"));
}

TEST_F(PrinterTest, AMissingSpoolerIsAFileErrorAtTheFirstWrite) {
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
    std::string name;
    std::string script;
    std::string at_flush;  // the report of Write and Flush, "" for none
    std::string at_close;  // the report of Close
  } cases[] = {
      {"refuses at once", "echo 'lp: Error - No default destination' >&2; exit 1",
       "cannot print on PRN: lp: Error - No default destination (lp ended with exit status 1)", ""},
      {"refuses silently", "exit 3", "cannot print on PRN: lp ended with exit status 3", ""},
      {"ends without reading", "exit 0",
       "cannot print on PRN: lp ended with exit status 0 before it had read all the text", ""},
      {"killed", "kill -9 $$", "cannot print on PRN: lp was ended by signal 9", ""},
      {"fails at the end", "cat >> " + Path("spooled.txt") + "; printf 'lp: job\\nrejected\\n' >&2; exit 2", "",
       "cannot print on PRN: lp: job rejected (lp ended with exit status 2)"},
      {"works, says something", "cat >> " + Path("spooled.txt") + "; echo 'lp: warning' >&2", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("spooled.txt"));
    Spooler(c.script);
    auto printer = OpenPrinter("");
    EXPECT_EQ(c.at_flush, ErrorOf([&] {
                printer->Write("   Rad 1\r\n");
                printer->Flush();
              }));
    EXPECT_EQ(c.at_close, ErrorOf([&] { printer->Close(); }));
    if (c.at_flush.empty()) {
      EXPECT_EQ("   Rad 1\r\n", Get("spooled.txt"));
    }
  }
}

// More than the socket holds, to a spooler that has quit: the write fails
// with the spooler's end instead of killing the program.
TEST_F(PrinterTest, ASpoolerThatQuitsMakesWritesFail) {
  Spooler("exit 1");
  auto printer = OpenPrinter("");
  const std::string page(64 * 1024, 'x');
  EXPECT_EQ("cannot print on PRN: lp ended with exit status 1", ErrorOf([&] {
              for (int i = 0; i < 100; ++i) printer->Write(page);
            }));
  printer->Close();
}

// A spooler that takes nothing, or does not finish, is given up after the
// patience allowed; one that took nothing is stopped.
TEST_F(PrinterTest, ASpoolerThatHangsIsGivenUp) {
  Spooler("exec sleep 60");
  auto hanging = OpenSpooler(std::chrono::milliseconds(200));
  EXPECT_EQ("cannot print on PRN: lp has taken no text for 200 ms", ErrorOf([&] {
              hanging->Write("x");
              hanging->Flush();
            }));
  EXPECT_EQ("", ErrorOf([&] { hanging->Close(); }));

  Spooler("cat > /dev/null; exec sleep 60");
  auto slow = OpenSpooler(std::chrono::milliseconds(200));
  slow->Write("x");
  slow->Flush();
  EXPECT_EQ("cannot close PRN: lp has not finished after 200 ms", ErrorOf([&] { slow->Close(); }));
}

// A printer file that is a pipe whose reader has gone: with SIGPIPE
// ignored, as the terminal front end has it, the write fails.
TEST_F(PrinterTest, APipeWhoseReaderHasGoneFailsTheWrite) {
  ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  CatchTerminationSignals();
  auto printer = OpenPrinter(Path("pipe"));
  printer->Write("   Rad 1\r\n");
  char got[32];
  EXPECT_EQ(10, read(reader, got, sizeof got));
  close(reader);
  const std::string error = ErrorOf([&] { printer->Write("   Rad 2\r\n"); });
  printer->Close();
  ReleaseTerminationSignals();
  EXPECT_EQ("cannot write PRN (" + Path("pipe") + "): Broken pipe", error);
}

}  // namespace
}  // namespace travik
