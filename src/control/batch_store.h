// The posts in memory: the mother file's loader and the batch it loaded
// last.
#ifndef TRAVIK_CONTROL_BATCH_STORE_H_
#define TRAVIK_CONTROL_BATCH_STORE_H_

#include <cstdint>
#include <memory>

#include "loading/list_filter.h"
#include "loading/post_loader.h"
#include "loading/post_marks.h"
#include "loading/post_store.h"
#include "platform/files/files.h"
#include "platform/process/arena.h"

namespace travik {

/// Owns the open mother file (through its loader), the batch in the
/// arena, the marks on its posts and the post list's filter over them.
/// One batch is in memory at a time; loading the next one first releases
/// it, and its marks and filter with it.
class BatchStore {
 public:
  /// The mother file will be read read_bytes at a time (0: the loader's
  /// own size), ahead in a thread as mode says.
  explicit BatchStore(Arena& heap, std::size_t read_bytes = 0,
                      ReadAhead::Mode mode = ReadAhead::Mode::kAuto)
      : heap_(heap), read_bytes_(read_bytes), read_mode_(mode) {}
  BatchStore(const BatchStore&) = delete;
  BatchStore& operator=(const BatchStore&) = delete;

  /// Opens the mother file for loading.
  void OpenMother(std::unique_ptr<InputFile> mother);
  /// Closes the mother file; no batch can be loaded after it.
  void CloseMother() { loader_.reset(); }

  /// Releases the batch in memory, if any, and loads the next one from
  /// where the last stopped, its posts numbered on from post_number.
  const Batch& LoadPosts(std::int64_t post_number, LoadProgress& progress);
  /// Frees the batch in memory.
  void Release();

  const Batch& batch() const { return current_batch_; }
  /// The marks on the posts of the batch in memory.
  PostMarks& marks() { return marks_; }
  /// The post list's filter over the batch in memory; off for a new batch.
  ListFilter& list_filter() { return list_filter_; }

 private:
  Arena& heap_;
  std::size_t read_bytes_;
  ReadAhead::Mode read_mode_;
  /// The mother file's post loader; none once the mother file is closed.
  std::unique_ptr<PostLoader> loader_;
  Batch current_batch_;
  PostMarks marks_;
  ListFilter list_filter_;
  bool loaded_ = false;
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_BATCH_STORE_H_
