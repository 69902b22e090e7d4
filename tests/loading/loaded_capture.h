// A capture loaded from memory by the program's loader, and the store read
// back as posts, for the loading tests.
#ifndef TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_
#define TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "loading/stored_text.h"
#include "platform/files/read_wait.h"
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

/// What the mother file's reads told while they waited; Esc gives the
/// read up, as on the program's loading screen.
struct RecordedWaits : ReadWait {
  void WaitBegins() override { ++begun; }
  void KeyDuringWait(std::uint8_t byte, std::uint8_t /*scan*/) override {
    ++keys;
    if (byte == 27) throw ReadGivenUp{};
  }
  void WaitEnds() override { ++ended; }

  int begun = 0;
  int keys = 0;
  int ended = 0;
};

/// Everything the loader reported.
struct RecordedProgress : LoadProgress {
  void LoadStarted() override { ++loads; }
  void PostStored(const StoredPost& stored) override {
    numbers.push_back(stored.post.number());
    offsets.push_back(stored.offset);
  }
  void MemoryFullNotice() override { ++notices; }
  ReadWait& read_wait() override { return waits; }

  int loads = 0;
  int notices = 0;
  std::vector<std::int64_t> numbers;
  std::vector<std::uint64_t> offsets;
  RecordedWaits waits;
};

/// A mother file in memory, its loader and an arena of the given budget.
/// The file is read inline unless a test asks for the reading thread.
struct LoadedCapture {
  explicit LoadedCapture(std::string_view bytes, std::size_t memory = 64u << 20,
                         std::size_t buffer_size = LogReader::kBufferSize,
                         ReadAhead::Mode mode = ReadAhead::Mode::kInline)
      : LoadedCapture(std::make_unique<MemoryFile>(std::string(bytes)), memory, buffer_size,
                      mode) {}
  /// Any mother file, and an arena whose reservation is at most
  /// most_reserved bytes.
  LoadedCapture(std::unique_ptr<InputFile> file, std::size_t memory,
                std::size_t buffer_size = LogReader::kBufferSize,
                ReadAhead::Mode mode = ReadAhead::Mode::kInline,
                std::size_t most_reserved = Arena::kMaxReservation)
      : heap(memory, most_reserved), loader(std::move(file), heap, buffer_size, mode) {}

  /// Loads the next batch, numbered on from post_number.
  const Batch& Load(std::int64_t post_number = 0) {
    first_number = post_number;
    batch = loader.LoadPosts(post_number, progress);
    return batch;
  }

  /// Frees the batch in memory and loads the next, as the end-of-batch
  /// menu does (after a batch cut short by memory or given up).
  const Batch& LoadNext() {
    heap.HeapRelease(batch.store_mark.heap);
    return Load(batch.last_post_number);
  }

  /// The posts of the batch in memory; checks on the way that they are
  /// numbered on from first_number, each one step back from the next.
  std::vector<Post> Posts() const {
    std::vector<Post> posts;
    std::optional<PostView> previous;
    for (std::optional<PostView> post = batch.store_mark.first_post; post; post = post->Next()) {
      EXPECT_EQ(first_number + 1 + static_cast<std::int64_t>(posts.size()), post->number());
      const std::optional<PostView> before = post->Previous();
      EXPECT_EQ(previous.has_value(), before.has_value());
      EXPECT_TRUE(!previous || !before || *previous == *before);
      posts.emplace_back();
      for (const PostLine& line : post->lines()) {
        EXPECT_LE(line.text().size(), kMaxStoredText);
        posts.back().emplace_back(line.text());
      }
      EXPECT_FALSE(posts.back().empty()) << "a post without lines";
      previous = post;
    }
    EXPECT_EQ(batch.last_post_number - first_number, static_cast<std::int64_t>(posts.size()));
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
