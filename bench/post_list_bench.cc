// post_list_bench: how long the post list takes to answer on a full
// default batch (64 MiB of short posts, about 1.3 million of them): opening
// it on the batch's last post, End in it, T and the filter (&) with a text
// that no line holds, and Tab, which switches every row to its subject. The program runs whole, headless, on a capture written to a
// temporary folder; a keyboard plays the keys and notes the time of every
// read, so a key's figure is the time from handing out its last byte to
// the program's next read, drawing included. Prints ms per key, best of
// several rounds, and a verdict for the goal of 50 ms; and figures without a
// goal: a jump to a post near the middle of the batch, a filter that shows
// 111 posts spread over the batch, and PgDn under it, which steps over
// most of the batch's posts.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "control/program.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/platform.h"
#include "platform/machine/text_screen.h"
#include "platform/process/arena.h"
#include "platform/process/termination.h"
#include "platform/text/cp437.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBatchBytes = 64u << 20;
// Short posts (a start line and one more), more of them than one batch
// holds, so that the batch is full.
constexpr int kPosts = 1800000;
constexpr int kRounds = 7;

std::string MakeCapture() {
  std::string capture = "Uppkopplad mot basen\r\n";
  capture.reserve(static_cast<std::size_t>(kPosts) * 40);
  const std::string line = travik::Utf8ToCp437("Vi ses på mötet");
  for (int post = 1; post <= kPosts; ++post) {
    capture += ">>> Inl";
    capture += travik::Utf8ToCp437("ä");
    capture += "gg " + std::to_string(post) + "\r\n" + line + "\r\n";
  }
  return capture;
}

// What a measured key is.
enum class Measured {
  kNone,
  kOpen,
  kEnd,
  kMarkNothing,
  kJump,
  kFilterNothing,
  kTab,
  kFilterSpread,
  kPageDownFiltered,
  kCount
};

// Plays the keys and notes when each byte was handed out and when the
// program next asked; ends the run with a hang-up when they run out.
class TimedKeyboard final : public travik::Keyboard {
 public:
  TimedKeyboard() { std::fill(std::begin(best_), std::end(best_), 1e30); }
  void Add(std::string_view bytes, Measured what = Measured::kNone) {
    keys_ += bytes;
    // The key is measured from its last byte.
    measured_.resize(keys_.size(), Measured::kNone);
    measured_.back() = what;
  }
  std::uint8_t ReadKeyByte() override {
    const Clock::time_point now = Clock::now();
    if (at_ > 0 && measured_[at_ - 1] != Measured::kNone) {
      const std::chrono::duration<double, std::milli> took = now - handed_out_;
      best_[static_cast<int>(measured_[at_ - 1])] =
          std::min(best_[static_cast<int>(measured_[at_ - 1])], took.count());
    }
    if (at_ == keys_.size()) throw travik::TerminationRequest{SIGHUP};
    handed_out_ = Clock::now();
    return static_cast<std::uint8_t>(keys_[at_++]);
  }
  double best(Measured what) const { return best_[static_cast<int>(what)]; }

 private:
  std::string keys_;
  std::vector<Measured> measured_;
  std::size_t at_ = 0;
  Clock::time_point handed_out_;
  double best_[static_cast<int>(Measured::kCount)] = {};
};

class NoPrinter final : public travik::OutputChannel {
 public:
  void Write(std::string_view) override {}
  void Flush() override {}
  void Close() override {}
};

}  // namespace

int main() {
  // A folder in capitals, as the program spells the names it is given.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("TRAVIK-LIST-BENCH-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::string mother = (folder / "M.LOG").string();
  {
    const std::string capture = MakeCapture();
    std::ofstream(mother, std::ios::binary).write(capture.data(),
                                                  static_cast<std::streamsize>(capture.size()));
  }

  TimedKeyboard keyboard;
  keyboard.Add("x");  // the key after loading
  const std::string esc = "\x1B";
  for (int round = 0; round < kRounds; ++round) {
    // From the batch's last post: the list, its first post, its last, a
    // marking that finds nothing (its note stays until the next key, the
    // jump's first digit), the jump, and back to the post.
    keyboard.Add(travik::ExtendedKey(travik::kEnd));
    keyboard.Add("l", Measured::kOpen);
    keyboard.Add(travik::ExtendedKey(travik::kHome));
    keyboard.Add(travik::ExtendedKey(travik::kEnd), Measured::kEnd);
    keyboard.Add("T" + travik::Utf8ToCp437("ett ord som inte finns"));
    keyboard.Add("\r", Measured::kMarkNothing);
    // A jump to a post near the middle, the farthest from the posts the
    // list knows: a figure without a goal.
    keyboard.Add("63000");
    keyboard.Add("0\r", Measured::kJump);
    // A filter that finds nothing (its message stays until the next key,
    // the first Tab), Tab to the subjects and back.
    keyboard.Add("&" + travik::Utf8ToCp437("ett ord som inte finns"));
    keyboard.Add("\r", Measured::kFilterNothing);
    keyboard.Add("\t", Measured::kTab);
    keyboard.Add("\t", Measured::kTab);
    // Posts 7777, 77770 to 77779 and 777700 to 777799 shown; PgDn from
    // the first goes 22 rows on, to post 777711.
    keyboard.Add("&" + travik::Utf8ToCp437("Inlägg 7777"));
    keyboard.Add("\r", Measured::kFilterSpread);
    keyboard.Add(travik::ExtendedKey(travik::kHome));
    keyboard.Add(travik::ExtendedKey(travik::kPgDn), Measured::kPageDownFiltered);
    keyboard.Add("&\r");
    keyboard.Add(esc);
  }
  // The list once more, to read its count of posts.
  keyboard.Add("l");

  travik::TextScreen screen;
  travik::Console console(screen);
  travik::Arena heap(kBatchBytes);
  travik::Platform platform{screen,
                            console,
                            keyboard,
                            heap,
                            [] { return std::make_unique<NoPrinter>(); },
                            {travik::Utf8ToCp437(mother), "PRN"}};
  const travik::RunResult result = travik::RunProgram(platform);
  std::filesystem::remove_all(folder);
  if (result.exit_code != 128 + SIGHUP) {
    std::fprintf(stderr, "post list: the run ended with %d %s\n", result.exit_code,
                 result.error.c_str());
    return 1;
  }
  const std::string bar = travik::Cp437ToUtf8(screen.RowCharacters(24));
  const std::size_t of = bar.find(" av ");
  const long long posts = of == std::string::npos ? 0 : std::atoll(bar.c_str() + of + 4);
  std::printf("post list: a full batch of %lld posts in %.0f MiB, best of %d rounds\n", posts,
              static_cast<double>(kBatchBytes) / (1 << 20), kRounds);
  const struct {
    const char* what;
    Measured key;
    bool has_goal;
  } figures[] = {
      {"open on the last post", Measured::kOpen, true},
      {"End", Measured::kEnd, true},
      {"T, nothing matches", Measured::kMarkNothing, true},
      {"&, nothing matches", Measured::kFilterNothing, true},
      {"Tab", Measured::kTab, true},
      {"jump to post 630000", Measured::kJump, false},
      {"&, 111 posts spread", Measured::kFilterSpread, false},
      {"PgDn under that &", Measured::kPageDownFiltered, false},
  };
  bool within_goal = true;
  for (const auto& figure : figures) {
    const double ms = keyboard.best(figure.key);
    std::printf("post list: %-22s %8.3f ms (%s)\n", figure.what, ms,
                figure.has_goal ? "goal 50 ms" : "no goal");
    within_goal = within_goal && (!figure.has_goal || ms <= 50);
  }
  std::printf("post list: %s\n", within_goal ? "within the goal" : "OVER the goal");
  return 0;
}
