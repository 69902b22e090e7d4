#include "platform/files/read_ahead.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace travik {

namespace {

// Buffers in the thread's turn: the block the owner works on, the one
// before it, which it may still point into, and four read ahead. The
// thread is woken when two of those are free again, not after each block.
constexpr std::size_t kThreadSlots = ReadAhead::kMostSlots;
constexpr std::size_t kWakeWhenFree = 2;
// Arena pages are made present this much at a time, so that a read that
// falls due is never kept waiting long.
constexpr std::size_t kPrefaultStep = std::size_t{2} << 20;

std::unique_ptr<char[]> NewBuffer(std::size_t bytes) {
  // Not zeroed: a page is only taken from the system when a read fills it.
  return std::unique_ptr<char[]>(new char[bytes]);
}

}  // namespace

std::size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t RunnableTasks() {
  // "procs_running N" in /proc/stat: the tasks running or ready to run
  // on all processors now, this one included.
  std::FILE* stat = std::fopen("/proc/stat", "re");
  if (stat == nullptr) return 0;
  char line[256];
  unsigned long running = 0;
  while (std::fgets(line, sizeof line, stat) != nullptr) {
    if (std::sscanf(line, "procs_running %lu", &running) == 1) break;
  }
  std::fclose(stat);
  return running;
}

bool CoreToSpare() {
  // Two threads that share one core only take turns, and a turn costs
  // more than reading the block oneself. One task besides this one is
  // allowed for: the terminal, which is at work on what the program has
  // just written to it (the cleared screen) when the capture is opened.
  const std::size_t cores = UsableCores();
  return cores >= 2 && RunnableTasks() <= cores;
}

/// What the reading thread and the owner share. The thread holds it too,
/// so that it can finish a read that outlasts its owner.
struct ReadAhead::Shared {
  std::unique_ptr<InputFile> file;
  std::shared_ptr<BlockWork> work;
  std::size_t block_size = 0;
  std::size_t front = 0;
  std::vector<std::unique_ptr<char[]>> buffers;
  std::vector<std::size_t> sizes;

  std::mutex mutex;
  std::condition_variable wake_reader;
  std::condition_variable wake_owner;
  std::size_t read = 0;        // blocks read
  std::size_t handed_out = 0;  // blocks handed to the owner
  bool finished = false;       // the end was read, or a read failed
  std::exception_ptr error;    // the failure of block `read`
  bool in_read = false;
  bool reader_waiting = false;
  bool owner_waiting = false;
  bool stop = false;
  const Arena* arena = nullptr;
  const char* prefault_from = nullptr;
  const char* prefault_to = nullptr;

  // Block i goes into the buffer of block i - slots, which must be neither
  // the owner's block nor the one before it: the buffers free for reading.
  std::size_t Room() const {
    const std::size_t slots = buffers.size();
    const std::size_t limit = std::max(slots, handed_out + slots - 2);
    return limit - read;
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      if (stop) return;
      if (!finished && Room()) {
        const std::size_t slot = read % buffers.size();
        in_read = true;
        lock.unlock();
        std::size_t got = 0;
        std::exception_ptr failure;
        try {
          char* const data = buffers[slot].get() + front;
          got = file->Read(data, block_size);
          if (got > 0 && work) work->BlockRead(slot, data, got);
        } catch (...) {
          failure = std::current_exception();
        }
        lock.lock();
        in_read = false;
        if (failure) {
          error = failure;
          finished = true;
        } else {
          sizes[slot] = got;
          ++read;
          finished = got == 0;
        }
        if (owner_waiting) wake_owner.notify_one();
        continue;
      }
      if (arena != nullptr && prefault_from < prefault_to) {
        const char* from = prefault_from;
        const char* to = std::min(prefault_to, from + kPrefaultStep);
        prefault_from = to;
        lock.unlock();
        arena->Prefault(from, to);
        lock.lock();
        continue;
      }
      reader_waiting = true;
      wake_reader.wait(lock);
      reader_waiting = false;
    }
  }
};

ReadAhead::ReadAhead(std::unique_ptr<InputFile> file, std::size_t block_size, std::size_t front,
                     std::size_t back, Mode mode, std::shared_ptr<BlockWork> work)
    : block_size_(block_size), front_(front) {
  const bool thread = !file->ReadsInAskingThread() &&
                      (mode == Mode::kThread || (mode == Mode::kAuto && CoreToSpare()));
  if (thread) {
    auto shared = std::make_shared<Shared>();
    shared->file = std::move(file);
    shared->work = work;
    shared->block_size = block_size;
    shared->front = front;
    for (std::size_t i = 0; i < kThreadSlots; ++i) {
      shared->buffers.push_back(NewBuffer(front + block_size + back));
    }
    shared->sizes.resize(kThreadSlots);
    // The thread takes no signal: each goes to the program's own thread,
    // whose waits it must end. It is born with every signal blocked.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
      thread_ = std::thread([shared] { shared->Run(); });
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
      state_ = std::move(shared);
      return;
    } catch (const std::system_error&) {
      // No thread to be had: read inline after all.
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
      file = std::move(shared->file);
    }
  }
  file_ = std::move(file);
  work_ = std::move(work);
  for (auto& buffer : buffers_) buffer = NewBuffer(front + block_size + back);
}

ReadAhead::~ReadAhead() {
  if (state_ == nullptr) return;
  bool reading;
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
    reading = state_->in_read;
  }
  state_->wake_reader.notify_one();
  // A read under way may wait on a slow device: the thread finishes it on
  // its own, with the shared state it holds, and ends.
  if (reading) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

ReadAhead::Block ReadAhead::Next() {
  if (state_ == nullptr) return ReadInline();
  Shared& s = *state_;
  std::unique_lock lock(s.mutex);
  const std::size_t due = s.handed_out;
  if (s.read <= due && !s.finished) {
    s.owner_waiting = true;
    s.wake_owner.wait(lock, [&] { return s.read > due || s.finished; });
    s.owner_waiting = false;
  }
  if (s.read <= due) {
    if (s.error) std::rethrow_exception(s.error);
    return {};
  }
  const std::size_t slot = due % s.buffers.size();
  const Block block{s.buffers[slot].get() + front_, s.sizes[slot], slot};
  if (block.size > 0) {
    ++s.handed_out;
    const bool wake = s.reader_waiting && s.Room() >= kWakeWhenFree;
    lock.unlock();
    if (wake) s.wake_reader.notify_one();
  }
  return block;
}

ReadAhead::Block ReadAhead::ReadInline() {
  if (at_end_) return {};
  const std::size_t slot = handed_out_ % 2;
  char* data = buffers_[slot].get() + front_;
  const std::size_t got = file_->Read(data, block_size_);
  if (got == 0) {
    at_end_ = true;
    return {};
  }
  if (work_) work_->BlockRead(slot, data, got);
  ++handed_out_;
  return {data, got, slot};
}

void ReadAhead::Prefault(const Arena& arena, const char* to) {
  if (state_ == nullptr) return;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->arena == nullptr) {
      state_->arena = &arena;
      state_->prefault_from = state_->prefault_to = arena.Top();
    }
    if (to <= state_->prefault_to) return;
    state_->prefault_to = to;
  }
  state_->wake_reader.notify_one();
}

}  // namespace travik
