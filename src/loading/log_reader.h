// The mother file read line by line by the rules of a terminal capture.
#ifndef TRAVIK_LOADING_LOG_READER_H_
#define TRAVIK_LOADING_LOG_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "loading/byte_scan.h"
#include "platform/files.h"

namespace travik {

/// A line is the bytes up to the next CR or Ctrl-Z (26), at most 255 of
/// them; the rest of a longer line is skipped, up to and including its CR
/// and an LF right after it. A Ctrl-Z ends the file even when bytes follow
/// it. Reads are made in large pieces, never a byte at a time.
class LogReader {
 public:
  static constexpr std::size_t kMaxLine = 255;
  /// Bytes asked of the file per read.
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

  /// buffer_size is the size of the reads; tests make it small to reach
  /// the buffer's edges. It is at least kMaxLine + 3.
  explicit LogReader(std::unique_ptr<InputFile> file,
                     std::size_t buffer_size = kBufferSize);
  ~LogReader();
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  /// The next line, without a copy: it stays valid until the next read
  /// (end-of-file tests leave it alone). At the end of the file the line is
  /// empty and the file stays at its end. traits describe the line, and
  /// stored receives the stored form of its first kScanStored bytes when
  /// it is plain (see ScanLine). Throws FileError when the file cannot be
  /// read.
  std::string_view NextLine(LineTraits* traits, char* stored);

  /// The byte offset in the file of the line NextLine gave last.
  std::uint64_t LineOffset() const { return line_offset_; }

  /// True when no byte remains or the next byte is Ctrl-Z. May read ahead,
  /// so it too throws FileError when the file cannot be read.
  bool AtEnd() { return begin_ == end_ && !Fill(); }

 private:
  // Scans may look this far past the data.
  static constexpr std::size_t kScanSlack = kScanOverread;
  // Before a line is read this much is kept in the buffer, when the file
  // has it: the longest line, its CR and LF, and one byte more. Then what
  // follows the line is known without reading again, so the end-of-file
  // test never has to refill the buffer under the line just handed out.
  static constexpr std::size_t kLookahead = kMaxLine + 3;

  /// Moves the unread bytes to the front of the buffer and reads more
  /// behind them; false when nothing more came. A Ctrl-Z found in what was
  /// read becomes the end of the data, and the file is not read again.
  bool Fill();
  /// A line cut at kMaxLine bytes: it is copied aside, since skipping the
  /// rest of it may refill the buffer.
  std::string_view LongLine();

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;  // capacity_ bytes of data, then kScanSlack
  std::size_t capacity_;
  char long_line_[kMaxLine];
  std::uint64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  std::uint64_t line_offset_ = 0;
  std::size_t begin_ = 0;  // next unread byte in buffer_
  std::size_t end_ = 0;    // one past the last valid byte
  bool eof_ = false;       // the file has no more bytes to give
};

inline std::string_view LogReader::NextLine(LineTraits* traits, char* stored) {
  if (end_ - begin_ < kLookahead) {
    while (end_ - begin_ < kLookahead && Fill()) {
    }
  }
  line_offset_ = buffer_offset_ + begin_;
  const char* start = buffer_.data() + begin_;
  const std::size_t window = end_ - begin_ < kMaxLine ? end_ - begin_ : kMaxLine;
  const std::size_t length = ScanLine(start, window, traits, stored);
  if (length < window) {
    begin_ += length + 1;  // the line and its CR
    if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
    return {start, length};
  }
  if (length == kMaxLine) return LongLine();
  begin_ = end_;  // the last line of the file, without a CR
  return {start, length};
}

}  // namespace travik

#endif  // TRAVIK_LOADING_LOG_READER_H_
