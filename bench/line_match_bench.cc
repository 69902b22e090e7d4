// line_match_bench: how long a search through a full default batch takes
// when it finds nothing. Loads a 64 MiB batch of posts of Swedish text
// with the program's loader (about a million lines), then walks it line by
// line through the store's read API and asks a LineMatcher about every
// line, for texts whose first letter is rare, common and the most common
// of all. Prints ns a line and ms a search (best of several runs); the goal
// is well under 50 ms.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "loading/line_match.h"
#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "loading/stored_text.h"
#include "support/memory_file.h"
#include "platform/process/arena.h"
#include "platform/text/cp437.h"

namespace {

constexpr std::size_t kBatchBytes = 64u << 20;
// More capture than one batch takes, so that the batch is full.
constexpr std::size_t kCaptureBytes = 96u << 20;
constexpr int kLinesAPost = 40;
constexpr int kRuns = 7;

// A line of words as posts hold them: Swedish letters, a few capitals,
// punctuation, lengths from empty to a full row.
std::string MakeLine(std::mt19937& random) {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (std::string_view w : {"och", "att", "det", "som", "en", "på", "är", "för", "med", "har",
                               "inte", "till", "mötet", "lördag", "medlemslistan", "Hej",
                               "styrelsen", "Kavrin", "sänder", "tack", "för", "senast", "här",
                               "vi", "ska", "gå", "igenom", "Örebro", "Åsa", "Ärende:",
                               "kommentar", "text", "brev", "mvh", "/Per", "--", "1991-03-13"}) {
      out.push_back(travik::Utf8ToCp437(w));
    }
    return out;
  }();
  const std::size_t target = random() % 8 == 0 ? 0 : 20 + random() % 61;
  std::string line;
  while (line.size() < target) {
    if (!line.empty()) line.push_back(' ');
    line += words[random() % words.size()];
  }
  line.resize(std::min(line.size(), travik::kMaxStoredText));
  return line;
}

// Posts of kLinesAPost lines each, a start line and lines of words.
std::string MakeCapture() {
  std::mt19937 random(1991);
  std::string capture;
  capture.reserve(kCaptureBytes + 4096);
  for (int post = 1; capture.size() < kCaptureBytes; ++post) {
    capture += ">>> Inl\x84gg " + std::to_string(post) + "\r\n";
    for (int i = 1; i < kLinesAPost; ++i) capture += MakeLine(random) + "\r\n";
  }
  return capture;
}

// Calls each(text) for every line of the batch in order, post after post.
template <typename Each>
void ForEachLine(const travik::PostView& first, Each&& each) {
  travik::PostLine line = first.FirstLine();
  for (;;) {
    if (line.AtEnd()) {
      const std::optional<travik::PostView> next = line.NextPost();
      if (!next) return;
      line = next->FirstLine();
      continue;
    }
    each(line.text());
    line.Advance();
  }
}

void Report(const char* what, double seconds, std::size_t lines) {
  const double ns_a_line = seconds * 1e9 / static_cast<double>(lines);
  std::printf("line_match: %-26s %5.2f ns/line  %5.1f ms per million lines  %5.1f ms the batch\n",
              what, ns_a_line, ns_a_line, seconds * 1e3);
}

}  // namespace

int main() {
  travik::Arena heap(kBatchBytes);
  travik::PostLoader loader(std::make_unique<travik::MemoryFile>(MakeCapture()), heap);
  travik::LoadProgress silent;
  const travik::Batch batch = loader.LoadPosts(0, silent);
  if (!batch.store_mark.first_post) return 1;
  const travik::PostView first = *batch.store_mark.first_post;
  std::size_t lines = 0;
  ForEachLine(first, [&](std::string_view) { ++lines; });
  std::printf("line_match: %zu stored lines in %.0f MiB\n", lines,
              static_cast<double>(heap.used()) / (1 << 20));

  // The walk alone, for a floor: every record's text length.
  {
    double best = 1e30;
    std::size_t bytes = 0;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = std::chrono::steady_clock::now();
      bytes = 0;
      ForEachLine(first, [&](std::string_view text) { bytes += text.size(); });
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    Report("walk only, no search", best, lines);
    if (bytes == 0) return 1;
  }
  struct Search {
    const char* what;
    std::string_view utf8;
  } searches[] = {
      {"rare first letter", "xyzzy"},
      {"common first letter", "sökord som saknas"},
      {"most common letter first", "ett ord som inte finns"},
  };
  for (const Search& search : searches) {
    const travik::LineMatcher matcher(travik::Utf8ToCp437(search.utf8));
    double best = 1e30;
    std::size_t hits = 0;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = std::chrono::steady_clock::now();
      hits = 0;
      ForEachLine(first, [&](std::string_view text) { hits += matcher.Matches(text); });
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    Report(search.what, best, lines);
    // Every text is one the lines never hold: the search finds nothing.
    if (hits != 0) return 1;
  }
  return 0;
}
