// Browsing the posts in memory: the one key table, the page wait and the
// main key loop.
#ifndef TRAVIK_CONTROL_BROWSING_H_
#define TRAVIK_CONTROL_BROWSING_H_

#include "control/run.h"

namespace travik {

/// Draws the shown post and handles the keys for the rest of the run: at
/// rest with the status bar, in the page wait with the paging bar while
/// lines of the post remain below the text area. Returns when the summary
/// has ended the run, its files closed.
void BrowsePosts(Run& run);

}  // namespace travik

#endif  // TRAVIK_CONTROL_BROWSING_H_
