/*
 * Checks line and post lookup over one small loaded batch. The fixture builds a starting line or
 * post by index, the search functions are run from it, and the result is compared both by number
 * and by the stored place it refers to. Nothing changes the batch, so each lookup depends only on
 * its starting point.
 */
#include "screen/post_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/loaded_posts.h"

namespace travik {
namespace {

// Four posts numbered 11 to 14 as the batch's posts; "mål" stands in
// posts 11 (lines 2 and 3), 13 (line 1's text) and 14 (line 3).
class PostSearchTest : public ::testing::Test {
 protected:
  PostSearchTest()
      : posts(machine.heap, {{">>> Ett", "mål ett", "MÅL två"},
                             {">>> Två", "inget här"},
                             {">>> Tre om mål"},
                             {">>> Fyra", "rad", "sista MÅLET"}}) {}

  // The number comes from here, 11 + index, so index 2 is post 13.
  PostRef PostAt(int index) const { return PostRef{posts.PostStart(index), 11 + index}; }
  // Walks line_no - 1 steps from the post's start; line_no must lie within the post, as nothing
  // here checks it.
  LineRef LineAt(int index, int line_no) const {
    LineRef ref{PostAt(index), PostAt(index).start, line_no};
    for (int i = 1; i < line_no; ++i) ref.line = ref.line->Next();
    return ref;
  }
  // Where a search lands: "post.line", or "none".
  std::string Landing(const std::optional<LineRef>& hit) const {
    if (!hit) return "none";
    // The line is found again from the reported numbers, so a right label on a wrong line still
    // fails.
    EXPECT_EQ(LineAt(static_cast<int>(hit->post.number - 11), static_cast<int>(hit->line_no)).line,
              hit->line);
    EXPECT_EQ(posts.PostStart(static_cast<int>(hit->post.number - 11)), hit->post.start);
    return std::to_string(hit->post.number) + "." + std::to_string(hit->line_no);
  }

  // Must stay above posts, which is built on this machine's heap.
  HeadlessMachine machine;
  LoadedPosts posts;
  // Lower case here, yet the landings 11.3 and 14.3 need it to find MÅL and MÅLET.
  const LineMatcher matcher{Utf8ToCp437("mål")};
};

// The starting line never counts: 11.2 holds the text, but going backward from it gives none.
TEST_F(PostSearchTest, ForwardLooksAfterTheLineAndBackwardBeforeItWithoutWrapping) {
  const struct {
    int post, line;
    SearchDirection direction;
    const char* landing;
  } cases[] = {
      {0, 1, SearchDirection::kForward, "11.2"},
      {0, 2, SearchDirection::kForward, "11.3"},
      {0, 3, SearchDirection::kForward, "13.1"},
      {1, 2, SearchDirection::kForward, "13.1"},
      {2, 1, SearchDirection::kForward, "14.3"},
      {3, 3, SearchDirection::kForward, "none"},
      {3, 3, SearchDirection::kBackward, "13.1"},
      {3, 2, SearchDirection::kBackward, "13.1"},
      {2, 1, SearchDirection::kBackward, "11.3"},
      {0, 3, SearchDirection::kBackward, "11.2"},
      {0, 2, SearchDirection::kBackward, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.post) + "." + std::to_string(c.line));
    EXPECT_EQ(c.landing, Landing(FindLine(LineAt(c.post, c.line), matcher, c.direction)));
  }
}

TEST_F(PostSearchTest, PostsByNumberAndTheFirstAndLastFromAnyPost) {
  for (int from = 0; from < 4; ++from) {
    EXPECT_EQ(posts.PostStart(0), FirstPost(PostAt(from)).start);
    EXPECT_EQ(11, FirstPost(PostAt(from)).number);
    EXPECT_EQ(posts.PostStart(3), LastPost(PostAt(from)).start);
    EXPECT_EQ(14, LastPost(PostAt(from)).number);
    for (int number = 11; number <= 14; ++number) {
      const std::optional<PostRef> post = PostNumbered(PostAt(from), number);
      ASSERT_TRUE(post);
      EXPECT_EQ(posts.PostStart(number - 11), post->start);
    }
    // 10 and 15 lie just outside the batch at either end.
    for (int number : {-1, 0, 10, 15, 1000}) EXPECT_FALSE(PostNumbered(PostAt(from), number));
  }
}

}  // namespace
}  // namespace travik
