// Going through a whole mother file the way the program does: batch after
// batch. For tools, benchmarks and tests.
#ifndef TRAVIK_LOADING_BATCH_WALK_H_
#define TRAVIK_LOADING_BATCH_WALK_H_

#include <cstdint>
#include <functional>

#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "platform/process/arena.h"

namespace travik {

/// Loads the first batch, then, while a load stopped for memory, releases
/// the batch and loads the next one, numbered on after its last post, as
/// the end-of-batch menu does. after_batch is called with each batch in
/// memory (also an empty last one) and the number its posts continue from.
/// Returns the last batch, which stays in memory.
Batch LoadEveryBatch(PostLoader& loader, Arena& heap, LoadProgress& progress,
                     const std::function<void(const Batch&, std::int64_t)>& after_batch);

}  // namespace travik

#endif  // TRAVIK_LOADING_BATCH_WALK_H_
