// The post list's keys: moving the cursor, finding, filtering, the rows'
// text, marking, copying the marked posts, and the ways back to a post.
#ifndef TRAVIK_CONTROL_POST_LIST_KEYS_H_
#define TRAVIK_CONTROL_POST_LIST_KEYS_H_

#include "control/key_result.h"

namespace travik {

struct Run;

/// l in a post: shows the list of the posts in memory (those its filter
/// shows, while one is on), the cursor on the shown post or the first
/// shown one after it, else the last shown, and handles its keys until
/// one leaves it. The filter lasts until the batch goes, the rows' text
/// for the run. Esc, l and L set up the shown post to be drawn again from
/// its first line, Enter and Right the cursor's post: both give kMoved.
/// The summary opened with F1 comes back to the list with Left, or ends
/// the run: kRunEnded.
KeyResult BrowsePostList(Run& run);

}  // namespace travik

#endif  // TRAVIK_CONTROL_POST_LIST_KEYS_H_
