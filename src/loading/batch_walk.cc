#include "loading/batch_walk.h"

#include "loading/post_store.h"

namespace travik {

void LoadEveryBatch(ProgramState& s, const std::function<void(ProgramState&)>& after_batch) {
  LoadPosts(s);
  after_batch(s);
  while (s.MemoryFull) {
    s.platform.heap.HeapRelease(s.StoreMark.heap);
    s.MemoryFull = false;
    s.PostNumber = s.LoadCounter;
    LoadPosts(s);
    after_batch(s);
  }
}

void AppendBatchPosts(const ProgramState& s, std::string* out) {
  if (PostsInBatch(s) <= 0) return;
  for (const LineNode* line = s.StoreMark.FirstLine; line != nullptr; line = line->Next()) {
    if (line->IsEndMarker()) {
      out->append("\r\n");
    } else {
      out->append(line->Text());
      out->append("\r\n");
    }
  }
}

}  // namespace travik
