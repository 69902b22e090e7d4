// Loading a capture batch after batch the way the program does, for the
// fuzz targets of loading, which trap on any fault they find.
#ifndef TRAVIK_TESTS_LOADING_LOADED_IN_BATCHES_H_
#define TRAVIK_TESTS_LOADING_LOADED_IN_BATCHES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "loading/batch_walk.h"
#include "loading/post_loader.h"
#include "loading/private/store_records.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"

namespace travik::fuzzing {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

/// The heap for a budget: 0 for one that holds any capture in one batch,
/// otherwise one of a few budgets a little above the loader's reserve, so
/// that batches end after one post to a few. Arenas live across inputs, so
/// that their pages are reused rather than taken anew for every one.
inline Arena& HeapOf(std::size_t budget) {
  static Arena whole(std::size_t{64} << 20);
  static Arena small[] = {Arena(40100), Arena(40700), Arena(44000)};
  return budget == 0 ? whole : small[budget % 3];
}

/// Every record of the capture, loaded batch after batch in heap through
/// reads of buffer_size bytes (see store_records::Records); *posts is the
/// number of the last post. Checks on the way that the batches number
/// their posts on from one another, that every record links back to the
/// start of the post before it, and that the store's read API reads what
/// the records say. The heap is left as it was.
inline std::string LoadAll(std::string_view bytes, Arena& heap, std::size_t buffer_size,
                           ReadAhead::Mode mode, std::int64_t* posts) {
  const Arena::Mark empty = heap.HeapMark();
  std::string out;
  {
    PostLoader loader(std::make_unique<MemoryFile>(std::string(bytes)), heap, buffer_size, mode);
    LoadProgress quiet;
    std::int64_t last = 0;
    const Batch final_batch = LoadEveryBatch(
        loader, heap, quiet, [&](const Batch& batch, std::int64_t continued_from) {
          Check(continued_from == last);
          Check(batch.last_post_number >= continued_from);
          Check(batch.store_mark.first_post.has_value() ==
                (batch.last_post_number > continued_from));
          Check(!batch.store_mark.first_post ||
                batch.store_mark.first_post->number() == continued_from + 1);
          last = batch.last_post_number;
          Check(store_records::LinksHold(batch));
          const std::string records = store_records::Records(batch);
          Check(store_records::ReadThroughPosts(batch) == records);
          out += records;
        });
    *posts = final_batch.last_post_number;
  }
  heap.HeapRelease(empty);
  return out;
}

}  // namespace travik::fuzzing

#endif  // TRAVIK_TESTS_LOADING_LOADED_IN_BATCHES_H_
