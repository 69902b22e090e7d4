/*
 * Holds the post counter to the loader: for the same bytes, its count must equal the number the
 * loader gives its last post. A table of small captures pins the rules one at a time with expected
 * counts, and a seeded random mix then tries them in combination, with the loader alone as the
 * judge. Each count builds a new counter over its own copy of the bytes, so only the read size and
 * the reading mode differ between runs.
 */
#include "loading/post_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "loaded_capture.h"
#include "support/memory_file.h"

namespace travik {
namespace {

std::int64_t Counted(std::string_view bytes, std::size_t buffer_size,
                     ReadAhead::Mode mode = ReadAhead::Mode::kInline) {
  PostCounter counter(std::make_unique<MemoryFile>(std::string(bytes)), buffer_size, mode);
  return counter.CountPosts();
}

// Posts are numbered from 1 here, so the last number is also their count, as long as the whole
// capture fits in one batch.
std::int64_t Loaded(std::string_view bytes) {
  LoadedCapture capture(bytes);
  return capture.Load().last_post_number;
}

// The counter must find the posts that the loader stores, however the
// reads cut the file: a line, its CR LF pair or a long line across two
// reads, or a read of a single byte.
void ExpectCountedInEveryReadSize(std::int64_t posts, std::string_view bytes) {
  // The largest size is one byte more than the capture; the + 1 also gives an empty capture its
  // one round.
  for (std::size_t buffer_size = 1; buffer_size <= bytes.size() + 1; ++buffer_size) {
    ASSERT_EQ(posts, Counted(bytes, buffer_size)) << "reads of " << buffer_size;
  }
  ASSERT_EQ(posts, Counted(bytes, LogReader::kBufferSize));
}

const std::string k300(300, 'x');

TEST(PostCounter, CountsThePostsTheLoaderFinds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::int64_t posts;
  };
  // Two cases use a line that both starts and ends a post. "( Brev (Text X" has a space as its
  // seventh byte, which makes it a TCL header, while its 14 bytes are short enough for an MSG end
  // line. "(Text X >>> " has X there, so only its >>> makes it a header. A line keeps 255 bytes:
  // 252 + 4 = 256 loses the marker's last space, 251 + 4 = 255 just holds it, hence one post.
  const Case cases[] = {
      {"empty", "", 0},
      {"no header", CaptureOf({"noise", "(? f|r hj{lp)", "> quoted"}), 0},
      {"three kinds", CaptureOf({"x", ">>> one", "a", "( Text 3 )  1991-03-13 Eva", "b",
                                 "( Text 3 )", "(Text  5) TCL", "c", "(Text 5)"}),
       3},
      {"header after header", CaptureOf({">>> a", ">>> b", ">>> c"}), 3},
      {"comment lines after a TCL end line are not headers",
       CaptureOf({"(Text  1", "(Text 1)", "(Kommentar >>> 1", "(Kommentar >>> 2", "after"}), 1},
      {"a line between ends the comment block",
       CaptureOf({"(Text  1", "(Text 1)", "plain", "(Kommentar >>> 1"}), 2},
      {"an empty line between ends it too",
       CaptureOf({"(Text  1", "(Text 1)", "", "(Kommentar >>> 1"}), 2},
      {"after an MSG end line a comment line may be a header",
       CaptureOf({"( Text 1 ) 1991-03-13 Eva Lind", "( Text 1 )", "(Kommentar >>> 1"}), 2},
      {"a TCL header that ends at once takes comment lines",
       CaptureOf({"( Brev (Text X", "(Kommentar >>> 1"}), 1},
      {"a PB header that ends at once takes none",
       CaptureOf({"(Text X >>> ", "(Kommentar >>> 1"}), 2},
      {"a marker past the kept bytes of a long line",
       CaptureOf({k300 + ">>> late", ">>> kept"}), 1},
      {"a marker within the kept bytes of a long line", CaptureOf({">>> " + k300, "a"}), 1},
      {"the marker text cut by the end of the kept bytes",
       CaptureOf({std::string(252, 'x') + ">>> ", std::string(251, 'x') + ">>> "}), 1},
      {"lines ended by CR alone and CR CR LF",
       "x\r>>> a\r\r\n>>> b\r\n\n>>> c", 3},
      {"an LF without a CR is part of the line", ">>> a\n>>> b\n", 1},
      {"the last line without a CR", "noise\r\n>>> last", 1},
      {"a Ctrl-Z ends the file", CaptureOf({">>> a", "\x1a>>> b", ">>> c"}), 1},
      {"a Ctrl-Z inside a line", ">>> a\r\n>>\x1a> b\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checking the loader first makes a wrong expected number fail here, before the counter is
    // tried.
    ASSERT_EQ(c.posts, Loaded(c.bytes));
    ExpectCountedInEveryReadSize(c.posts, c.bytes);
  }
}

// Captures made of the lines that matter to the rules, and a few that do
// not, in any order: the counter and the loader must agree on every one,
// through reads of many sizes and through the reading thread.
TEST(PostCounter, AgreesWithTheLoaderOnMixedCaptures) {
  const std::string lines[] = {
      "( Text 1234 )  1991-03-13  Eva Lind", "( Text 12 )", "(Text 77) Eva Lind",
      "(Text  8", "(Text 8)", "(Kommentar (Text  9", "(Kommentar ( Brev 1 )  Kalle Nilsson",
      ">>> ", "a >>> b", "plain text", "", "(J/n)", ">>", std::string(260, '('),
      std::string(253, 'y') + "( Text", k300 + ">>> ", "x\x08>>> y", "{|}(Brev  3",
  };
  // Half the draws give CR LF. A lone LF ends no line, so it joins two entries into one longer
  // line.
  const std::string ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\r\n"};
  // The fixed seed gives the same captures on every run, so a reported round can be repeated.
  std::mt19937 random(27);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      bytes += lines[random() % std::size(lines)];
      bytes += ends[random() % std::size(ends)];
    }
    const std::int64_t posts = Loaded(bytes);
    for (const std::size_t buffer_size : {std::size_t{1}, std::size_t{2}, std::size_t{63},
                                          std::size_t{64}, std::size_t{255}, std::size_t{256},
                                          std::size_t{300}, LogReader::kBufferSize}) {
      ASSERT_EQ(posts, Counted(bytes, buffer_size))
          << "round " << round << ", reads of " << buffer_size;
    }
    ASSERT_EQ(posts, Counted(bytes, 100, ReadAhead::Mode::kThread)) << "round " << round;
  }
}

}  // namespace
}  // namespace travik
