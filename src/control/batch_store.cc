/*
 * Replaces a batch's heap memory, marks and filter together; OpenMother must run before LoadPosts,
 * which reads through its loader.
 */
#include "control/batch_store.h"

namespace travik {

void BatchStore::OpenMother(std::unique_ptr<InputFile> mother) {
  loader_ = std::make_unique<PostLoader>(
      std::move(mother), heap_, read_bytes_ == 0 ? LogReader::kBufferSize : read_bytes_, read_mode_);
}

const Batch& BatchStore::LoadPosts(std::int64_t post_number, LoadProgress& progress) {
  Release();
  current_batch_ = loader_->LoadPosts(post_number, progress);
  // From post_number 10 to a last post 14, this gives 4 marks starting at 11.
  marks_.Reset(post_number + 1, current_batch_.last_post_number - post_number);
  loaded_ = true;
  return current_batch_;
}

void BatchStore::Release() {
  if (!loaded_) return;
  // The mark is kept in current_batch_, so the heap is released before that is cleared.
  heap_.HeapRelease(current_batch_.store_mark.heap);
  current_batch_ = Batch{};
  marks_.Reset(0, 0);
  list_filter_ = ListFilter();
  loaded_ = false;
}

}  // namespace travik
