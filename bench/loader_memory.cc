// loader_memory CAPTURE: loads a capture with the program's loader, batch
// after batch under TRAVIK_MEMORY, and prints what the store costs: arena
// bytes per stored line against the average length of the stored text.
// The last lines are for scripts: the memory budget, and the bytes a
// stored capture line costs beyond its text, with what each post costs
// besides its lines counted in.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "loading/batch_walk.h"
#include "loading/post_loader.h"
#include "loading/post_store.h"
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

  std::uint64_t lines = 0, text_bytes = 0, arena_bytes = 0, batches = 0;
  try {
    travik::PostLoader loader(travik::InputFile::OpenHostPath(argv[1]), heap);
    travik::LoadEveryBatch(loader, heap, quiet, [&](const travik::Batch& batch, std::int64_t) {
      ++batches;
      posts = batch.last_post_number;
      for (std::optional<travik::PostView> post = batch.store_mark.first_post; post;
           post = post->Next()) {
        for (const travik::PostLine& line : post->lines()) {
          ++lines;
          text_bytes += line.text().size();
        }
      }
      arena_bytes += heap.used() - batch.store_mark.heap.offset;
    });
  } catch (const travik::FileError& error) {
    std::fprintf(stderr, "loader_memory: %s\n", error.Message().c_str());
    return 1;
  }
  if (lines == 0) {
    std::printf("no post stored\n");
    return 0;
  }
  const double n = static_cast<double>(lines);
  std::printf("posts %lld in %llu batches; stored lines %llu\n", static_cast<long long>(posts),
              static_cast<unsigned long long>(batches), static_cast<unsigned long long>(lines));
  std::printf("arena bytes per line %.1f, average stored text %.1f bytes (%.2f x the text)\n",
              static_cast<double>(arena_bytes) / n, static_cast<double>(text_bytes) / n,
              static_cast<double>(arena_bytes) / static_cast<double>(text_bytes));
  std::printf("budget_bytes %llu\n", static_cast<unsigned long long>(heap.budget()));
  std::printf("overhead_per_line %.2f\n", static_cast<double>(arena_bytes - text_bytes) / n);
  return 0;
}
