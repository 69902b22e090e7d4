// Fuzzing the loader with any bytes as a capture: loading it in batches
// of one post to a few, through reads of many sizes, must give exactly the
// posts of one large batch, numbered alike, with every record linked to
// its post, and counting the posts without storing them must find as
// many. Any disagreement traps. (The reader's vector passes, its
// smallest reads and the reading thread are reader_fuzz's.)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "loading/loaded_in_batches.h"
#include "loading/post_counter.h"
#include "support/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using travik::ReadAhead;
  using travik::fuzzing::Check;
  using travik::fuzzing::HeapOf;
  using travik::fuzzing::LoadAll;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The whole capture in one read (a read of the program's size would
  // cost more to set up than to run), and in batches through reads of
  // their own size.
  std::int64_t whole_posts = 0, batch_posts = 0;
  const std::string whole = LoadAll(bytes, HeapOf(0), 4096, ReadAhead::Mode::kInline, &whole_posts);
  const std::string batched =
      LoadAll(bytes, HeapOf(1 + size), 64 + size % 509, ReadAhead::Mode::kInline, &batch_posts);
  Check(whole == batched);
  Check(whole_posts == batch_posts);
  travik::PostCounter counter(std::make_unique<travik::MemoryFile>(std::string(bytes)),
                              1 + size % 293, ReadAhead::Mode::kInline);
  Check(counter.CountPosts() == whole_posts);
  return 0;
}
