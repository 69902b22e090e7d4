// loader_memory CAPTURE: loads a capture with the program's loader, batch
// after batch under TRAVIK_MEMORY, and prints what the store costs: arena
// bytes per stored line against the average length of the stored text.
// The last lines are for scripts: the memory budget, and the bytes a
// stored capture line costs beyond its text, each post's end marker
// counted in with them.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "loading/batch_walk.h"
#include "loading/line_node.h"
#include "loading/post_loader.h"
#include "platform/process/arena.h"
#include "platform/files/files.h"
#include "platform/process/settings.h"
#include "platform/process/termination.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loader_memory CAPTURE\n");
    return 1;
  }
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::LoadProgress quiet;
  std::int64_t posts = 0;

  std::uint64_t records = 0, end_markers = 0, text_bytes = 0, arena_bytes = 0, batches = 0;
  try {
    travik::PostLoader loader(travik::InputFile::OpenHostPath(argv[1]), heap);
    travik::LoadEveryBatch(loader, heap, quiet, [&](const travik::Batch& batch, std::int64_t) {
      ++batches;
      posts = batch.LoadCounter;
      if (batch.StoreMark.FirstLine == nullptr) return;
      for (const travik::LineNode* line = batch.StoreMark.FirstLine; line != nullptr;
           line = line->Next()) {
        ++records;
        text_bytes += line->Text().size();
        if (line->IsEndMarker()) ++end_markers;
      }
      arena_bytes += heap.used() - batch.StoreMark.heap.offset;
    });
  } catch (const travik::FileError& error) {
    std::fprintf(stderr, "loader_memory: %s\n", error.Message().c_str());
    return 1;
  }
  if (records == 0) {
    std::printf("no post stored\n");
    return 0;
  }
  const double n = static_cast<double>(records);
  std::printf("posts %lld in %llu batches; stored records %llu (%llu of them end markers)\n",
              static_cast<long long>(posts), static_cast<unsigned long long>(batches),
              static_cast<unsigned long long>(records), static_cast<unsigned long long>(end_markers));
  std::printf("arena bytes per record %.1f, average stored text %.1f bytes, "
              "overhead %.1f bytes per record (%.2f x the text)\n",
              static_cast<double>(arena_bytes) / n, static_cast<double>(text_bytes) / n,
              static_cast<double>(arena_bytes - text_bytes) / n,
              static_cast<double>(arena_bytes) / static_cast<double>(text_bytes));
  const std::uint64_t lines = records - end_markers;
  const std::uint64_t line_text = text_bytes - end_markers * travik::kEndMarkerText.size();
  std::printf("budget_bytes %llu\n", static_cast<unsigned long long>(heap.budget()));
  std::printf("overhead_per_line %.2f\n",
              static_cast<double>(arena_bytes - line_text) / static_cast<double>(lines));
  return 0;
}
