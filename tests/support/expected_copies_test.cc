#include "support/expected_copies.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/failing_channel.h"
#include "support/memory_printer.h"
#include "support/whole_run.h"

namespace travik {
namespace {

// The checks of the whole-run fuzz target must fail on what a wrong run
// leaves: a post that was not on screen, posts in another order, a post
// too many or too few, a page counted on after a failed print.
class ExpectedCopies : public ::testing::Test {
 protected:
  ExpectedCopies()
      : heap(1u << 20),
        posts(PostsInOrder(Capture({Post("ett", 2), Post("tv\xC3\xA5", 1), Post("tre", 2)}), heap,
                           Charset::kCp437)) {}

  static Job Copy(std::vector<std::int64_t> numbers, Job::End end = Job::End::kWhole,
                  std::optional<std::size_t> done = std::nullopt) {
    Job job;
    job.counted = true;
    for (std::int64_t number : numbers) job.posts.push_back(ShownPost{number, {}});
    job.end = end;
    job.done = done;
    return job;
  }

  Arena heap;
  std::vector<CapturedPost> posts;
};

TEST_F(ExpectedCopies, ADaughterFileHoldsExactlyThePostsOfTheJobsInOrder) {
  const std::string one = posts[0].copied, two = posts[1].copied, three = posts[2].copied;
  const std::vector<Job> jobs = {Copy({2}), Copy({1, 3})};
  const std::vector<Job> cut = {Copy({2}), Copy({1, 3}, Job::End::kCut)};
  const struct {
    const char* what;
    const std::vector<Job>& jobs;
    std::string bytes;
    std::set<std::int64_t> copies;
  } cases[] = {
      {"the posts in order", jobs, two + one + three, {3}},
      {"in another order", jobs, one + two + three, {}},
      {"one too few", jobs, two + one, {}},
      {"one too many", jobs, two + one + three + three, {}},
      {"cut in its last post", cut, two + one + three.substr(0, 5), {2}},
      {"cut in its first post", cut, two + one.substr(0, 3), {1}},
      {"cut, and a byte of no post", cut, two + one + "x", {}},
  };
  for (const auto& c : cases) {
    std::set<std::int64_t> copies;
    for (const JobsReading& reading : ReadJobs(c.bytes, c.jobs, posts, std::nullopt)) {
      copies.insert(reading.copies);
    }
    EXPECT_EQ(c.copies, copies) << c.what;
  }
}

// Pages of three lines: post 1 fills one with its empty line. The print
// of post 2 fails after its first line; the next print begins a page of
// its own, with no form feed before it.
TEST_F(ExpectedCopies, APrintAfterAFailedOneBeginsAFreshPage) {
  std::vector<Job> jobs = {Copy({1}), Copy({2}, Job::End::kFailed, 0), Copy({1})};
  for (Job& job : jobs) job.to_printer = true;
  const std::string one = "   >>> ett\r\n   ett rad 2\r\n\r\n";
  const std::string two_begun = "\f   >>> tv\x86\r\n";
  const std::set<JobsReading> fresh = ReadJobs(one + two_begun + one, jobs, posts, 3);
  EXPECT_EQ((std::set<JobsReading>{{2, 1, 3, 1, false}}), fresh);
  EXPECT_EQ((std::set<JobsReading>{{2, 1, 3, 1, true}}),
            ReadJobs(one + two_begun + one + "\f", jobs, posts, 3));
  // The page counted on from the failed print's line.
  EXPECT_EQ(std::set<JobsReading>{},
            ReadJobs(one + two_begun + "   >>> ett\r\n   ett rad 2\r\n\f\r\n", jobs, posts, 3));
}

// Printed posts have their page breaks where the page is full, and a run
// hung up in the pause for paper stops right after a page break. Pages of
// three lines: post 1 fills one with its empty line, post 2 takes two.
TEST_F(ExpectedCopies, PrintedPostsHaveTheirPageBreaksWhereThePageIsFull) {
  const auto printed = [](std::vector<std::int64_t> numbers, Job::End last = Job::End::kWhole) {
    std::vector<Job> jobs;
    for (std::int64_t number : numbers) jobs.push_back(Copy({number}));
    for (Job& job : jobs) job.to_printer = true;
    if (!jobs.empty()) jobs.back().end = last;
    return jobs;
  };
  const std::string one = "   >>> ett\r\n   ett rad 2\r\n\r\n", two = "   >>> tv\x86\r\n\r\n";
  const struct {
    const char* what;
    std::vector<Job> jobs;
    std::string bytes;
    std::set<JobsReading> readings;
  } cases[] = {
      {"nothing", {}, "", {{}}},
      {"a page, a break, a post", printed({1, 2}), one + "\f" + two, {{2, 1, 2, 0, false}}},
      {"the break missing", printed({1, 2}), one + two, {}},
      {"a break too early", printed({2, 1}), two + "\f" + one, {}},
      {"the last page finished", printed({1, 2}), one + "\f" + two + "\f", {{2, 1, 2, 0, true}}},
      {"cut after a break", printed({2, 1}, Job::End::kCut), two + "   >>> ett\r\n\f",
       {{1, 1, 2, 0, false}}},
      {"cut before a break", printed({2, 1}, Job::End::kCut), two + "   >>> ett\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.readings, ReadJobs(c.bytes, c.jobs, posts, 3)) << c.what;
}

// A whole run, watched as the fuzz target watches it: an F10 at rest (after
// a scan code left pending at the press-any-key wait, which is no key), an
// F10 in a page wait, and s on two posts marked in the list.
TEST(CopyWatcher, NotesWhatEachKeyTookAsTheScreenShowedIt) {
  TempDir dir;
  dir.Write("m.log", Capture({Post("A", 2), Post("B", 30), Post("C", 2), Post("D", 2)}));
  const std::string keys = std::string("\0s", 2) + ExtendedKey(kF10) + ExtendedKey(kF10) + "l  s";
  WholeRun run({dir.File("m.log"), dir.File("d.txt")}, keys);
  CopyWatcher watcher(run.machine.screen, false);
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed < keys.size()) watcher.Handing(static_cast<std::uint8_t>(keys[consumed]));
  };
  EXPECT_EQ(129, run.Run().exit_code);
  watcher.RunEnded(false, false);

  std::vector<std::string> b_window;
  for (int line = 1; line <= 22; ++line) {
    std::string row = line == 1 ? ">>> B" : "B rad " + std::to_string(line);
    row.resize(80, ' ');
    b_window.push_back(row);
  }
  std::vector<Job> expected(3);
  for (Job& job : expected) job.counted = true;
  expected[0].posts = {ShownPost{1, {}}};
  expected[1].posts = {ShownPost{0, b_window}};
  expected[2].posts = {ShownPost{3, {}}, ShownPost{4, {}}};
  EXPECT_EQ(expected, watcher.jobs()) << run.Dump();
  EXPECT_EQ(0, watcher.failure_messages());

  Arena heap(1u << 20);
  const std::vector<CapturedPost> posts =
      PostsInOrder(dir.Read("m.log"), heap, Charset::kCp437);
  const std::set<JobsReading> readings =
      ReadJobs(dir.Read("D.TXT"), watcher.jobs(), posts, std::nullopt);
  ASSERT_EQ(1u, readings.size());
  EXPECT_EQ(4, readings.begin()->copies);
}

// A print that fails is known by row 24 at the next key.
TEST(CopyWatcher, APrintThatFailedIsKnownByRow24) {
  TempDir dir;
  dir.Write("m.log", Capture({Post("A", 2), Post("B", 2)}));
  const std::string keys = "x" + ExtendedKey(kF10) + "s";
  WholeRun run({dir.File("m.log"), "PRN"}, keys);
  std::string printed;
  FailurePlan plan(1);
  run.platform.open_printer = [&] {
    return std::make_unique<FailingChannel>(std::make_unique<MemoryPrinter>(&printed), plan,
                                            "PRN");
  };
  CopyWatcher watcher(run.machine.screen, true);
  run.keyboard.before_read = [&](std::size_t consumed) {
    if (consumed < keys.size()) watcher.Handing(static_cast<std::uint8_t>(keys[consumed]));
  };
  EXPECT_EQ(129, run.Run().exit_code);
  watcher.RunEnded(false, false);
  ASSERT_EQ(2u, watcher.jobs().size());
  EXPECT_EQ(Job::End::kFailed, watcher.jobs()[0].end);
  EXPECT_EQ(std::optional<std::size_t>(0), watcher.jobs()[0].done);
  // s, read with the message on row 24, printed the same post again.
  EXPECT_EQ(Job::End::kWhole, watcher.jobs()[1].end);
  EXPECT_EQ(watcher.jobs()[0].posts, watcher.jobs()[1].posts);
  EXPECT_EQ(1, watcher.failure_messages());
}

}  // namespace
}  // namespace travik
