#include "platform/files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "platform/process/termination.h"
#include "support/headless.h"

namespace travik {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }
  void Put(const std::string& relative, const std::string& bytes) const {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const { return temp_.Read(relative); }
  // The folder as a program name: the absolute path upper-cased, with
  // backslashes, as the program would hold it.
  std::string ProgramName(const std::string& relative) const {
    std::string name = "C:" + Path(relative);
    for (char& c : name) {
      if (c == '/') c = '\\';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return name;
  }

  TempDir temp_;
  const fs::path dir_{temp_.path()};
};

TEST_F(FilesTest, ResolvesNamesIgnoringCaseBackslashAndDriveLetter) {
  Put("Logs/Mother.log", "x");
  Put("Logs/åäö.txt", "x");
  Put("Logs/a.txt", "x");
  Put("Logs/A.TXT", "x");
  EXPECT_EQ(Path("Logs/Mother.log"), ResolveHostPath(ProgramName("LOGS/MOTHER.LOG")));
  EXPECT_EQ(Path("Logs/åäö.txt"), ResolveHostPath(ProgramName("LOGS") + std::string("\\\x8F\x8E\x99.TXT")));
  // An exact match wins over one that differs in case.
  EXPECT_EQ(Path("Logs/a.txt"), ResolveHostPath(std::string("C:") + Path("Logs/a.txt")));
  EXPECT_EQ(Path("Logs/A.TXT"), ResolveHostPath(ProgramName("LOGS/A.TXT")));
  // A name that matches nothing is kept as given, in the folder found.
  EXPECT_EQ(Path("Logs/NEW.TXT"), ResolveHostPath(ProgramName("LOGS/NEW.TXT")));
  // A letter that has no capital in code page 437 matches only itself.
  Put("Logs/Àr.txt", "x");
  EXPECT_EQ(Path("Logs/àR.TXT"), ResolveHostPath(ProgramName("LOGS") + std::string("\\\x85R.TXT")));
  EXPECT_EQ(Path("Logs/NEW/X.TXT"), ResolveHostPath(ProgramName("LOGS/NEW/X.TXT")));
}

TEST_F(FilesTest, ResolvesRelativeNamesInTheCurrentFolder) {
  Put("Sub/Daughter.txt", "x");
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const std::string found = ResolveHostPath("SUB\\DAUGHTER.TXT");
  const std::string fresh = ResolveHostPath("C:NEW.TXT");
  fs::current_path(before);
  EXPECT_EQ("Sub/Daughter.txt", found);
  EXPECT_EQ("NEW.TXT", fresh);
}

TEST_F(FilesTest, CreateMakesANewFileUnderTheNameAsGiven) {
  Put("Out/keep", "");
  auto file = DiskFile::Create(ProgramName("OUT/DOTTER.TXT"));
  file->Write("POST\r\n");
  file->Close();
  EXPECT_EQ("POST\r\n", Get("Out/DOTTER.TXT"));
}

TEST_F(FilesTest, CreateTruncatesAndWritesOnlyWhenFlushed) {
  Put("d.txt", "old contents");
  auto file = DiskFile::Create(Path("d.txt"));
  EXPECT_EQ("", Get("d.txt"));
  file->Write("one\r\n");
  EXPECT_EQ("", Get("d.txt"));
  file->Flush();
  EXPECT_EQ("one\r\n", Get("d.txt"));
  file->Write("two\r\n");
  file.reset();
  EXPECT_EQ("one\r\ntwo\r\n", Get("d.txt"));
}

TEST_F(FilesTest, AppendGoesOnAfterTheTextUpToAnEndOfFileByteNearTheEnd) {
  const std::string x128(128, 'x');
  const std::string x200(200, 'x');
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {"abc\r\n", "abc\r\nNEW"},
      {"abc\x1A", "abcNEW"},
      {"abc\x1Axyz\x1A", "abcNEW"},
      // An end-of-file byte further back than the last 128 bytes stays.
      {"abc\x1A" + x200, "abc\x1A" + x200 + "NEW"},
      {"a\x1A" + x200 + "b\x1A" + "c", "a\x1A" + x200 + "bNEW"},
      {"\x1A" + std::string(127, 'x'), "NEW"},
      {"\x1A" + x128, "\x1A" + x128 + "NEW"},
      {"", "NEW"},
  };
  for (const Case& c : cases) {
    Put("a.txt", c.before);
    auto file = DiskFile::OpenForAppend(Path("a.txt"));
    file->Write("NEW");
    file->Close();
    EXPECT_EQ(c.after, Get("a.txt")) << "before: " << c.before.size() << " bytes";
  }
}

TEST_F(FilesTest, AppendingNothingLeavesTheFileAsItWas) {
  Put("a.txt", "old\r\n\x1A\x1A");
  DiskFile::OpenForAppend(Path("a.txt"))->Close();
  EXPECT_EQ("old\r\n\x1A\x1A", Get("a.txt"));
}

TEST_F(FilesTest, AppendCreatesAMissingFile) {
  auto file = DiskFile::OpenForAppend(Path("missing.txt"));
  file->Write("NEW");
  file->Close();
  EXPECT_EQ("NEW", Get("missing.txt"));
}

// Only the empty file that the open made goes; a file that another
// program wrote to, or put in its place, stays.
TEST_F(FilesTest, EraseRemovesOnlyTheEmptyFileThatWasOpened) {
  struct Case {
    std::string name;
    std::function<void(DiskFile&)> meanwhile;
    std::string left;  // the content after the erase, or "-" for removed
  } cases[] = {
      {"untouched", [](DiskFile&) {}, "-"},
      {"closed first", [](DiskFile& file) { file.Close(); }, "-"},
      {"written to by us", [](DiskFile& file) { file.Write("POST\r\n"); file.Flush(); }, "POST\r\n"},
      {"written to by another", [this](DiskFile&) { Put("e.txt", "annat\r\n"); }, "annat\r\n"},
      {"replaced by another, empty",
       [this](DiskFile&) {
         Put("other.txt", "");
         fs::rename(Path("other.txt"), Path("e.txt"));
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("e.txt"));
    auto file = DiskFile::Create(Path("e.txt"));
    EXPECT_TRUE(file->created());
    c.meanwhile(*file);
    file->EraseIfStillEmpty();
    if (c.left == "-") {
      EXPECT_FALSE(fs::exists(Path("e.txt")));
    } else {
      EXPECT_EQ(c.left, Get("e.txt"));
    }
  }
  Put("old.txt", "");
  auto old = DiskFile::Create(Path("old.txt"));
  EXPECT_FALSE(old->created());
}

// Whether the daughter file exists does not depend on what may be done
// with it: a file that cannot be read, or written, is there all the same.
// Opening one that cannot be written is refused and leaves it as it was; one
// that can only be written is appended to at its end.
TEST_F(FilesTest, ExistenceIsTheNameAndAFileThatCannotBeWrittenIsRefused) {
  fs::create_directories(Path("Folder"));
  fs::create_directory_symlink(Path("Folder"), Path("FolderLink"));
  fs::create_symlink(Path("nowhere"), Path("Dangling"));
  EXPECT_FALSE(FileExists(ProgramName("NOWHERE.TXT")));
  EXPECT_FALSE(FileExists(ProgramName("FOLDER")));
  EXPECT_FALSE(FileExists(ProgramName("FOLDERLINK")));
  EXPECT_TRUE(FileExists(ProgramName("DANGLING")));
  ExpectAsOrdinaryUser(temp_, [this]() -> std::string {
    const std::pair<const char*, fs::perms> files[] = {
        {"Here.txt", fs::perms::owner_read | fs::perms::owner_write},
        {"ReadOnly.txt", fs::perms::owner_read},
        {"WriteOnly.txt", fs::perms::owner_write},
        {"Nothing.txt", fs::perms::none},
    };
    for (const auto& [name, perms] : files) {
      Put(name, "old\x1A");
      fs::permissions(Path(name), perms);
    }
    for (const char* name : {"HERE.TXT", "READONLY.TXT", "WRITEONLY.TXT", "NOTHING.TXT"}) {
      if (!FileExists(ProgramName(name))) return std::string(name) + " not found";
    }
    for (auto open : {&DiskFile::OpenForOverwrite, &DiskFile::OpenForAppend}) {
      try {
        open(ProgramName("READONLY.TXT"));
        return std::string("READONLY.TXT opened");
      } catch (const FileError& error) {
        if (error.Message() != "cannot open " + ProgramName("READONLY.TXT") + ": Permission denied") {
          return error.Message();
        }
      }
    }
    if (Get("ReadOnly.txt") != "old\x1A") return std::string("READONLY.TXT changed");
    // Its tail cannot be read, so its end-of-file byte stays.
    auto file = DiskFile::OpenForAppend(ProgramName("WRITEONLY.TXT"));
    file->Write("NEW");
    file->Close();
    fs::permissions(Path("WriteOnly.txt"), fs::perms::owner_read);
    if (Get("WriteOnly.txt") != "old\x1ANEW") return "WRITEONLY.TXT holds " + Get("WriteOnly.txt");
    return std::string();
  });
}

// Another program that appends to the daughter file while the run has it
// open keeps its bytes: every write goes to the end as it is then, and the
// cut at an end-of-file byte is left out once the file has grown.
TEST_F(FilesTest, AppendingKeepsWhatAnotherProgramAdds) {
  const auto other_appends = [this](const std::string& bytes) {
    std::ofstream(Path("a.txt"), std::ios::binary | std::ios::app) << bytes;
  };
  Put("a.txt", "old\r\n");
  auto file = DiskFile::OpenForAppend(Path("a.txt"));
  other_appends("other 1\r\n");
  file->Write("ours 1\r\n");
  file->Flush();
  other_appends("other 2\r\n");
  file->Write("ours 2\r\n");
  file->Close();
  EXPECT_EQ("old\r\nother 1\r\nours 1\r\nother 2\r\nours 2\r\n", Get("a.txt"));

  Put("a.txt", "old\x1A");
  file = DiskFile::OpenForAppend(Path("a.txt"));
  other_appends("other\r\n");
  file->Write("ours\r\n");
  file->Close();
  EXPECT_EQ("old\x1A" "other\r\nours\r\n", Get("a.txt"));
}

// A full device (/dev/full) fails every write: at the flush, or at the
// close when bytes are still buffered. The file is closed all the same.
TEST_F(FilesTest, FailedWritesAndClosesAreReported) {
  const auto error_of = [](const std::function<void()>& step) -> std::string {
    try {
      step();
    } catch (const FileError& error) {
      return error.Message();
    }
    return "no error";
  };
  auto file = DiskFile::OpenForOverwrite("/dev/full");
  file->Write("POST\r\n");
  EXPECT_EQ("cannot write /dev/full: No space left on device", error_of([&] { file->Flush(); }));
  file = DiskFile::Create("/dev/full");
  file->Write("POST\r\n");
  EXPECT_EQ("cannot write /dev/full: No space left on device", error_of([&] { file->Close(); }));
  EXPECT_EQ("no error", error_of([&] { file->Close(); }));
}

TEST_F(FilesTest, ReadableFileExistsForAnyFileThatOpensForReading) {
  Put("Here.txt", "x");
  fs::create_directories(Path("Folder"));
  EXPECT_TRUE(ReadableFileExists(ProgramName("HERE.TXT")));
  EXPECT_FALSE(ReadableFileExists(ProgramName("NOWHERE.TXT")));
  EXPECT_FALSE(ReadableFileExists(ProgramName("FOLDER")));
  Put("ReadOnly.txt", "x");
  chmod(Path("ReadOnly.txt").c_str(), 0444);
  EXPECT_TRUE(ReadableFileExists(ProgramName("READONLY.TXT")));
}

TEST_F(FilesTest, OverwriteKeepsTheOldContentUntilTheFirstWrite) {
  Put("d.txt", "old contents");
  auto file = DiskFile::OpenForOverwrite(Path("d.txt"));
  file->Flush();
  EXPECT_EQ("old contents", Get("d.txt"));
  file->Write("new\r\n");
  EXPECT_EQ("old contents", Get("d.txt"));
  file->Flush();
  EXPECT_EQ("new\r\n", Get("d.txt"));
  file->Write("more\r\n");
  file->Close();
  EXPECT_EQ("new\r\nmore\r\n", Get("d.txt"));

  Put("kept.txt", "old contents");
  DiskFile::OpenForOverwrite(Path("kept.txt"))->Close();
  EXPECT_EQ("old contents", Get("kept.txt"));
}

TEST_F(FilesTest, InputFileReadsTheWholeFile) {
  const std::string text = std::string(100000, 'a') + "\x1A\r\n\x00z";
  Put("Mother.log", text);
  auto file = InputFile::Open(ProgramName("MOTHER.LOG"));
  std::string got;
  char buffer[4096];
  while (std::size_t n = file->Read(buffer, sizeof buffer)) got.append(buffer, n);
  EXPECT_EQ(text, got);
}

TEST_F(FilesTest, FailuresNameTheOperationTheFileAndTheReason) {
  fs::create_directories(Path("Folder"));
  const auto error_of = [](auto open) -> std::string {
    try {
      open();
    } catch (const FileError& error) {
      return error.Message();
    }
    return "no error";
  };
  EXPECT_EQ("cannot open N\xC3\x85J.LOG: No such file or directory",
            error_of([] { InputFile::Open("N\x8FJ.LOG"); }));
  EXPECT_EQ("cannot open " + ProgramName("FOLDER") + ": Is a directory",
            error_of([&] { InputFile::Open(ProgramName("FOLDER")); }));
  EXPECT_EQ("cannot create " + ProgramName("NOSUCH/X.TXT") + ": No such file or directory",
            error_of([&] { DiskFile::Create(ProgramName("NOSUCH/X.TXT")); }));
  EXPECT_EQ("cannot open " + ProgramName("FOLDER") + ": Is a directory",
            error_of([&] { DiskFile::OpenForAppend(ProgramName("FOLDER")); }));
}

TEST(DisplayName, ShowsTheNameInUtf8WithoutControlBytes) {
  EXPECT_EQ("C:\\DOTTER\xC3\x85.TXT", DisplayName("C:\\DOTTER\x8F.TXT"));
  EXPECT_EQ("\xE2\x86\x90[2J", DisplayName("\x1B[2J"));
}

}  // namespace
}  // namespace travik
