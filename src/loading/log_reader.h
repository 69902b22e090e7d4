// The mother file read line by line by the rules of a terminal capture.
#ifndef TRAVIK_LOADING_LOG_READER_H_
#define TRAVIK_LOADING_LOG_READER_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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
  /// the buffer's edges. It is at least kMaxLine + 2.
  explicit LogReader(std::unique_ptr<InputFile> file,
                     std::size_t buffer_size = kBufferSize);
  ~LogReader();
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  /// Reads the next line into *line (replacing its content). At the end of
  /// the file the line is empty and the file stays at its end. Throws
  /// FileError when the file cannot be read.
  void ReadLine(std::string* line);

  /// True when no byte remains or the next byte is Ctrl-Z. May read ahead,
  /// so it too throws FileError when the file cannot be read.
  bool AtEnd() {
    return begin_ == end_ && !Fill();
  }

 private:
  /// Moves the unread bytes to the front of the buffer and reads more
  /// behind them; false when nothing more came. A Ctrl-Z found in what was
  /// read becomes the end of the data, and the file is not read again.
  bool Fill();
  /// Skips bytes up to and including the next CR, then an LF right after it.
  void SkipRestOfLine();
  void SkipLineFeed();

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // next unread byte in buffer_
  std::size_t end_ = 0;    // one past the last valid byte
  bool eof_ = false;       // the file has no more bytes to give
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LOG_READER_H_
