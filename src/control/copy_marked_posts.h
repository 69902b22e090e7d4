// F10 in the post list: the marked posts copied at once.
#ifndef TRAVIK_CONTROL_COPY_MARKED_POSTS_H_
#define TRAVIK_CONTROL_COPY_MARKED_POSTS_H_

#include "screen/post_list.h"

namespace travik {

struct Run;

/// Copies every marked post of the batch in the list's order, each as F10
/// copies the shown post (CopyPost: the daughter file or the printer with
/// its pages and pauses, the flush, the count), and unmarks each once it
/// is copied. While more than one is copied, the copy message on row 24
/// says which of them is under way. With no post marked, copies the
/// cursor's post and moves the cursor down a row. A failed copy to the
/// daughter file throws its FileError; a failed print stops the copying
/// and gives false, the failed post and those after it still marked (and
/// the cursor where it was). Either way the copies made before it stay,
/// their marks gone.
[[nodiscard]] bool CopyMarkedPosts(Run& run, PostList& list);

}  // namespace travik

#endif  // TRAVIK_CONTROL_COPY_MARKED_POSTS_H_
