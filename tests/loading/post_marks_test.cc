#include "loading/post_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace travik {
namespace {

// Every marked number from the first on, as NextMarked hands them out.
std::vector<std::int64_t> Marked(const PostMarks& marks) {
  std::vector<std::int64_t> numbers;
  for (auto n = marks.NextMarked(0); n; n = marks.NextMarked(*n + 1)) numbers.push_back(*n);
  return numbers;
}

// The batch's posts are numbered 42 to 241: marks on both sides of the
// 64-post words, at the batch's ends, and none outside it.
TEST(PostMarksTest, MarksByNumberAcrossTheWholeBatch) {
  PostMarks marks;
  marks.Reset(42, 200);
  EXPECT_EQ(std::vector<std::int64_t>{}, Marked(marks));
  for (std::int64_t n : {42, 105, 106, 169, 241}) EXPECT_TRUE(marks.Mark(n)) << n;
  EXPECT_FALSE(marks.Mark(105));  // marked already
  EXPECT_FALSE(marks.Mark(41));   // before the batch
  EXPECT_FALSE(marks.Mark(242));  // after it
  EXPECT_EQ(5, marks.count());
  EXPECT_EQ((std::vector<std::int64_t>{42, 105, 106, 169, 241}), Marked(marks));
  EXPECT_EQ(169, marks.NextMarked(107));
  EXPECT_FALSE(marks.NextMarked(242));

  marks.Toggle(106);
  marks.Toggle(107);
  marks.Unmark(42);
  marks.Unmark(43);  // not marked: nothing
  EXPECT_EQ((std::vector<std::int64_t>{105, 107, 169, 241}), Marked(marks));
  EXPECT_EQ(4, marks.count());
  EXPECT_TRUE(marks.IsMarked(241));
  EXPECT_FALSE(marks.IsMarked(106));

  marks.Clear();
  EXPECT_EQ(0, marks.count());
  EXPECT_EQ(std::vector<std::int64_t>{}, Marked(marks));
  // A new batch starts without marks, numbered on.
  marks.Mark(200);
  marks.Reset(242, 3);
  EXPECT_EQ(0, marks.count());
  EXPECT_FALSE(marks.IsMarked(200));
  EXPECT_TRUE(marks.Mark(244));
  EXPECT_EQ(std::vector<std::int64_t>{244}, Marked(marks));
}

}  // namespace
}  // namespace travik
