// Loading a batch of posts as the user sees it: the load's progress, and
// the way on when a load that waited for the mother file was given up
// before a post came whole.
#ifndef TRAVIK_CONTROL_BATCH_LOADING_H_
#define TRAVIK_CONTROL_BATCH_LOADING_H_

#include <cstdint>

#include "control/run.h"
#include "loading/post_store.h"

namespace travik {

/// Loads the next batch with the loader's progress on the console (on a
/// cleared screen when clear_screen), its posts numbered on from
/// post_number. A load given up (Esc) while the mother file kept it
/// waiting, before any post came whole, leaves nothing to show or go back
/// to: the end-of-batch menu follows without a way back, where F5 loads
/// (and waits) again and F1 opens the summary, whose Enter ends the run.
/// Returns the batch in memory: one with posts, or one without when the
/// mother file ended; null once the run has ended in the summary.
const Batch* LoadBatch(Run& run, std::int64_t post_number, bool clear_screen);

}  // namespace travik

#endif  // TRAVIK_CONTROL_BATCH_LOADING_H_
