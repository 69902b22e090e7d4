#include "loading/log_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace travik {

namespace {
constexpr char kEndOfFile = 26;  // Ctrl-Z
}  // namespace

LogReader::LogReader(std::unique_ptr<InputFile> file, std::size_t buffer_size)
    : file_(std::move(file)), capacity_(std::max(buffer_size, kLookahead)) {
  buffer_.resize(capacity_ + kScanSlack);
}

LogReader::~LogReader() = default;

bool LogReader::Fill() {
  if (eof_) return false;
  char* data = buffer_.data();
  const std::size_t left = end_ - begin_;
  if (begin_ > 0) {
    buffer_offset_ += begin_;
    std::memmove(data, data + begin_, left);
    begin_ = 0;
    end_ = left;
  }
  std::size_t got = file_->Read(data + end_, capacity_ - end_);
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

std::string_view LogReader::LongLine() {
  std::memcpy(long_line_, buffer_.data() + begin_, kMaxLine);
  begin_ += kMaxLine;
  // Skip up to and including the next CR, and an LF right after it.
  for (;;) {
    const char* start = buffer_.data() + begin_;
    if (const void* cr = std::memchr(start, '\r', end_ - begin_)) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(cr) - start) + 1;
      if (begin_ < end_ || Fill()) {
        if (buffer_[begin_] == '\n') ++begin_;
      }
      break;
    }
    begin_ = end_;
    if (!Fill()) break;
  }
  return {long_line_, kMaxLine};
}

}  // namespace travik
