// travik-dump: loads a capture with the program's own loader and writes
// every post it finds (or those holding a text) to standard output, as a
// daughter file would hold it, in UTF-8 or as JSON Lines, or only their
// number. For scripts and for checking a capture without the screen.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "dump/dump_options.h"
#include "dump/post_dump.h"
#include "loading/batch_walk.h"
#include "loading/line_match.h"
#include "loading/post_counter.h"
#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "platform/files/files.h"
#include "platform/process/arena.h"
#include "platform/process/command_line.h"
#include "platform/process/settings.h"
#include "platform/process/termination.h"

namespace {

// Output is handed to stdio once this much has gathered.
constexpr std::size_t kFlushAt = std::size_t{256} << 10;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "travik-dump: %s\n", message.c_str());
  std::exit(1);
}

void WriteOut(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
}

void FlushOut() {
  if (std::fflush(stdout) != 0) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
}

// Writes each post (that matches) as soon as the loader has stored it, so
// that nothing about a batch's posts is kept besides the batch itself.
class PostWriter : public travik::LoadProgress {
 public:
  explicit PostWriter(const travik::DumpOptions& options)
      : count_only_(options.count_only), dump_(options.form) {
    if (options.match) matcher_.emplace(*options.match);
    out_.reserve(kFlushAt + kFlushAt / 4);
  }

  void PostStored(const travik::StoredPost& stored) override {
    if (matcher_ && !travik::PostMatches(*matcher_, stored.post)) return;
    ++written_;
    if (count_only_) return;
    dump_.WritePost(stored, [this](std::string_view piece) {
      out_.append(piece);
      if (out_.size() >= kFlushAt) Flush();
    });
  }

  void Flush() {
    WriteOut(out_);
    out_.clear();
  }

  std::int64_t written() const { return written_; }

 private:
  bool count_only_;
  std::optional<travik::LineMatcher> matcher_;
  travik::PostDump dump_;
  std::string out_;
  std::int64_t written_ = 0;
};

int Run(const travik::DumpOptions& options) {
  const bool from_standard_input = options.path == travik::kStandardStreamOperand;
  const auto open_mother = [&] {
    return from_standard_input ? travik::InputFile::StandardInput()
                               : travik::InputFile::OpenHostPath(options.path);
  };

  // Counting every post needs no look at a post, so none is stored.
  if (options.count_only && !options.match) {
    travik::PostCounter counter(open_mother());
    WriteOut(std::to_string(counter.CountPosts()) + "\n");
    FlushOut();
    return 0;
  }

  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::PostLoader loader(open_mother(), heap);
  PostWriter writer(options);
  const travik::Batch last =
      travik::LoadEveryBatch(loader, heap, writer, [](const travik::Batch&, std::int64_t) {});
  if (options.count_only) {
    WriteOut(std::to_string(writer.written()) + "\n");
  } else {
    writer.Flush();
  }
  FlushOut();
  heap.HeapRelease(last.store_mark.heap);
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
