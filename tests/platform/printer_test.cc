/*
 * Checks both ways of printing: a path makes OpenPrinter append raw bytes to that file, and an
 * empty path sends the text to the lp command found on PATH. Failures to open or start come out of
 * Write as a FileError, not out of OpenPrinter. The spooler tests put their own lp script in a
 * temporary folder and point PATH there, which affects the whole process until TearDown puts it
 * back.
 */
#include "platform/printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/termination.h"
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
  // Puts a stand-in for the spooler first on PATH: it copies what it reads
  // to spooled.txt.
  void FakeSpooler() {
    {
      // The inner block closes the script, so its text is on disk before anything runs it.
      std::ofstream script(Path("lp"));
      script << "#!/bin/sh\ncat >> '" << Path("spooled.txt") << "'\necho 'request id is x'\n";
    }
    chmod(Path("lp").c_str(), 0755);
    // The old PATH stays behind the folder because the script itself needs cat.
    setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  }

  TempDir temp_;
  // Built from temp_, so it must stay declared after it.
  const fs::path dir_{temp_.path()};
  std::string old_path_;
};

TEST_F(PrinterTest, APrinterFileGetsEveryWriteAppendedAtOnce) {
  std::ofstream(Path("prn.out"), std::ios::binary) << "earlier\r\n";
  auto printer = OpenPrinter(Path("prn.out"));
  printer->Write("   R\x84" "d 1\r\n");
  // Read before Close, so the bytes must have reached the file within Write. The literal is split
  // because \x84d would be read as one hex escape.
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
  // The file is read right after Close, so Close has to wait until the spooler has finished.
  EXPECT_EQ("   \xC3\x85\xC3\xA4\xC3\xB6 \xE2\x98\xBA\xE2\x86\x92\r\n\x0C", Get("spooled.txt"));
}

TEST_F(PrinterTest, AMissingSpoolerIsAFileErrorAtTheFirstWrite) {
  // PATH now names just the empty test folder, so no lp can be found.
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

TEST_F(PrinterTest, ASpoolerThatQuitsMakesWritesFailInsteadOfKillingTheProgram) {
  {
    std::ofstream script(Path("lp"));
    script << "#!/bin/sh\nexit 1\n";
  }
  chmod(Path("lp").c_str(), 0755);
  setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  auto printer = OpenPrinter("");
  // A hundred pages of 64 KiB are far more than a pipe holds, so a write must meet the closed end
  // even if the first ones are buffered. The default action of SIGPIPE would end the test program
  // there.
  const std::string page(64 * 1024, 'x');
  const auto print_a_lot = [&] {
    for (int i = 0; i < 100; ++i) printer->Write(page);
  };
  EXPECT_THROW(print_a_lot(), FileError);
  printer->Close();
}

}  // namespace
}  // namespace travik
