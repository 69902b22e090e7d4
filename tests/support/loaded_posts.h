// Posts put into the arena by the program's own loader, from a capture in
// memory, for the tests of what browses, copies and prints them.
#ifndef TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_
#define TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_

#include <memory>
#include <string>
#include <vector>

#include "loading/post_loader.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"
#include "support/whole_run.h"

namespace travik {

/// The posts (each its lines, the first a ">>> " start line, in UTF-8) as
/// one batch in heap.
struct LoadedPosts {
  LoadedPosts(Arena& heap, const std::vector<std::vector<std::string>>& posts) {
    PostLoader loader(std::make_unique<MemoryFile>(Capture(posts)), heap);
    LoadProgress silent;
    batch = loader.LoadPosts(0, silent);
  }

  /// The first line of the index-th post (0-based).
  LineNode* PostStart(int index) const {
    LineNode* line = batch.StoreMark.FirstLine;
    for (int post = 0; post < index; ++post) {
      while (!line->IsEndMarker()) line = line->Next();
      line = line->Next();
    }
    return line;
  }

  Batch batch;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_
