#include "loading/log_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "loading/capture_rules_reference.h"
#include "loading/line_cleaning.h"
#include "platform/process/termination.h"
#include "support/memory_file.h"

namespace travik {
namespace {

constexpr ReadAhead::Mode kModes[] = {ReadAhead::Mode::kInline, ReadAhead::Mode::kThread};

const char* Name(ReadAhead::Mode mode) {
  return mode == ReadAhead::Mode::kThread ? "thread" : "inline";
}

// Reads a capture to its end the way the loader does, and gives the lines
// as they stand in the capture.
reference::ReadResult ReadAll(std::string_view bytes,
                              std::size_t buffer_size = LogReader::kBufferSize,
                              ReadAhead::Mode mode = ReadAhead::Mode::kInline) {
  LogReader reader(std::make_unique<MemoryFile>(std::string(bytes)), buffer_size, mode);
  reference::ReadResult result;
  while (!reader.AtEnd()) {
    LineTraits traits;
    const std::string_view line = reader.NextLine(&traits).text();
    // The line stands in the capture where the reader says it began, with
    // its national codes turned into letters.
    const std::string raw(bytes.substr(reader.LineOffset(), line.size()));
    EXPECT_EQ(reference::Translated(raw), line);
    // What the reader tells about each line must hold of it as read, and
    // cleaning the line as handed out must give the line's stored form.
    EXPECT_EQ(reference::HasMarkerByte(raw), traits.marker_bytes) << raw;
    EXPECT_EQ(reference::IsPlainText(raw), traits.plain) << raw;
    std::string cleaned(line.size() + kCleanOverrun, '\0');
    cleaned.resize(CleanTranslatedInto(line, cleaned.data()));
    EXPECT_EQ(reference::CleanLine(raw), cleaned) << raw;
    result.lines.push_back(raw);
    result.at_end_after.push_back(reader.AtEnd());
  }
  return result;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LogReader, DividesACaptureIntoLines) {
  const std::string long_text = std::string(250, 'a') + std::string(50, 'b');
  const std::vector<ReadCase> cases = {
      {"CR LF ends a line", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR alone ends a line", "one\rtwo\r", {"one", "two"}},
      {"a lone LF is part of the line", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
      {"CR CR LF gives an empty line", "one\r\r\ntwo", {"one", "", "two"}},
      {"LF CR is LF in the next line", "one\r\n\n\rtwo", {"one", "\n", "two"}},
      {"an empty line", "\r\n", {""}},
      {"last line without CR", "one\r\ntwo", {"one", "two"}},
      {"300 bytes: the first 255, then the next line", long_text + "\r\nnext\r\n",
       {long_text.substr(0, 255), "next"}},
      {"exactly 255 bytes, then the next line", std::string(255, 'c') + "\r\nnext",
       {std::string(255, 'c'), "next"}},
      {"256 bytes", std::string(256, 'd') + "\r\nnext", {std::string(255, 'd'), "next"}},
      {"LF-only file is one line", std::string(100, 'e') + "\n" + std::string(200, 'f') + "\nrest\n",
       {std::string(100, 'e') + "\n" + std::string(154, 'f')}},
      {"Ctrl-Z ends the file", "one\r\ntwo\x1Athree\r\nfour\r\n", {"one", "two"}},
      {"Ctrl-Z right after a CR", "one\r\x1A\nmore", {"one"}},
      {"Ctrl-Z in the skipped rest of a long line",
       std::string(280, 'g') + "\x1A" + "after\r\n", {std::string(255, 'g')}},
      {"Ctrl-Z first", "\x1Aone\r\n", {}},
      {"empty file", "", {}},
      {"other control bytes stay", std::string("a\0b\tc\x1B[0m\r\n", 11),
       {std::string("a\0b\tc\x1B[0m", 9)}},
  };
  for (const ReadAhead::Mode mode : kModes) {
    for (const ReadCase& c : cases) {
      const reference::ReadResult got = ReadAll(c.bytes, LogReader::kBufferSize, mode);
      EXPECT_EQ(c.lines, got.lines) << c.name << ", " << Name(mode);
      if (!got.at_end_after.empty()) {
        EXPECT_TRUE(got.at_end_after.back()) << c.name << ", " << Name(mode);
      }
    }
  }
}

TEST(LogReader, ReadingAtTheEndGivesEmptyLinesAndStaysAtTheEnd) {
  LogReader reader(std::make_unique<MemoryFile>("last\x1Ahidden\r\n"));
  LineTraits traits;
  EXPECT_EQ("last", reader.NextLine(&traits).text());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ("", reader.NextLine(&traits).text());
  }
}

// A line lies in the reader's block without a copy: it stays as it is
// while the end-of-file test reads the next block, and may be gone once
// the next line is handed out. Builds with assertions stop any use of it
// after that.
TEST(LogReader, ALineStaysThroughTheEndTestUntilTheNextLine) {
  // Reads of five bytes: the test after the first line takes the next block.
  LogReader reader(std::make_unique<MemoryFile>("one\r\ntwo\r\n"), 5, ReadAhead::Mode::kInline);
  LineTraits traits;
  const LineView one = reader.NextLine(&traits);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ("one", one.text());
  EXPECT_EQ("two", reader.NextLine(&traits).text());
#ifdef NDEBUG
  GTEST_SKIP() << "line views are checked in builds with assertions";
#else
  EXPECT_DEATH((void)one.text(), "");
#endif
}

// Lines of every length around the cap, CRs and LFs in every position
// relative to the buffer's edge, read through buffers barely larger than a
// line: the result must be what the rules give byte by byte.
TEST(LogReader, AgreesWithTheRulesAcrossBufferEdges) {
  std::mt19937 random(20240611);
  const std::string alphabet = "ab\r\r\n([{>\x1B\x84";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int pieces = 1 + static_cast<int>(random() % 12);
    for (int p = 0; p < pieces; ++p) {
      const std::size_t run = random() % 3 == 0 ? 240 + random() % 40 : random() % 8;
      bytes.append(run, static_cast<char>('a' + random() % 26));
      for (std::size_t n = random() % 3; n > 0; --n) bytes += alphabet[random() % alphabet.size()];
    }
    if (random() % 10 == 0) bytes.insert(random() % (bytes.size() + 1), 1, '\x1A');
    // Reads from one byte up, into blocks smaller than a line.
    const std::size_t buffer = 1 + random() % 400;
    const ReadAhead::Mode mode = kModes[round % 2];
    const reference::ReadResult expected = reference::ReadAllLines(bytes);
    const reference::ReadResult got = ReadAll(bytes, buffer, mode);
    ASSERT_EQ(expected.lines, got.lines) << "round " << round << ", buffer " << buffer;
    ASSERT_EQ(expected.at_end_after, got.at_end_after) << "round " << round;
  }
}

// A file whose reads fail once its first bytes are given.
class FailingFile final : public InputFile {
 public:
  explicit FailingFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_ == bytes_.size()) throw FileError{"read", "FAILING.LOG", "Input/output error"};
    const std::size_t n = std::min(size, bytes_.size() - given_);
    std::memcpy(buffer, bytes_.data() + given_, n);
    given_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t given_ = 0;
};

// The lines before a failed read are handed out; then the failure comes as
// a FileError, also when the read was made in the reading thread.
TEST(LogReader, AFailedReadIsAFileError) {
  for (const ReadAhead::Mode mode : kModes) {
    LogReader reader(std::make_unique<FailingFile>("one\r\ntwo\r\nthree"), 4, mode);
    std::vector<std::string> lines;
    try {
      while (!reader.AtEnd()) {
        LineTraits traits;
        lines.emplace_back(reader.NextLine(&traits).text());
      }
      ADD_FAILURE() << "no error, " << Name(mode);
    } catch (const FileError& error) {
      EXPECT_EQ("read", error.operation) << Name(mode);
      EXPECT_EQ("FAILING.LOG", error.file) << Name(mode);
    }
    // "three" has no CR: the reader must know what follows it first.
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), lines) << Name(mode);
  }
  // Reading a process's own memory at address 0 fails with an I/O error.
  LogReader reader(InputFile::OpenHostPath("/proc/self/mem"));
  try {
    reader.AtEnd();
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ("read", error.operation);
    EXPECT_EQ("/proc/self/mem", error.file);
  }
}

}  // namespace
}  // namespace travik
