/*
 * Walks a whole mother file while holding one batch at a time: each batch is released before the
 * next load.
 */
#include "loading/batch_walk.h"

namespace travik {

Batch LoadEveryBatch(PostLoader& loader, Arena& heap, LoadProgress& progress,
                     const std::function<void(const Batch&, std::int64_t)>& after_batch) {
  Batch batch = loader.LoadPosts(0, progress);
  after_batch(batch, 0);
  while (batch.memory_full) {
    heap.HeapRelease(batch.store_mark.heap);
    // Kept apart because after_batch needs it once batch is overwritten.
    const std::int64_t continued_from = batch.last_post_number;
    batch = loader.LoadPosts(continued_from, progress);
    after_batch(batch, continued_from);
  }
  return batch;
}

}  // namespace travik
