// The loader that fills the post store, one batch at a time.
#ifndef TRAVIK_LOADING_POST_LOADER_H_
#define TRAVIK_LOADING_POST_LOADER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "loading/line_view.h"
#include "loading/log_reader.h"
#include "loading/post_store.h"
#include "platform/files/files.h"
#include "platform/files/read_wait.h"
#include "platform/process/arena.h"

namespace travik {

class KeptCapture;

/// A batch stops after a post when fewer bytes than this remain free.
inline constexpr std::size_t kMemoryReserve = 40000;

/// A post the loader has stored whole. It can be read at once, lines and
/// all, as the batch's last post so far.
struct StoredPost {
  PostView post;          // its number is counted over the whole run, from 1
  std::uint64_t offset;   // where its first line began in the mother file
  std::string_view kind;  // "MSG", "TCL" or "PB"
};

/// What the loader tells whoever runs it while it works. The program shows
/// it on the screen; tools and tests use what they need of it.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  /// A batch begins to load.
  virtual void LoadStarted() {}
  /// A post is stored whole.
  virtual void PostStored(const StoredPost& /*stored*/) {}
  /// The batch stops for memory while the mother file has more to give.
  virtual void MemoryFullNotice() {}
  /// What the mother file's reads tell while they wait, during the load
  /// (see ReadWait): by default nothing is shown and keys are dropped.
  virtual ReadWait& read_wait() { return quiet_wait_; }

 private:
  ReadWait quiet_wait_;
};

/// Reads the mother file post by post into batches. It owns the file and
/// the line at which a batch stopped, which begins the next batch.
class PostLoader {
 public:
  /// buffer_size is the size of the reads from the mother file, and mode
  /// says whether a thread reads ahead (see LogReader); tests set both.
  PostLoader(std::unique_ptr<InputFile> mother, Arena& heap,
             std::size_t buffer_size = LogReader::kBufferSize,
             ReadAhead::Mode mode = ReadAhead::Mode::kAuto);
  PostLoader(const PostLoader&) = delete;
  PostLoader& operator=(const PostLoader&) = delete;

  /// Loads the next batch from where the last one stopped, numbering its
  /// posts on from post_number. The previous batch must have been released.
  /// A batch goes on until the mother file ends, or stops after a whole
  /// post when fewer than kMemoryReserve bytes remain free (a post is never
  /// split, and one larger than the memory left is stored whole).
  ///
  /// A mother file whose reads may wait (a pipe, say) tells
  /// progress.read_wait() while they do, which may give a read up
  /// (ReadGivenUp). The batch then holds the posts whose end had been seen,
  /// and is marked given_up; the next load begins with the post that was
  /// not whole, read again from its start. A post is whole once its end
  /// line, the next header, the line after its comment block or the end of
  /// the file has been read, so stalls in the mother file change nothing of
  /// what is stored.
  ///
  /// The batch lives in the arena until the heap is released to its
  /// store_mark. The boundary tests see each line as read; the cut that
  /// drops the bytes in front of a header's marker text changes only the
  /// stored copy. So a header found while a post's body is being stored
  /// begins the next post whatever its cut form would answer, a header
  /// ends its own post at once only when it is an end line both as read
  /// and as cut, and a line that has been stored never starts another
  /// post. Throws FileError when the mother file cannot be read. A load
  /// that fails releases what it stored.
  Batch LoadPosts(std::int64_t post_number, LoadProgress& progress);

  /// The bytes of the mother file kept so that a load given up can read
  /// them again: those of the post under way and of the read in hand, not
  /// the lines between posts. None for a file whose reads never wait.
  std::size_t KeptBytes() const;

 private:
  class BatchBuilder;

  /// Loads posts into batch until the mother file ends or memory runs low.
  void LoadUntilStop(Batch& batch, LoadProgress& progress);

  /// Where the next load begins reading again when this one is given up:
  /// the start of the line in hand after the last whole post, or the first
  /// byte after that post when none is in hand; past the lines after it
  /// that begin no post.
  std::uint64_t resume_offset_ = 0;
  /// The mother file as the reader reads it, when its reads may be given
  /// up: it keeps the bytes from resume_offset_ on. Null for other files.
  KeptCapture* kept_ = nullptr;
  LogReader mother_;
  Arena& heap_;
  /// The line in hand when the last batch stopped, as the reader gave it,
  /// and where it began in the mother file; empty at the start. It keeps
  /// the reader's room behind the line.
  struct CarriedLine {
    char text[LogReader::kMaxLine + LogReader::kReadableSlack] = {};
    std::size_t size = 0;
    std::uint64_t offset = 0;
    LineView view() const { return LineView(std::string_view(text, size)); }
  };
  CarriedLine line_buffer_;
};

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_LOADER_H_
