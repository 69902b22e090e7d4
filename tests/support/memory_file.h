// A capture held in memory, read as a file.
#ifndef TRAVIK_TESTS_SUPPORT_MEMORY_FILE_H_
#define TRAVIK_TESTS_SUPPORT_MEMORY_FILE_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/files.h"

namespace travik {

/// An InputFile whose bytes are a string it keeps. For tests, fuzz targets
/// and benchmarks that have the capture in memory already.
class MemoryFile final : public InputFile {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_MEMORY_FILE_H_
