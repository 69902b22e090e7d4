#include "loading/log_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "loading/capture_rules_reference.h"
#include "platform/termination.h"
#include "platform/memory_file.h"

namespace travik {
namespace {

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Reads a capture to its end the way the loader does.
reference::ReadResult ReadAll(std::string_view bytes,
                              std::size_t buffer_size = LogReader::kBufferSize) {
  LogReader reader(std::make_unique<MemoryFile>(std::string(bytes)), buffer_size);
  reference::ReadResult result;
  while (!reader.AtEnd()) {
    LineTraits traits;
    char stored[LogReader::kMaxLine];
    const std::string line(reader.NextLine(&traits, stored));
    // The line stands in the capture where the reader says it began.
    EXPECT_EQ(line, bytes.substr(reader.LineOffset(), line.size()));
    // What the reader tells about each line must hold of it.
    EXPECT_EQ(reference::HasMarkerByte(line), traits.marker_bytes) << line;
    EXPECT_EQ(reference::IsPlainText(line), traits.plain) << line;
    if (traits.plain) {
      const std::string head = line.substr(0, 80);
      EXPECT_EQ(reference::CleanLine(head), std::string_view(stored, head.size()));
    }
    result.lines.push_back(line);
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
  const std::string long_text = Repeat('a', 250) + Repeat('b', 50);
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
      {"exactly 255 bytes, then the next line", Repeat('c', 255) + "\r\nnext",
       {Repeat('c', 255), "next"}},
      {"256 bytes", Repeat('d', 256) + "\r\nnext", {Repeat('d', 255), "next"}},
      {"LF-only file is one line", Repeat('e', 100) + "\n" + Repeat('f', 200) + "\nrest\n",
       {Repeat('e', 100) + "\n" + Repeat('f', 154)}},
      {"Ctrl-Z ends the file", "one\r\ntwo\x1Athree\r\nfour\r\n", {"one", "two"}},
      {"Ctrl-Z right after a CR", "one\r\x1A\nmore", {"one"}},
      {"Ctrl-Z in the skipped rest of a long line",
       Repeat('g', 280) + "\x1A" + "after\r\n", {Repeat('g', 255)}},
      {"Ctrl-Z first", "\x1Aone\r\n", {}},
      {"empty file", "", {}},
      {"other control bytes stay", std::string("a\0b\tc\x1B[0m\r\n", 11),
       {std::string("a\0b\tc\x1B[0m", 9)}},
  };
  for (const ReadCase& c : cases) {
    const reference::ReadResult got = ReadAll(c.bytes);
    EXPECT_EQ(c.lines, got.lines) << c.name;
    if (!got.at_end_after.empty()) {
      EXPECT_TRUE(got.at_end_after.back()) << c.name;
    }
  }
}

TEST(LogReader, ReadingAtTheEndGivesEmptyLinesAndStaysAtTheEnd) {
  LogReader reader(std::make_unique<MemoryFile>("last\x1Ahidden\r\n"));
  LineTraits traits;
  char stored[LogReader::kMaxLine];
  EXPECT_EQ("last", reader.NextLine(&traits, stored));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ("", reader.NextLine(&traits, stored));
  }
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
    const std::size_t buffer = LogReader::kMaxLine + 3 + random() % 64;
    const reference::ReadResult expected = reference::ReadAllLines(bytes);
    const reference::ReadResult got = ReadAll(bytes, buffer);
    ASSERT_EQ(expected.lines, got.lines) << "round " << round << ", buffer " << buffer;
    ASSERT_EQ(expected.at_end_after, got.at_end_after) << "round " << round;
  }
}

TEST(LogReader, AFailedReadIsAFileError) {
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
