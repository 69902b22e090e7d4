// Whole runs on a capture that comes through a pipe as standard input ("-"
// on the command line): loaded batch after batch as a file would be, its
// copies what travik-dump writes from the same bytes; and "-" typed at a
// prompt, which names a file.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/machine/keyboard.h"
#include "support/memory_file.h"
#include "support/program_run.h"
#include "support/required.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kF5 = ExtendedKey(travik::kF5);
const std::string kF10 = ExtendedKey(travik::kF10);

/// A pipe that a thread of its own fills with bytes, a few at a time as a
/// program upstream would, and then closes; the read end is the run's
/// standard input.
class FeedingPipe {
 public:
  explicit FeedingPipe(std::string bytes) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    read_end_ = ends[0];
    writer_ = std::thread([bytes = std::move(bytes), fd = ends[1]] {
      // A reader that goes away early makes the write fail rather than
      // end the test program.
      sigset_t pipe_signal;
      sigemptyset(&pipe_signal);
      sigaddset(&pipe_signal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
      for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, std::min<std::size_t>(777, bytes.size() - at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      close(fd);
    });
  }
  ~FeedingPipe() {
    if (read_end_ >= 0) close(read_end_);
    writer_.join();
  }
  FeedingPipe(const FeedingPipe&) = delete;
  FeedingPipe& operator=(const FeedingPipe&) = delete;

  /// The read end as the program's standard input, once.
  std::unique_ptr<InputFile> TakeReadEnd() {
    const int fd = read_end_;
    read_end_ = -1;
    return InputFile::FromDescriptor(fd, "-");
  }

 private:
  int read_end_ = -1;
  std::thread writer_;
};

class StandardInputRun : public InTempFolder {};

TEST_F(StandardInputRun, APipedCaptureLoadsInBatchesAndCopiesWhatTravikDumpWritesFromTheSameBytes) {
  SKIP_UNLESS_PRESENT(HaveProgram("travik-dump"), "travik-dump (built beside the tests)");
  const std::vector<std::vector<std::string>> posts = {Post("A", 3), Post("B", 30), Post("C", 4),
                                                        Post("D", 2)};
  const std::string capture = Capture(posts);
  dir.Write("capture", capture);
  // The four posts as a daughter file holds them: each line and CR LF, then
  // an empty line.
  std::string copies;
  for (const auto& post : posts) {
    for (const std::string& line : post) copies += line + "\r\n";
    copies += "\r\n";
  }
  const ProgramRun dump = RunBuiltProgram("travik-dump", "-", "", dir.File("capture"));
  ASSERT_EQ(0, dump.status) << dump.err;
  EXPECT_EQ(copies, dump.out);

  // Every post copied, each from a batch of its own: F10 and s copy, F5
  // and f load the next batch, a key after each load; after the last post
  // of the capture the summary, where q ends the run.
  const std::string keys = "x" + kF10 + kF5 + "k" + kF10 + "f" + "k" + "s" + kF5 + "k" + "sq";
  for (const ReadAhead::Mode mode : {ReadAhead::Mode::kInline, ReadAhead::Mode::kThread}) {
    SCOPED_TRACE(mode == ReadAhead::Mode::kThread ? "read ahead in a thread" : "read inline");
    std::filesystem::remove(dir.File("D.TXT"));
    FeedingPipe pipe(capture);
    WholeRun run({"-", "d.txt"}, keys, kOnePostPerBatch);
    run.platform.open_standard_input = [&pipe] { return pipe.TakeReadEnd(); };
    run.platform.mother_read_bytes = 100;
    run.platform.mother_read_ahead = mode;
    std::string row1_at_first_key;
    run.keyboard.before_read = [&](std::size_t read) {
      if (read == 0) row1_at_first_key = run.Row(1);
    };
    ASSERT_EQ(0, run.Run().exit_code) << run.Dump();
    EXPECT_EQ(0u, run.keyboard.remaining());
    EXPECT_EQ("Moderfil   = -", row1_at_first_key);
    EXPECT_EQ("4 st inlägg av 4 kopierade från - till D.TXT.", run.Row(1));
    EXPECT_EQ(dump.out, dir.Read("D.TXT"));
  }
}

TEST_F(StandardInputRun, AMinusTypedAtAPromptIsAFileOfThatName) {
  // At the mother prompt "-" is the file "-", not standard input.
  dir.Write("-", Capture({Post("A", 3)}));
  WholeRun typed({}, " " + Typed("-") + Typed("d.txt") + "xqq");
  typed.platform.open_standard_input = []() -> std::unique_ptr<InputFile> {
    ADD_FAILURE() << "standard input was read";
    return std::make_unique<MemoryFile>("");
  };
  EXPECT_EQ(0, typed.Run().exit_code) << typed.Dump();
  EXPECT_EQ("0 st inlägg av 1 kopierade från - till D.TXT.", typed.Row(1));

  // With the capture on standard input, a daughter "-" typed at its prompt
  // is no more the mother than any other file: the copies go into it.
  std::filesystem::remove(dir.File("-"));
  FeedingPipe pipe(Capture({Post("B", 2)}));
  WholeRun daughter({"-"}, " " + Typed("-") + "xsqq");
  daughter.platform.open_standard_input = [&pipe] { return pipe.TakeReadEnd(); };
  EXPECT_EQ(0, daughter.Run().exit_code) << daughter.Dump();
  EXPECT_EQ("1 st inlägg av 1 kopierade från - till -.", daughter.Row(1));
  EXPECT_EQ(">>> B\r\nB rad 2\r\n\r\n", dir.Read("-"));
}

}  // namespace
}  // namespace travik
