// Posts put into the arena by the program's own loader, from a capture in
// memory, for the tests of what browses, copies and prints them.
#ifndef TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_
#define TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"
#include "support/whole_run.h"

namespace travik {

/// The posts (each its lines, the first a ">>> " start line, in UTF-8) as
/// one batch in heap, numbered on from continued_from.
struct LoadedPosts {
  LoadedPosts(Arena& heap, const std::vector<std::vector<std::string>>& posts,
              std::int64_t continued_from = 0) {
    PostLoader loader(std::make_unique<MemoryFile>(Capture(posts)), heap);
    LoadProgress silent;
    batch = loader.LoadPosts(continued_from, silent);
  }

  /// The index-th post (0-based).
  PostView PostAt(int index) const {
    PostView post = *batch.store_mark.first_post;
    for (int i = 0; i < index; ++i) post = *post.Next();
    return post;
  }

  Batch batch;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_LOADED_POSTS_H_
