// search_bench: how long the program's search takes through a full default
// batch (64 MiB of posts, about a million lines) when it finds nothing, in
// both directions. The batch is loaded by the program's own loader from a
// capture made here in memory: posts of Swedish text, each a start line and
// some twenty to sixty lines. Prints ms a search, best of several runs; the
// goal is within 50 ms.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "loading/line_match.h"
#include "loading/post_loader.h"
#include "platform/process/arena.h"
#include "platform/text/cp437.h"
#include "support/memory_file.h"
#include "loading/post_search.h"

namespace {

constexpr std::size_t kBatchBytes = 64u << 20;
// More capture than one batch takes, so that the batch is full.
constexpr std::size_t kCaptureBytes = 96u << 20;
constexpr int kRuns = 7;

std::string MakeCapture() {
  std::mt19937 random(1991);
  std::vector<std::string> words;
  for (std::string_view w : {"och", "att", "det", "som", "en", "på", "är", "för", "med", "har",
                             "inte", "till", "mötet", "lördag", "medlemslistan", "Hej",
                             "styrelsen", "Kavrin", "sänder", "tack", "senast", "här", "vi",
                             "ska", "gå", "igenom", "Örebro", "Åsa", "Ärende:", "kommentar",
                             "text", "brev", "mvh", "/Per", "--", "1991-03-13"}) {
    words.push_back(travik::Utf8ToCp437(w));
  }
  std::string capture;
  capture.reserve(kCaptureBytes + 4096);
  int post = 0;
  while (capture.size() < kCaptureBytes) {
    capture += ">>> Inlägg " + std::to_string(++post) + "\r\n";
    const int lines = 20 + static_cast<int>(random() % 41);
    for (int i = 0; i < lines; ++i) {
      const std::size_t target = random() % 8 == 0 ? 0 : 20 + random() % 61;
      std::string line;
      while (line.size() < target) {
        if (!line.empty()) line.push_back(' ');
        line += words[random() % words.size()];
      }
      line.resize(std::min<std::size_t>(line.size(), 80));
      capture += line + "\r\n";
    }
  }
  return capture;
}

}  // namespace

int main() {
  travik::Arena heap(kBatchBytes);
  travik::PostLoader loader(std::make_unique<travik::MemoryFile>(MakeCapture()), heap);
  travik::LoadProgress silent;
  const travik::Batch batch = loader.LoadPosts(0, silent);
  if (!batch.store_mark.first_post) return 1;
  const travik::PostView first = *batch.store_mark.first_post;
  const travik::PostView last = *batch.last_post;
  std::size_t lines = 0;
  for (std::optional<travik::PostView> post = first; post; post = post->Next()) {
    for ([[maybe_unused]] const travik::PostLine& line : post->lines()) ++lines;
  }
  std::printf("search: a batch of %lld posts, %zu lines in %.0f MiB%s\n",
              static_cast<long long>(last.number()), lines,
              static_cast<double>(heap.used()) / (1 << 20),
              batch.memory_full ? " (full)" : "");

  // From the top of the first post forward, and from the last line of the
  // last post backward: the whole batch each way.
  const travik::PostLine top = first.FirstLine();
  travik::PostLine bottom = last.FirstLine();
  for (travik::PostLine next = bottom; next.Advance(), !next.AtEnd();) bottom = next;
  const struct {
    const char* what;
    const travik::PostLine& from;
    travik::SearchDirection direction;
  } searches[] = {
      {"forward, not found", top, travik::SearchDirection::kForward},
      {"backward, not found", bottom, travik::SearchDirection::kBackward},
  };
  const travik::LineMatcher matcher(travik::Utf8ToCp437("ett ord som inte finns"));
  bool within_goal = true;
  for (const auto& search : searches) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const auto hit = travik::FindLine(search.from, matcher, search.direction);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (hit) return 1;  // the text is nowhere in the batch
      best = std::min(best, took.count());
    }
    std::printf("search: %-22s %6.1f ms the batch (goal 50 ms)\n", search.what, best * 1e3);
    within_goal = within_goal && best * 1e3 <= 50;
  }
  std::printf("search: %s\n", within_goal ? "within the goal" : "OVER the goal");
  return 0;
}
