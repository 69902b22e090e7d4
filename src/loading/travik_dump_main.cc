// travik-dump: loads a capture with the program's own loader and writes
// every post it finds (or those holding a text) to standard output, as a
// daughter file would hold it, in UTF-8 or as JSON Lines, or only their
// number. For scripts and for checking a capture without the screen.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "control/program_state.h"
#include "loading/batch_walk.h"
#include "loading/dump_options.h"
#include "loading/line_match.h"
#include "loading/log_reader.h"
#include "loading/post_dump.h"
#include "platform/arena.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/termination.h"
#include "platform/text_screen.h"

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

int Run(const travik::DumpOptions& options) {
  travik::TextScreen screen;
  travik::Console console(screen);
  travik::ScriptedKeyboard keyboard;
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::Platform platform{screen, console, keyboard, heap,
                            [] { return std::unique_ptr<travik::OutputChannel>(); },
                            {}, 3};
  travik::ProgramState s(platform);
  s.MotherFile = std::make_unique<travik::LogReader>(travik::InputFile::OpenHostPath(options.path));

  std::optional<travik::LineMatcher> matcher;
  if (options.match) matcher.emplace(*options.match);
  std::int64_t written = 0;
  std::string out;
  out.reserve(2 * kFlushAt);
  travik::LoadEveryBatch(s, [&](travik::ProgramState& state) {
    const travik::LineNode* first = state.StoreMark.FirstLine;
    for (std::int64_t number = state.PostNumber + 1; number <= state.LoadCounter; ++number) {
      if (!matcher || travik::PostMatches(*matcher, first)) {
        ++written;
        if (!options.count_only) travik::AppendPost(options.form, {number, {}, 0, first}, &out);
      }
      first = travik::NextPostStart(first);
    }
    if (out.size() >= kFlushAt) {
      WriteOut(out);
      out.clear();
    }
  });
  if (options.count_only) out = std::to_string(written) + "\n";
  WriteOut(out);
  if (std::fflush(stdout) != 0) {
    Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
  heap.HeapRelease(s.StoreMark.heap);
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
