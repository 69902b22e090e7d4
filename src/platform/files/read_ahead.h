// A file read in blocks ahead of its reader, in a thread of its own where
// a second processor core is free to run it.
#ifndef TRAVIK_PLATFORM_FILES_READ_AHEAD_H_
#define TRAVIK_PLATFORM_FILES_READ_AHEAD_H_

#include <cstddef>
#include <memory>
#include <thread>

#include "platform/process/arena.h"
#include "platform/files/files.h"

namespace travik {

/// The processor cores this process may run on.
std::size_t UsableCores();

/// The tasks that run or wait to run on all processors just now, this one
/// included; 0 when the system does not say.
std::size_t RunnableTasks();

/// True when a second core is free for this process: it may run on two,
/// and its cores are wanted by at most as many tasks as there are cores
/// (this one and one other, such as the terminal showing its output, on
/// two).
bool CoreToSpare();

/// Hands out a file block by block. Each block lies in a buffer with room
/// of its own before and after the bytes read, for the reader to use.
/// In a thread, the next blocks are read while the reader works on this
/// one, and between reads the thread can make arena pages present ahead
/// of the reader's writes (see Prefault). Inline, each block is read when
/// it is asked for. Either way the reader sees the same blocks.
class ReadAhead {
 public:
  enum class Mode {
    kAuto,    // a thread when a core is free for it (CoreToSpare)
    kThread,  // always a thread (when the system grants one)
    kInline,  // never a thread
  };

  /// The buffers that blocks are read into are taken in turn; a block
  /// names its buffer by a slot below this.
  static constexpr std::size_t kMostSlots = 6;

  struct Block {
    char* data = nullptr;  // `front` bytes of room before, `back` after
    std::size_t size = 0;  // bytes read; 0 at the end of the file
    std::size_t slot = 0;  // the buffer's slot, below kMostSlots
  };

  /// What is done with each block as soon as it is read, by the thread
  /// that read it and before the block is handed out: with a thread of its
  /// own, the owner finds the work on a block done when it takes it. The
  /// reading thread holds the work too, so that it outlives its owner.
  class BlockWork {
   public:
    virtual ~BlockWork() = default;
    /// The `size` bytes (never 0) at data were read into buffer `slot`.
    /// Whatever it keeps of a block it keeps by slot: a slot is not read
    /// into again while its block, or the one after it, is in the owner's
    /// hands. What it throws comes to the owner as a failed read would.
    virtual void BlockRead(std::size_t slot, char* data, std::size_t size) = 0;
  };

  /// Reads of up to block_size bytes, each into a buffer with front bytes
  /// before it and back bytes after it, and each given to work, if any. A
  /// file that reads in the asking thread (InputFile::ReadsInAskingThread)
  /// is read inline in any mode.
  ReadAhead(std::unique_ptr<InputFile> file, std::size_t block_size, std::size_t front,
            std::size_t back, Mode mode = Mode::kAuto,
            std::shared_ptr<BlockWork> work = nullptr);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  /// The next block of the file; one of size 0 at its end and after. The
  /// block handed out before this one stays as it is until the next call;
  /// older ones are reused. Throws the FileError of a failed read, in
  /// whichever thread it was made, when its block is due.
  Block Next();

  /// Asks for the pages of arena up to `to` to be made present (see
  /// Arena::Prefault) by the reading thread, between its reads; nothing
  /// without a thread. The arena must outlive this reader.
  void Prefault(const Arena& arena, const char* to);

  /// True when the blocks are read in a thread of their own. For tests.
  bool threaded() const { return state_ != nullptr; }

 private:
  struct Shared;

  Block ReadInline();

  std::size_t block_size_;
  std::size_t front_;
  // Inline reading: the file, the work on each block, and two buffers
  // taken in turn.
  std::unique_ptr<InputFile> file_;
  std::shared_ptr<BlockWork> work_;
  std::unique_ptr<char[]> buffers_[2];
  std::size_t handed_out_ = 0;
  bool at_end_ = false;
  // Reading in a thread: what it shares with the owner.
  std::shared_ptr<Shared> state_;
  std::thread thread_;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_READ_AHEAD_H_
