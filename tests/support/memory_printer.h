// A printer for tests, caught in a string.
#ifndef TRAVIK_TESTS_SUPPORT_MEMORY_PRINTER_H_
#define TRAVIK_TESTS_SUPPORT_MEMORY_PRINTER_H_

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace travik {

/// A printer that appends what it receives to a string the test owns, so
/// the bytes stay readable after the program has closed the channel.
class MemoryPrinter : public OutputChannel {
 public:
  explicit MemoryPrinter(std::string* sink) : sink_(sink) {}
  void Write(std::string_view bytes) override { sink_->append(bytes); }
  void Flush() override {}
  void Close() override {}

 private:
  std::string* sink_;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_MEMORY_PRINTER_H_
