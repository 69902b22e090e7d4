// travik-dump: loads a capture with the program's own loader and writes
// every post it finds to standard output as a daughter file would hold it,
// or only their number. For scripts and for checking a capture without the
// screen.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "loading/batch_walk.h"
#include "loading/post_loader.h"
#include "platform/arena.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/termination.h"

namespace {

constexpr std::string_view kUsage =
    "usage: travik-dump [--count] MOTHER\n"
    "\n"
    "Loads the capture MOTHER (a host path, used as given) with travik's\n"
    "loader, batch after batch under TRAVIK_MEMORY, and writes every post to\n"
    "standard output as the daughter file would receive it: each line and\n"
    "CR LF, then one empty line (CR LF).\n"
    "\n"
    "  --count   print only the number of posts the loader stored\n"
    "  --help    show this text\n"
    "\n"
    "Errors go to standard error with exit code 1.\n";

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

int Run(const std::string& path, bool count_only) {
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::PostLoader loader(travik::InputFile::OpenHostPath(path), heap);
  travik::LoadProgress quiet;

  std::string out;
  out.reserve(2 * kFlushAt);
  const travik::Batch last = travik::LoadEveryBatch(loader, heap, quiet,
                                                    [&](const travik::Batch& batch, std::int64_t) {
    if (count_only) return;
    travik::AppendBatchPosts(batch, &out);
    if (out.size() >= kFlushAt) {
      WriteOut(out);
      out.clear();
    }
  });
  if (count_only) out = std::to_string(last.LoadCounter) + "\n";
  WriteOut(out);
  if (std::fflush(stdout) != 0) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
  heap.HeapRelease(last.StoreMark.heap);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool count_only = false;
  std::string path;
  bool have_path = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      WriteOut(kUsage);
      return 0;
    }
    if (arg == "--count") {
      count_only = true;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      std::fprintf(stderr, "travik-dump: unknown option %s\n%s", argv[i], kUsage.data());
      return 1;
    } else if (have_path) {
      std::fprintf(stderr, "travik-dump: only one capture can be given\n%s", kUsage.data());
      return 1;
    } else {
      path = arg;
      have_path = true;
    }
  }
  if (!have_path) {
    std::fprintf(stderr, "travik-dump: no capture given\n%s", kUsage.data());
    return 1;
  }
  try {
    return Run(path, count_only);
  } catch (const travik::FileError& error) {
    Fail(error.Message());
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  }
}
