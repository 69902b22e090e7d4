#include "loading/log_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace travik {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = 26;  // Ctrl-Z
}  // namespace

LogReader::LogReader(std::unique_ptr<InputFile> file, std::size_t buffer_size)
    : file_(std::move(file)), buffer_(std::max(buffer_size, kMaxLine + 2)) {}

LogReader::~LogReader() = default;

bool LogReader::Fill() {
  if (eof_) return false;
  char* data = buffer_.data();
  const std::size_t left = end_ - begin_;
  if (begin_ > 0) {
    std::memmove(data, data + begin_, left);
    begin_ = 0;
    end_ = left;
  }
  std::size_t got = file_->Read(data + end_, buffer_.size() - end_);
  if (got == 0) {
    eof_ = true;
    return false;
  }
  // Nothing after a Ctrl-Z belongs to the capture, so the data simply ends
  // there and every later test for a line's end looks for CR alone.
  if (const void* z = std::memchr(data + end_, kEndOfFile, got)) {
    got = static_cast<std::size_t>(static_cast<const char*>(z) - (data + end_));
    eof_ = true;
  }
  end_ += got;
  return got > 0;
}

void LogReader::ReadLine(std::string* line) {
  // A whole line and the CR behind it must be in the buffer to be found
  // with one scan.
  while (end_ - begin_ <= kMaxLine && Fill()) {
  }
  const char* start = buffer_.data() + begin_;
  const std::size_t window = std::min(end_ - begin_, kMaxLine);
  if (const void* cr = std::memchr(start, kCarriageReturn, window)) {
    const std::size_t length =
        static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    line->assign(start, length);
    begin_ += length + 1;
    SkipLineFeed();
    return;
  }
  line->assign(start, window);
  begin_ += window;
  if (window == kMaxLine) SkipRestOfLine();
}

void LogReader::SkipRestOfLine() {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    if (const void* cr = std::memchr(start, kCarriageReturn, end_ - begin_)) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(cr) - start) + 1;
      SkipLineFeed();
      return;
    }
    begin_ = end_;
    if (!Fill()) return;
  }
}

void LogReader::SkipLineFeed() {
  if (begin_ == end_ && !Fill()) return;
  if (buffer_[begin_] == kLineFeed) ++begin_;
}

}  // namespace travik
