// A capture loaded from memory by the program's loader, and the store read
// back as posts, for the loading tests.
#ifndef TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_
#define TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "loading/post_loader.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"

namespace travik {

/// Lines joined with CR LF, the last one ended too.
inline std::string CaptureOf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes.append(line);
    bytes.append("\r\n");
  }
  return bytes;
}

using Post = std::vector<std::string>;

/// Everything the loader reported.
struct RecordedProgress : LoadProgress {
  void LoadStarted() override { ++loads; }
  void PostStored(const StoredPost& post) override {
    numbers.push_back(post.number);
    offsets.push_back(post.offset);
  }
  void MemoryFullNotice() override { ++notices; }

  int loads = 0;
  int notices = 0;
  std::vector<std::int64_t> numbers;
  std::vector<std::uint64_t> offsets;
};

/// A mother file in memory, its loader and an arena of the given budget.
/// The file is read inline unless a test asks for the reading thread.
struct LoadedCapture {
  explicit LoadedCapture(std::string_view bytes, std::size_t memory = 64u << 20,
                         std::size_t buffer_size = LogReader::kBufferSize,
                         ReadAhead::Mode mode = ReadAhead::Mode::kInline)
      : heap(memory),
        loader(std::make_unique<MemoryFile>(std::string(bytes)), heap, buffer_size, mode) {}

  /// Loads the next batch, numbered on from post_number.
  const Batch& Load(std::int64_t post_number = 0) {
    first_number = post_number;
    batch = loader.LoadPosts(post_number, progress);
    return batch;
  }

  /// Frees the batch in memory and loads the next, as the end-of-batch
  /// menu does.
  const Batch& LoadNext() {
    heap.HeapRelease(batch.StoreMark.heap);
    return Load(batch.LoadCounter);
  }

  /// The posts of the batch in memory; checks the store's links on the way.
  std::vector<Post> Posts() const {
    std::vector<Post> posts;
    const std::int64_t count = batch.LoadCounter - first_number;
    if (count == 0) {
      EXPECT_EQ(nullptr, batch.StoreMark.FirstLine);
      return posts;
    }
    const LineNode* post_start = batch.StoreMark.FirstLine;
    const LineNode* previous_start = nullptr;
    posts.emplace_back();
    for (const LineNode* line = post_start; line != nullptr; line = line->Next()) {
      EXPECT_EQ(previous_start, line->PrevPost()) << "post " << posts.size();
      EXPECT_LE(line->Text().size(), LineNode::kMaxText);
      if (line->IsEndMarker()) {
        EXPECT_FALSE(posts.back().empty()) << "a post without lines";
        previous_start = post_start;
        post_start = line->Next();
        if (line->Next() != nullptr) posts.emplace_back();
      } else {
        posts.back().emplace_back(line->Text());
      }
    }
    EXPECT_EQ(static_cast<std::size_t>(count), posts.size());
    return posts;
  }

  Arena heap;
  PostLoader loader;
  RecordedProgress progress;
  Batch batch;
  std::int64_t first_number = 0;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_
