#include "loading/kept_capture.h"

#include <algorithm>
#include <cstring>

namespace travik {

std::size_t KeptCapture::Read(char* buffer, std::size_t size) {
  // What lies before keep_from is never read again; what is left is a
  // post not yet whole, and what the reader has not taken yet.
  if (keep_from_ > kept_at_) {
    const std::size_t forget =
        static_cast<std::size_t>(std::min<std::uint64_t>(keep_from_ - kept_at_, kept_.size()));
    kept_.erase(0, forget);
    kept_at_ += forget;
  }
  const std::uint64_t kept_end = kept_at_ + kept_.size();
  if (next_ < kept_end) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, kept_end - next_));
    std::memcpy(buffer, kept_.data() + (next_ - kept_at_), n);
    next_ += n;
    return n;
  }
  const std::size_t got = file_->Read(buffer, size);
  kept_.append(buffer, got);
  next_ += got;
  return got;
}

}  // namespace travik
