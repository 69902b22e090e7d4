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

// Backward from past the batch's end, as the list steps up its shown rows:
// across the 64-post words, down to the first, and none before it.
TEST(PostMarksTest, PreviousMarkedGoesBackAcrossTheWords) {
  PostMarks marks;
  marks.Reset(42, 200);
  EXPECT_FALSE(marks.PreviousMarked(241));
  for (std::int64_t n : {42, 105, 106, 169, 241}) marks.Mark(n);
  std::vector<std::int64_t> numbers;
  for (auto n = marks.PreviousMarked(1000); n; n = marks.PreviousMarked(*n - 1)) {
    numbers.push_back(*n);
  }
  EXPECT_EQ((std::vector<std::int64_t>{241, 169, 106, 105, 42}), numbers);
  EXPECT_EQ(169, marks.PreviousMarked(240));
  EXPECT_EQ(106, marks.PreviousMarked(168));
  EXPECT_EQ(42, marks.PreviousMarked(104));
  EXPECT_FALSE(marks.PreviousMarked(41));
}

}  // namespace
}  // namespace travik
