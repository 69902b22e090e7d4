#include "platform/files/read_ahead.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/memory_file.h"

namespace travik {
namespace {

std::atomic<int> signals_taken{0};
std::atomic<bool> taken_by_main{false};
pthread_t main_thread;

void Take(int) {
  ++signals_taken;
  taken_by_main = pthread_equal(pthread_self(), main_thread) != 0;
}

// A signal sent to the process while the reading thread runs must wait for
// the program's own thread: the terminal front end ends its key waits on
// signals, and a signal taken by the reader would end nothing.
TEST(ReadAhead, TheReadingThreadTakesNoSignal) {
  main_thread = pthread_self();
  struct sigaction action {};
  action.sa_handler = &Take;
  struct sigaction before {};
  ASSERT_EQ(0, sigaction(SIGUSR1, &action, &before));
  {
    ReadAhead blocks(std::make_unique<MemoryFile>(std::string(1000, 'x')), 100, 0, 0,
                     ReadAhead::Mode::kThread);
    ASSERT_TRUE(blocks.threaded());
    EXPECT_EQ(100u, blocks.Next().size);
    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, &usr1, &old));
    kill(getpid(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(0, signals_taken.load()) << "the reading thread took the signal";
    ASSERT_EQ(0, pthread_sigmask(SIG_SETMASK, &old, nullptr));
    EXPECT_EQ(1, signals_taken.load());
    EXPECT_TRUE(taken_by_main.load());
  }
  sigaction(SIGUSR1, &before, nullptr);
}

// A source whose reads wait in the program's own thread (the terminal's
// pipe) is never handed to a reading thread, whatever the mode asks, and
// every read is made by the thread that asks for the block.
TEST(ReadAhead, ASourceThatReadsInTheAskingThreadIsReadInline) {
  class AskingThreadFile final : public InputFile {
   public:
    std::size_t Read(char* buffer, std::size_t size) override {
      if (std::this_thread::get_id() != asker) ++foreign_reads;
      return inner.Read(buffer, size);
    }
    bool ReadsInAskingThread() const override { return true; }
    MemoryFile inner{std::string(250, 'x')};
    std::thread::id asker = std::this_thread::get_id();
    int foreign_reads = 0;
  };
  auto owned = std::make_unique<AskingThreadFile>();
  AskingThreadFile* file = owned.get();
  ReadAhead blocks(std::move(owned), 100, 0, 0, ReadAhead::Mode::kThread);
  EXPECT_FALSE(blocks.threaded());
  std::size_t total = 0;
  while (const std::size_t got = blocks.Next().size) total += got;
  EXPECT_EQ(250u, total);
  EXPECT_EQ(0, file->foreign_reads);
}

}  // namespace
}  // namespace travik
