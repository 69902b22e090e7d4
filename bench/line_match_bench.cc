// line_match_bench: how long a search through a full default batch takes
// when it finds nothing. Fills a 64 MiB arena with stored lines of Swedish
// text as the loader lays them out (about a million records), then walks
// the chain and asks a LineMatcher about every line, for texts whose first
// letter is rare, common and the most common of all. Prints ns a line and
// ms a search (best of several runs); the goal is well under 50 ms.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "loading/line_match.h"
#include "loading/line_node.h"
#include "platform/process/arena.h"
#include "platform/text/cp437.h"

namespace {

constexpr std::size_t kBatchBytes = 64u << 20;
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
  line.resize(std::min(line.size(), travik::LineNode::kMaxText));
  return line;
}

// Fills the arena with records until the budget is used, chained as the
// loader chains them; returns the first record and counts them.
const travik::LineNode* FillBatch(travik::Arena& heap, std::size_t* lines) {
  std::mt19937 random(1991);
  const travik::LineNode* first = nullptr;
  travik::LineNode* last = nullptr;
  *lines = 0;
  while (heap.used() + travik::LineNode::BytesFor(travik::LineNode::kMaxText) < kBatchBytes) {
    const std::string text = MakeLine(random);
    void* memory = heap.Allocate(travik::LineNode::BytesFor(text.size()), travik::LineNode::kAlignment);
    travik::LineNode* node = travik::LineNode::Create(memory);
    std::memcpy(node->MutableText(), text.data(), text.size());
    node->SetLength(text.size());
    if (last != nullptr) last->SetNext(node);
    if (first == nullptr) first = node;
    last = node;
    ++*lines;
  }
  return first;
}

void Report(const char* what, double seconds, std::size_t lines) {
  const double ns_a_line = seconds * 1e9 / static_cast<double>(lines);
  std::printf("line_match: %-26s %5.2f ns/line  %5.1f ms per million lines  %5.1f ms the batch\n",
              what, ns_a_line, ns_a_line, seconds * 1e3);
}

}  // namespace

int main() {
  travik::Arena heap(kBatchBytes);
  std::size_t lines = 0;
  const travik::LineNode* first = FillBatch(heap, &lines);
  std::printf("line_match: %zu stored lines in %.0f MiB\n", lines,
              static_cast<double>(heap.used()) / (1 << 20));

  // The walk alone, for a floor: every record's text length.
  {
    double best = 1e30;
    std::size_t bytes = 0;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = std::chrono::steady_clock::now();
      bytes = 0;
      for (const travik::LineNode* line = first; line != nullptr; line = line->Next()) {
        bytes += line->Text().size();
      }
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
      for (const travik::LineNode* line = first; line != nullptr; line = line->Next()) {
        hits += matcher.Matches(line->Text());
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    Report(search.what, best, lines);
    // Every text is one the lines never hold: the search finds nothing.
    if (hits != 0) return 1;
  }
  return 0;
}
