// A capture that comes as a pipe that stalls, for tests: reads that wait,
// and keys that arrive while they wait.
#ifndef TRAVIK_TESTS_SUPPORT_STALLED_CAPTURE_H_
#define TRAVIK_TESTS_SUPPORT_STALLED_CAPTURE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/read_wait.h"
#include "platform/machine/keyboard.h"

namespace travik {

/// Reads the bytes of another capture as a pipe would hand them on when
/// its writer stalls now and then. A read stops short of each stall; the
/// read that begins at one waits first, as the terminal's wait does: it
/// tells its ReadWait that the wait begins, hands it the keys the stall
/// lasts through, read from the keyboard (an extended key as its 0 and
/// scan code), and then that the wait ends. A read given up there
/// (ReadGivenUp) reads nothing, and the stall waits on at the next read,
/// through the keys it has left. Like the terminal's wait over a pipe, it
/// reads in the asking thread.
class StalledCapture final : public InputFile {
 public:
  struct Stall {
    std::uint64_t at;  // the offset in the capture where the writer stalls
    int keys;          // the keys typed while it stalls
  };

  /// stalls in the order of their offsets.
  StalledCapture(std::unique_ptr<InputFile> capture, std::vector<Stall> stalls,
                 Keyboard& keyboard)
      : capture_(std::move(capture)), stalls_(std::move(stalls)), keyboard_(keyboard) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    while (next_stall_ < stalls_.size() && stalls_[next_stall_].at <= offset_) {
      Stall& stall = stalls_[next_stall_];
      if (wait_ != nullptr) {
        wait_->WaitBegins();
        while (stall.keys > 0) {
          const std::uint8_t byte = keyboard_.ReadKeyByte();
          const std::uint8_t scan = byte == 0 ? keyboard_.ReadKeyByte() : 0;
          // A key that gives the read up has been typed all the same.
          --stall.keys;
          wait_->KeyDuringWait(byte, scan);
        }
        wait_->WaitEnds();
      }
      ++next_stall_;
      ++waits_;
    }
    if (next_stall_ < stalls_.size()) {
      size = static_cast<std::size_t>(
          std::min<std::uint64_t>(size, stalls_[next_stall_].at - offset_));
    }
    const std::size_t got = capture_->Read(buffer, size);
    offset_ += got;
    return got;
  }
  bool ReadsInAskingThread() const override { return true; }
  void TellWaitsTo(ReadWait* wait) override { wait_ = wait; }

  /// The stalls waited through to their end.
  int waits() const { return waits_; }

 private:
  std::unique_ptr<InputFile> capture_;
  std::vector<Stall> stalls_;
  Keyboard& keyboard_;
  ReadWait* wait_ = nullptr;
  std::size_t next_stall_ = 0;
  std::uint64_t offset_ = 0;
  int waits_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_STALLED_CAPTURE_H_
