// A mother file whose reads may be given up, read through a memory of its
// last bytes, so that a load given up in the middle of a post can read the
// post again whole.
#ifndef TRAVIK_LOADING_KEPT_CAPTURE_H_
#define TRAVIK_LOADING_KEPT_CAPTURE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/files.h"

namespace travik {

/// Reads a file that reads in the asking thread (a pipe, say: see
/// InputFile::ReadsInAskingThread) and keeps every byte from keep_from on,
/// an offset in the file that only grows and that the owner moves on, so
/// that reading can go back to any of them. Before each read the bytes in
/// front of keep_from are forgotten.
class KeptCapture final : public InputFile {
 public:
  KeptCapture(std::unique_ptr<InputFile> file, const std::uint64_t& keep_from)
      : file_(std::move(file)), keep_from_(keep_from) {}

  /// The kept bytes from where reading stands, or else the file's next.
  /// A read given up (ReadGivenUp) reads and keeps nothing.
  std::size_t Read(char* buffer, std::size_t size) override;
  bool ReadsInAskingThread() const override { return true; }
  void TellWaitsTo(ReadWait* wait) override { file_->TellWaitsTo(wait); }

  /// The next reads give the bytes from offset on again; offset lies
  /// between keep_from and the end of what was read.
  void ReadAgainFrom(std::uint64_t offset) { next_ = offset; }

  /// The bytes kept: from keep_from as it stood at the last read on.
  std::size_t size() const { return kept_.size(); }

 private:
  std::unique_ptr<InputFile> file_;
  const std::uint64_t& keep_from_;
  std::string kept_;           // the bytes read from kept_at_ on
  std::uint64_t kept_at_ = 0;  // the file offset of kept_[0]
  std::uint64_t next_ = 0;     // the file offset the next read gives
};

}  // namespace travik

#endif  // TRAVIK_LOADING_KEPT_CAPTURE_H_
