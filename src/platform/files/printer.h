// The printer device PRN.
#ifndef TRAVIK_PLATFORM_FILES_PRINTER_H_
#define TRAVIK_PLATFORM_FILES_PRINTER_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace travik {

/// Opens PRN. Opening never fails by itself, as on DOS; a failing write,
/// flush or close is a FileError. With a non-empty printer_path the raw
/// CP437 bytes are appended to that file, each write at once; otherwise
/// the output goes to the system print spooler (see OpenSpooler).
std::unique_ptr<OutputChannel> OpenPrinter(const std::string& printer_path);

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

#endif  // TRAVIK_PLATFORM_FILES_PRINTER_H_
