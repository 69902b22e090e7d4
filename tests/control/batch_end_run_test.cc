// Whole runs through the end of a batch that memory cut short: the menu,
// its way back, and loading the next batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kRight = ExtendedKey(travik::kRight);
const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF5 = ExtendedKey(travik::kF5);

class BatchEndRun : public InTempFolder {
 protected:
  /// Runs on m.log with keys after the press-any-key byte, until the keys
  /// run out.
  void Browse(WholeRun* run) { ASSERT_EQ(129, run->Run().exit_code) << run->Dump(); }
};

TEST_F(BatchEndRun, RightOnTheLastPostOpensTheMenuAndLeftShowsThePostAgain) {
  dir.Write("m.log", Capture({Post("A", 30), Post("B", 3)}));
  std::vector<std::string> row1_at_keys;
  // From the page wait of A, the batch's only post: Right opens the menu,
  // whose ignored keys change nothing; Left shows A again from its first
  // line, in its page wait.
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + "z" + kRight + kLeft, kOnePostPerBatch);
  run.keyboard.before_read = [&](std::size_t) { row1_at_keys.push_back(run.Row(1)); };
  Browse(&run);
  // The key bytes: x, Right, z, Right, Left, and the read that finds no
  // more.
  ASSERT_EQ(9u, row1_at_keys.size());
  EXPECT_EQ("Du har nått sista inlästa inlägget.", row1_at_keys[3]);
  EXPECT_EQ("Du har nått sista inlästa inlägget.", row1_at_keys[6]);
  EXPECT_EQ(">>> A", row1_at_keys[8]);
  EXPECT_EQ(">>> A", run.Row(1)) << run.Dump();
  EXPECT_EQ("A rad 22", run.Row(22));
  EXPECT_EQ(kPagingLine, run.Row(24));
}

TEST_F(BatchEndRun, F1InTheMenuAndTheWayBackShowTheLastPostAgain) {
  dir.Write("m.log", Capture({Post("A", 3), Post("B", 3)}));
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + kF1 + kLeft, kOnePostPerBatch);
  Browse(&run);
  EXPECT_EQ(">>> A", run.Row(1)) << run.Dump();
  EXPECT_EQ("A rad 3", run.Row(3));
  EXPECT_EQ(StatusLine("   0", "   1"), run.Row(24));
}

// F5 drops the batch and loads the next: its progress on a cleared screen,
// a key, then its first post with the next number and the status bar. The
// post before it went with its batch, so Left does nothing there.
TEST_F(BatchEndRun, F5LoadsTheNextBatchAndShowsItsFirstPostWithTheNextNumber) {
  dir.Write("m.log", Capture({Post("A", 5), Post("B", 30), Post("C", 3)}));
  std::vector<std::string> rows_at_key;
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + kF5 + "k" + ExtendedKey(kPgDn) + kLeft,
               kOnePostPerBatch);
  run.keyboard.before_read = [&](std::size_t read) {
    if (read != 5) return;
    for (int r = 1; r <= 25; ++r) rows_at_key.push_back(run.Row(r));
  };
  Browse(&run);
  ASSERT_EQ(25u, rows_at_key.size());
  EXPECT_EQ("", rows_at_key[0]);
  EXPECT_EQ("Vänta ...   Jag kopierar inläggen till datorns minne!", rows_at_key[1]);
  EXPECT_EQ("Inlägg nr: 2", rows_at_key[2]);
  EXPECT_EQ("Moderfilen är tyvärr för stor att rymmas i sin helhet.", rows_at_key[3]);
  EXPECT_EQ("inläggen läses in.", rows_at_key[6]);
  EXPECT_EQ("", rows_at_key[7]);
  EXPECT_EQ("", rows_at_key[8]);
  EXPECT_EQ("TRYCK NÅGON TANGENT!", rows_at_key[9]);

  EXPECT_EQ("B rad 22", run.Row(1)) << run.Dump();
  EXPECT_EQ("B rad 30", run.Row(9));
  EXPECT_EQ(StatusLine("   0", "   2"), run.Row(24));
}

TEST_F(BatchEndRun, AReloadThatFindsNoPostLeadsToTheSummaryWithoutAWayBack) {
  // A ends at its end line; the lines after it hold no post start.
  dir.Write("m.log", Capture({{">>> A", "A rad 2", "( Text slut )"}}) + "Utloggad\r\nTack\r\n");
  WholeRun run({"m.log", "d.txt"}, "x" + kRight + kF5 + "k" + kLeft + "\r", kOnePostPerBatch);
  EXPECT_EQ(0, run.Run().exit_code) << run.Dump();
  EXPECT_EQ("0 st inlägg av 1 kopierade från M.LOG till D.TXT.", run.Row(1)) << run.Dump();
  EXPECT_EQ(0u, run.keyboard.remaining());
  // The summary still offers Left; with nothing to go back to it rings.
  EXPECT_EQ(1, run.machine.screen.TakeBells());
  EXPECT_FALSE(dir.Exists("D.TXT"));
}

}  // namespace
}  // namespace travik
