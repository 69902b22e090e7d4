// The posts of a capture as the program's own loader stores them, each with
// its copy in the daughter file's form: what the checks of whole runs read
// a daughter file and the printer's bytes back as.
#ifndef TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_
#define TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "output/daughter_format.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"

namespace travik {

/// One post of a capture: its stored lines, and the bytes a copy of it
/// adds to a daughter file.
struct CapturedPost {
  std::vector<std::string> lines;
  std::string copied;
};

/// The posts of a capture in order, as the program's own loader stores
/// them in one batch (the post numbered n at n - 1; batches number their
/// posts on from one another, and never split one), each with its copy in
/// the daughter file's form in a character set. heap must be large enough
/// to hold the whole capture at once; it is left as it was.
inline std::vector<CapturedPost> PostsInOrder(std::string_view capture, Arena& heap,
                                              Charset charset) {
  const Arena::Mark empty = heap.HeapMark();
  std::vector<CapturedPost> posts;
  {
    PostLoader loader(std::make_unique<MemoryFile>(std::string(capture)), heap, 4096,
                      ReadAhead::Mode::kInline);
    LoadProgress quiet;
    const Batch batch = loader.LoadPosts(0, quiet);
    DaughterFormat format(charset);
    for (std::optional<PostView> start = batch.store_mark.first_post; start;
         start = start->Next()) {
      CapturedPost post;
      for (const PostLine& line : start->lines()) post.lines.emplace_back(line.text());
      format.WritePost(*start, [&post](std::string_view piece) { post.copied.append(piece); });
      posts.push_back(std::move(post));
    }
  }
  heap.HeapRelease(empty);
  return posts;
}

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_
