// Going through a whole mother file the way the program does: batch after
// batch, and post after post within a batch. For tools and tests.
#ifndef TRAVIK_LOADING_BATCH_WALK_H_
#define TRAVIK_LOADING_BATCH_WALK_H_

#include <functional>
#include <string>

#include "control/program_state.h"

namespace travik {

/// Runs LoadPosts on the open MotherFile, then, while the load stopped for
/// memory, frees the batch, continues the numbering after its last post and
/// loads the next one, as the end-of-batch menu does. after_batch is called
/// with each batch in memory (also an empty last one). Leaves the last batch
/// in memory.
void LoadEveryBatch(ProgramState& s, const std::function<void(ProgramState&)>& after_batch);

/// The number of posts the batch in memory holds.
inline std::int64_t PostsInBatch(const ProgramState& s) {
  return s.LoadCounter - s.PostNumber;
}

/// Appends every post of the batch in memory in the daughter file's form:
/// each line and CR LF, then one more CR LF. The store is walked the way
/// copying walks it: a post ends at a line that reads "###", and the next
/// one begins at the line after it.
void AppendBatchPosts(const ProgramState& s, std::string* out);

}  // namespace travik

#endif  // TRAVIK_LOADING_BATCH_WALK_H_
