#include "support/copied_posts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace travik {
namespace {

// The checks of whole runs must fail on what a wrong run would leave: a
// cut or foreign post, bytes between posts, a page break missing or out of
// place. Captures of ">>> " posts; each post's lines as stored.
class CopiedPosts : public ::testing::Test {
 protected:
  CopiedPosts()
      : heap(1u << 20),
        posts(PostsOfCapture(Capture({Post("ett", 2), Post("tv\xC3\xA5", 1), {">>> tre", ""}}), heap,
                             Charset::kCp437)) {}

  std::string Copied(std::string_view first_line) const {
    for (const CapturedPost& post : posts) {
      if (post.lines.front() == Utf8ToCp437(first_line)) return post.copied;
    }
    ADD_FAILURE() << "no post " << first_line;
    return "";
  }

  Arena heap;
  std::vector<CapturedPost> posts;
};

TEST_F(CopiedPosts, ThePostsAreTheLoadersInTheDaughterFilesForm) {
  ASSERT_EQ(3u, posts.size());
  EXPECT_EQ(">>> ett\r\nett rad 2\r\n\r\n", Copied(">>> ett"));
  EXPECT_EQ(">>> tv\x86\r\n\r\n", Copied(">>> två"));
  EXPECT_EQ(">>> tre\r\n\r\n\r\n", Copied(">>> tre"));
  EXPECT_EQ(0u, heap.used());
}

TEST_F(CopiedPosts, ADaughterFileIsReadAsWholeCopiesOnly) {
  const std::string one = Copied(">>> ett"), two = Copied(">>> två");
  const struct {
    const char* what;
    std::string bytes;
    std::set<std::int64_t> counts;
  } cases[] = {
      {"nothing", "", {0}},
      {"three copies", one + two + one, {3}},
      {"a copy cut short", one + two.substr(0, two.size() - 1), {}},
      {"a byte after the copies", one + two + "x", {}},
      {"a byte between them", one + "\r\n" + two, {}},
      {"a post the capture lacks", one + ">>> fyra\r\n\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.counts, CopiesIn(c.bytes, posts)) << c.what;
}

// Where a post's copy is the copies of two others, either count holds.
TEST(CopiesIn, CopiesThatSpellAnotherPostAreReadBothWays) {
  const std::vector<CapturedPost> posts = {
      {{"a"}, "a\r\n\r\n"}, {{"b"}, "b\r\n\r\n"}, {{"a", "", "b"}, "a\r\n\r\nb\r\n\r\n"}};
  EXPECT_EQ((std::set<std::int64_t>{1, 2}), CopiesIn("a\r\n\r\nb\r\n\r\n", posts));
}

TEST_F(CopiedPosts, PrintedPostsHaveTheirPageBreaksWhereThePageIsFull) {
  // Pages of 3 lines: ">>> ett" takes 3 with its empty line, ">>> två" 2.
  const std::string one = "   >>> ett\r\n   ett rad 2\r\n\r\n", two = "   >>> tv\x86\r\n\r\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<PrintedReading> readings;
  } cases[] = {
      {"nothing", "", {{}}},
      {"a page, a break, a post", one + "\f" + two, {{2, 1, 2, false, false}}},
      {"the break missing", one + two, {}},
      {"a break too early", "   >>> tv\x86\r\n\r\n\f" + one, {}},
      {"the last page finished", one + "\f" + two + "\f", {{2, 1, 2, true, false}}},
      // A full page gets no form feed at the end: this one begins the
      // next post, which the run stopped in the pause for paper.
      {"a full last page and a break", one + "\f", {{1, 1, 0, false, true}}},
      {"cut after a break", two + "   >>> ett\r\n\f", {{1, 1, 0, false, true}}},
      {"cut before a break", two + "   >>> ett\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.readings, ReadPrinted(c.bytes, posts, 3)) << c.what;
}

}  // namespace
}  // namespace travik
