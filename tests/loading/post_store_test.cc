#include "loading/post_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loaded_capture.h"

namespace travik {
namespace {

// The lines of a post through a PostLine stepped by hand, with each
// line's number, and the place after the last line.
std::string Stepped(const PostView& post) {
  std::string out;
  PostLine line = post.FirstLine();
  for (; !line.AtEnd(); line.Advance()) {
    out += std::to_string(line.number()) + ":" + std::string(line.text()) + " ";
  }
  return out + "end " + std::to_string(line.number());
}

TEST(PostStore, PostsAreReadInOrderWithTheirNumbersLinesAndNeighbours) {
  LoadedCapture capture(CaptureOf({"noise", ">>> one", "a", ">>> two", "( Text 3 )  1991-03-13 Eva",
                                   "b", "c", "( Text 3 )", "skipped", ">>> four"}));
  capture.Load(41);
  const std::optional<PostView> first = capture.batch.store_mark.first_post;
  ASSERT_TRUE(first);
  std::vector<std::string> posts;
  for (std::optional<PostView> post = first; post; post = post->Next()) {
    posts.push_back(std::to_string(post->number()) + " " + Stepped(*post));
  }
  EXPECT_EQ((std::vector<std::string>{"42 1:>>> one 2:a end 3", "43 1:>>> two end 2",
                                      "44 1:( Text 3 )  1991-03-13 Eva 2:b 3:c 4:( Text 3 ) end 5",
                                      "45 1:>>> four end 2"}),
            posts);

  // Back from the last post one step at a time, to none before the first.
  PostView post = *first->Next()->Next()->Next();
  EXPECT_EQ(45, post.number());
  for (std::int64_t number = 44; number >= 42; --number) {
    post = *post.Previous();
    EXPECT_EQ(number, post.number());
  }
  EXPECT_TRUE(post == *first);
  EXPECT_FALSE(first->Previous());
  // The batch knows its last post without a walk.
  ASSERT_TRUE(capture.batch.last_post);
  EXPECT_TRUE(*capture.batch.last_post == *first->Next()->Next()->Next());
  EXPECT_EQ(45, capture.batch.last_post->number());

  // From the end of a post the next one is one step; a range-for gives the
  // same lines as stepping.
  PostLine end = first->FirstLine();
  while (!end.AtEnd()) end.Advance();
  EXPECT_TRUE(*end.NextPost() == *first->Next());
  std::vector<std::string> lines;
  for (const PostLine& line : first->Next()->Next()->lines()) lines.emplace_back(line.text());
  EXPECT_EQ((std::vector<std::string>{"( Text 3 )  1991-03-13 Eva", "b", "c", "( Text 3 )"}), lines);
}

TEST(PostStore, ABatchWithoutPostsHasNoFirstOrLastPost) {
  LoadedCapture capture(CaptureOf({"CONNECT 2400", "NO CARRIER"}));
  capture.Load(7);
  EXPECT_FALSE(capture.batch.store_mark.first_post);
  EXPECT_FALSE(capture.batch.last_post);
  EXPECT_EQ(7, capture.batch.last_post_number);
}

// Whoever follows the load sees each post whole when it is reported: its
// lines, the post before it, and no post after it yet.
TEST(PostStore, APostCanBeReadAsSoonAsItIsStored) {
  struct Reader : LoadProgress {
    void PostStored(const StoredPost& stored) override {
      std::string text = std::to_string(stored.post.number());
      for (const PostLine& line : stored.post.lines()) text += " " + std::string(line.text());
      const std::optional<PostView> previous = stored.post.Previous();
      text += previous ? " after " + std::to_string(previous->number()) : " first";
      if (stored.post.Next()) text += " followed";
      seen.push_back(text);
    }
    std::vector<std::string> seen;
  } reader;
  std::string bytes;
  for (int i = 1; i <= 3; ++i) bytes += ">>> " + std::to_string(i) + "\r\nrad\r\n";
  Arena heap(1u << 20);
  PostLoader loader(std::make_unique<MemoryFile>(bytes), heap);
  loader.LoadPosts(0, reader);
  EXPECT_EQ((std::vector<std::string>{"1 >>> 1 rad first", "2 >>> 2 rad after 1",
                                      "3 >>> 3 rad after 2"}),
            reader.seen);
}

}  // namespace
}  // namespace travik
