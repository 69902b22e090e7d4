/*
 * Runs the line search and the lookup of posts by number against one small batch, which the
 * fixture loads anew for each test. Landing turns a hit into "post.line" for comparison and checks
 * on the way that it equals the same place reached by stepping from the post's first line. Fixture
 * indexes run from 0 and post numbers from 11, so the tests convert between them by 11.
 */
#include "loading/post_search.h"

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
  // The 10 is the number before the first post, so the first gets 11.
  PostSearchTest()
      : posts(machine.heap, {{">>> Ett", "mål ett", "MÅL två"},
                             {">>> Två", "inget här"},
                             {">>> Tre om mål"},
                             {">>> Fyra", "rad", "sista MÅLET"}},
              10) {}

  PostView PostAt(int index) const { return posts.PostAt(index); }
  PostLine LineAt(int index, int line_no) const {
    // Lines count from 1, and line_no must be one the post has: the loop does not look for the
    // post's end.
    PostLine line = PostAt(index).FirstLine();
    while (line.number() < line_no) line.Advance();
    return line;
  }
  // Where a search lands: "post.line", or "none".
  std::string Landing(const std::optional<PostLine>& hit) const {
    if (!hit) return "none";
    const int index = static_cast<int>(hit->post().number() - 11);
    EXPECT_TRUE(LineAt(index, static_cast<int>(hit->number())) == *hit);
    EXPECT_TRUE(PostAt(index) == hit->post());
    return std::to_string(hit->post().number()) + "." + std::to_string(hit->number());
  }

  // Must stand before posts, which is built on this machine's heap: members are built in order of
  // declaration and destroyed in reverse.
  HeadlessMachine machine;
  LoadedPosts posts;
  // Matches regardless of case and inside words, as the hits on "MÅL två" and "MÅLET" show.
  const LineMatcher matcher{Utf8ToCp437("mål")};
};

// The starting line never counts, even when it matches: from 11.2 forward gives 11.3, and backward
// gives none rather than going round to 14.3.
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

TEST_F(PostSearchTest, PostsByNumberFromAnyPostOfTheBatch) {
  for (int from = 0; from < 4; ++from) {
    for (int number = 11; number <= 14; ++number) {
      const std::optional<PostView> post = PostNumbered(posts.batch, PostAt(from), number);
      ASSERT_TRUE(post);
      EXPECT_TRUE(PostAt(number - 11) == *post);
      EXPECT_EQ(number, post->number());
    }
    for (int number : {-1, 0, 10, 15, 1000}) {
      EXPECT_FALSE(PostNumbered(posts.batch, PostAt(from), number));
    }
  }
}

TEST_F(PostSearchTest, UnderTheListsFilterAHiddenNumberGivesTheNextShownPostElseTheLast) {
  const struct {
    const char* text;  // the filter's text ("" for none)
    int landing[4];    // where 11 to 14 land
  } cases[] = {
      {"", {11, 12, 13, 14}},
      {"mål", {11, 13, 13, 14}},  // 11, 13 and 14 shown
      {"tre", {13, 13, 13, 13}},  // 13 alone: the last shown after it
      {"ett", {11, 11, 11, 11}},  // 11 alone: none shown after it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ListFilter filter = *c.text == '\0'
                                  ? ListFilter()
                                  : ListFilter(posts.batch, LineMatcher(Utf8ToCp437(c.text)));
    // The starting post may itself be hidden, as 14 is under "ett", and must not change the
    // result.
    for (int from = 0; from < 4; ++from) {
      for (int number = 11; number <= 14; ++number) {
        const std::optional<PostView> post =
            PostNumbered(posts.batch, filter, PostAt(from), number);
        ASSERT_TRUE(post);
        EXPECT_EQ(c.landing[number - 11], post->number()) << number;
        EXPECT_TRUE(PostAt(c.landing[number - 11] - 11) == *post);
      }
      // Falling back to a shown post is for hidden numbers of the batch only: 15 gives none, not
      // the last shown post.
      for (int number : {10, 15}) {
        EXPECT_FALSE(PostNumbered(posts.batch, filter, PostAt(from), number));
      }
    }
  }
}

}  // namespace
}  // namespace travik
