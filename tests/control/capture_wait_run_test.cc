// Whole runs on a capture that keeps its reads waiting, as a pipe or a
// FIFO does while its writer stalls: Esc shows the posts whole so far, F5
// reads on, keys typed during the wait do nothing but ring the bell, and
// whatever the stalls, the copies are those of a capture that never
// stalled.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/keyboard.h"
#include "support/stalled_capture.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kEsc = "\x1B";
const std::string kLeft = ExtendedKey(travik::kLeft);
const std::string kF10 = ExtendedKey(travik::kF10);

const std::vector<std::vector<std::string>> kPosts = {Post("A", 3), Post("B", 3), Post("C", 3),
                                                      Post("D", 3), Post("E", 3)};

// The daughter file after copies of the posts named, each post's lines
// with CR LF and an empty line after it.
std::string Copies(std::string_view names) {
  std::string bytes;
  for (char name : names) {
    bytes += std::string(">>> ") + name + "\r\n";
    for (int line = 2; line <= 3; ++line) {
      bytes += std::string(1, name) + " rad " + std::to_string(line) + "\r\n";
    }
    bytes += "\r\n";
  }
  return bytes;
}

class CaptureWaitRun : public InTempFolder {
 protected:
  CaptureWaitRun() : capture_(Capture(kPosts)) { dir.Write("m.log", capture_); }

  /// Where the capture stalls: after its first `at`, the offset of text
  /// in it, plus `more` bytes.
  std::uint64_t After(std::string_view text, int more = 0) const {
    return capture_.find(text) + text.size() + static_cast<std::uint64_t>(more);
  }

  /// A run on m.log that stalls as told, the stalls' keys from the run's
  /// own keyboard.
  std::unique_ptr<WholeRun> StalledRun(std::string_view keys,
                                       std::vector<StalledCapture::Stall> stalls,
                                       std::vector<std::string> names = {"m.log", "d.txt"}) {
    auto run = std::make_unique<WholeRun>(std::move(names), keys);
    WholeRun& r = *run;
    r.platform.watch_capture = [&r, stalls](std::unique_ptr<InputFile> file) {
      return std::make_unique<StalledCapture>(std::move(file), stalls, r.keyboard);
    };
    return run;
  }

  std::string capture_;
};

// The capture stalls in the middle of C. The keys typed meanwhile, x and
// F10, ring the bell and act neither then nor later; Esc shows A and B, C
// not being whole. After B the end-of-batch menu comes, and f reads on:
// C, D and E, C read again whole. Every post is copied once, in order.
TEST_F(CaptureWaitRun, EscShowsThePostsWholeSoFarAndFReadsOnWithTheRest) {
  auto run = StalledRun("x" + kF10 + kEsc + "k" + "ss" + "f" + "k" + "sss" + "q",
                        {{After("C rad 2\r\n"), 3}});
  std::vector<std::string> at_first_key, at_press_any_key;
  run->keyboard.before_read = [&](std::size_t read) {
    for (int row = 1; row <= 8; ++row) {
      if (read == 0) at_first_key.push_back(run->Row(row));
      if (read == 4) at_press_any_key.push_back(run->Row(row));
    }
  };
  ASSERT_EQ(0, run->Run().exit_code) << run->Dump();
  EXPECT_EQ(0u, run->keyboard.remaining());
  EXPECT_EQ((std::vector<std::string>{
                "Moderfil   = M.LOG", "Dotterfil   = D.TXT", "",
                "Vänta ...   Jag kopierar inläggen till datorns minne!", "Inlägg nr: 2",
                "Väntar på moderfilen ...   Tryck Esc för att se inläggen som kommit hittills!",
                "", ""}),
            at_first_key);
  EXPECT_EQ("Inlägg nr: 2", at_press_any_key[4]);
  EXPECT_EQ("TRYCK NÅGON TANGENT!", at_press_any_key[5]);
  EXPECT_EQ(2, run->machine.screen.TakeBells());
  EXPECT_EQ("5 st inlägg av 5 kopierade från M.LOG till D.TXT.", run->Row(1));
  EXPECT_EQ(Copies("ABCDE"), dir.Read("D.TXT"));
}

// Esc before any post is whole (at start-up, and again after f, the
// batch before already dropped) leaves nothing to show or go back to: the
// end-of-batch menu, where Left only rings the bell, f waits again, and q
// leads to a summary without a way back.
TEST_F(CaptureWaitRun, EscBeforeAWholePostOpensTheMenuWithoutAWayBack) {
  const std::uint64_t in_a = After(">>> A\r\n");
  auto waits_again = StalledRun(kEsc + kLeft + "f" + kEsc + kLeft + "f" + "k" + "s" + "qq",
                                {{in_a, 1}, {in_a + 1, 1}});
  std::vector<std::string> row1_at_keys;
  waits_again->keyboard.before_read = [&](std::size_t) {
    row1_at_keys.push_back(waits_again->Row(1));
  };
  ASSERT_EQ(0, waits_again->Run().exit_code) << waits_again->Dump();
  const std::string menu = "Du har nått sista inlästa inlägget.";
  // The key bytes: Esc in the first stall, Left (two bytes) and f in the
  // menu, Esc in the second stall, on the reload's cleared screen, Left
  // and f, the key after the load, s on A, q on B and q in the summary.
  EXPECT_EQ((std::vector<std::string>{"Moderfil   = M.LOG", menu, menu, menu, "", menu, menu, menu,
                                      "", ">>> A", ">>> B",
                                      "1 st inlägg av 2 kopierade från M.LOG till D.TXT."}),
            row1_at_keys);
  EXPECT_EQ(2, waits_again->machine.screen.TakeBells());
  EXPECT_EQ(Copies("A"), dir.Read("D.TXT"));

  // q in the menu: the summary counts no post, Left there only rings the
  // bell, Enter ends the run, and the new daughter file that got nothing
  // goes.
  std::filesystem::remove(dir.File("D.TXT"));
  auto quits = StalledRun(kEsc + "q" + kLeft + "\r", {{in_a, 1}});
  ASSERT_EQ(0, quits->Run().exit_code) << quits->Dump();
  EXPECT_EQ(0u, quits->keyboard.remaining());
  EXPECT_EQ("0 st inlägg av 0 kopierade från M.LOG till D.TXT.", quits->Row(1));
  EXPECT_EQ(1, quits->machine.screen.TakeBells());
  EXPECT_FALSE(dir.Exists("D.TXT"));

  // The same after f from a batch that was shown: B, its last post, has
  // gone with it, and the summary has no way back to it.
  const std::uint64_t in_c = After("C rad 2\r\n");
  auto after_reload =
      StalledRun(kEsc + "k" + ExtendedKey(kRight) + ExtendedKey(kRight) + "f" + kEsc + "q" +
                     kLeft + "\r",
                 {{in_c, 1}, {in_c + 1, 1}});
  ASSERT_EQ(0, after_reload->Run().exit_code) << after_reload->Dump();
  EXPECT_EQ(0u, after_reload->keyboard.remaining());
  EXPECT_EQ("0 st inlägg av 2 kopierade från M.LOG till D.TXT.", after_reload->Row(1));
  EXPECT_EQ(1, after_reload->machine.screen.TakeBells());
}

// A capture named "-" (standard input) waits the same way.
TEST_F(CaptureWaitRun, StandardInputWaitsAsANamedCaptureDoes) {
  auto run = StalledRun(kEsc + "k" + "s" + "f" + "k" + "q" + "q", {{After("B rad 3\r\n", 2), 1}},
                        {"-", "d.txt"});
  run->platform.open_standard_input = [this] { return InputFile::OpenHostPath(dir.File("m.log")); };
  ASSERT_EQ(0, run->Run().exit_code) << run->Dump();
  EXPECT_EQ("1 st inlägg av 2 kopierade från - till D.TXT.", run->Row(1));
  EXPECT_EQ(Copies("A"), dir.Read("D.TXT"));
}

// A signal (here the hang-up that ends a key script) during a wait ends the
// run at once, with its files closed as at an ordinary end: the copies
// made stay, and a new daughter file that got none goes.
TEST_F(CaptureWaitRun, ASignalDuringAWaitEndsTheRunWithItsFilesClosed) {
  auto copied = StalledRun(kEsc + "k" + "s" + "f",
                           {{After("B rad 3\r\n"), 1}, {After("D rad 2\r\n"), 9}});
  EXPECT_EQ(129, copied->Run().exit_code) << copied->Dump();
  EXPECT_EQ("Inlägg nr: 3", copied->Row(3)) << copied->Dump();
  EXPECT_EQ(Copies("A"), dir.Read("D.TXT"));

  std::filesystem::remove(dir.File("D.TXT"));
  auto nothing = StalledRun("x", {{After("A rad 2\r\n"), 2}});
  EXPECT_EQ(129, nothing->Run().exit_code) << nothing->Dump();
  EXPECT_FALSE(dir.Exists("D.TXT"));
}

}  // namespace
}  // namespace travik
