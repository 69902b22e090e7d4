// A read that waits for its source: what it tells while it waits, and how
// the user gives it up.
#ifndef TRAVIK_PLATFORM_FILES_READ_WAIT_H_
#define TRAVIK_PLATFORM_FILES_READ_WAIT_H_

#include <cstdint>

namespace travik {

/// Thrown through a read that the user gave up while its source kept it
/// waiting: nothing was read, and the source reads on from where it stood.
struct ReadGivenUp {};

/// Told by a read from a source that is no regular file (a pipe, a FIFO, a
/// terminal device), which may keep it waiting for bytes: so the program
/// can show the wait, and take the keys that come meanwhile. Every call
/// comes from the thread that reads.
class ReadWait {
 public:
  virtual ~ReadWait() = default;
  /// The read has waited a moment for bytes and waits on.
  virtual void WaitBegins() {}
  /// A key came while the read was made or waited: an ordinary key's byte
  /// (scan 0), or 0 and the scan code of an extended key. Throwing
  /// ReadGivenUp gives the read up. By default the key is dropped.
  virtual void KeyDuringWait(std::uint8_t /*byte*/, std::uint8_t /*scan*/) {}
  /// Bytes came, or the source's end, after WaitBegins: the read goes on.
  virtual void WaitEnds() {}
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_FILES_READ_WAIT_H_
