#include "support/copied_posts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/whole_run.h"

namespace travik {
namespace {

// The posts the checks of whole runs read copies back as: the loader's, in
// order, each in the daughter file's form.
TEST(CopiedPosts, ThePostsAreTheLoadersInOrderInTheDaughterFilesForm) {
  Arena heap(1u << 20);
  const std::vector<CapturedPost> posts = PostsInOrder(
      Capture({Post("ett", 2), Post("tv\xC3\xA5", 1), {">>> tre", ""}}), heap, Charset::kCp437);
  ASSERT_EQ(3u, posts.size());
  EXPECT_EQ((std::vector<std::string>{">>> ett", "ett rad 2"}), posts[0].lines);
  EXPECT_EQ(">>> ett\r\nett rad 2\r\n\r\n", posts[0].copied);
  EXPECT_EQ(">>> tv\x86\r\n\r\n", posts[1].copied);
  EXPECT_EQ(">>> tre\r\n\r\n\r\n", posts[2].copied);
  EXPECT_EQ(0u, heap.used());
}

}  // namespace
}  // namespace travik
