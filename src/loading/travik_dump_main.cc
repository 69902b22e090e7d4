// travik-dump: loads a capture with the program's own loader and writes
// every post it finds (or those holding a text) to standard output, as a
// daughter file would hold it, in UTF-8 or as JSON Lines, or only their
// number. For scripts and for checking a capture without the screen.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/batch_walk.h"
#include "loading/dump_options.h"
#include "loading/line_match.h"
#include "loading/post_dump.h"
#include "loading/post_loader.h"
#include "platform/process/arena.h"
#include "platform/files/files.h"
#include "platform/process/settings.h"
#include "platform/process/termination.h"

namespace {

constexpr std::size_t kFlushAt = std::size_t{1} << 20;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "travik-dump: %s\n", message.c_str());
  std::exit(1);
}

void WriteOut(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
}

// Keeps the kind and the offset of each post of the batch being loaded,
// in the order the posts are stored.
class PostOrigins : public travik::LoadProgress {
 public:
  struct Origin {
    std::string_view kind;
    std::uint64_t offset;
  };
  void LoadStarted() override { origins.clear(); }
  void PostStored(const travik::StoredPost& post) override {
    origins.push_back({post.kind, post.offset});
  }
  std::vector<Origin> origins;
};

int Run(const travik::DumpOptions& options) {
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::PostLoader loader(travik::InputFile::OpenHostPath(options.path), heap);
  PostOrigins origins;

  std::optional<travik::LineMatcher> matcher;
  if (options.match) matcher.emplace(*options.match);
  std::int64_t written = 0;
  std::string out;
  out.reserve(2 * kFlushAt);
  const auto write_batch = [&](const travik::Batch& batch, std::int64_t continued_from) {
    // Counting every post needs no walk through the batch.
    if (options.count_only && !matcher) {
      written += batch.LoadCounter - continued_from;
      return;
    }
    const travik::LineNode* first = batch.StoreMark.FirstLine;
    for (std::int64_t number = continued_from + 1; number <= batch.LoadCounter; ++number) {
      if (!matcher || travik::PostMatches(*matcher, first)) {
        ++written;
        if (!options.count_only) {
          const PostOrigins::Origin& origin =
              origins.origins[static_cast<std::size_t>(number - continued_from - 1)];
          travik::AppendPost(options.form, {number, origin.kind, origin.offset, first}, &out);
        }
      }
      first = travik::NextPostStart(first);
    }
    if (out.size() >= kFlushAt) {
      WriteOut(out);
      out.clear();
    }
  };
  // A count needs no origins: nothing is kept for it while the store fills.
  travik::LoadProgress quiet;
  travik::LoadProgress& progress = options.count_only ? quiet : origins;
  const travik::Batch last = travik::LoadEveryBatch(loader, heap, progress, write_batch);
  if (options.count_only) out = std::to_string(written) + "\n";
  WriteOut(out);
  if (std::fflush(stdout) != 0) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
  heap.HeapRelease(last.StoreMark.heap);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  travik::DumpOptions options;
  if (std::optional<int> exit_code = travik::ReadDumpCommandLine(argc, argv, &options)) {
    return *exit_code;
  }
  try {
    return Run(options);
  } catch (const travik::FileError& error) {
    Fail(error.Message());
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  }
}
