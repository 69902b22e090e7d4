#include "platform/files/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/spooler_printer.h"
#include "platform/process/termination.h"
#include "platform/process/termination_signal.h"

namespace travik {
namespace {

constexpr char kPrinterName[] = "PRN";

[[noreturn]] void Fail(const std::string& operation, const std::string& file, int error) {
  throw FileError{operation, file, std::strerror(error)};
}

// A printer that is a file: every write is appended to it at once, as the
// raw bytes the program wrote. The file is opened at the first write, so
// that opening the printer never fails by itself. A pipe whose reader has
// gone fails the write with EPIPE, since the program ignores SIGPIPE; a
// named pipe that nobody reads fails the open (ENXIO) rather than keep the
// program waiting for a reader, as a print that fails is tried again by
// the next one. A reader that is slow to read keeps a write waiting as
// long as it takes, unless a signal asks the run to end: the signal cuts
// the write short and the run ends.
class FilePrinter : public OutputChannel {
 public:
  explicit FilePrinter(std::string path)
      : path_(std::move(path)), name_(std::string(kPrinterName) + " (" + path_ + ")") {}
  ~FilePrinter() override {
    if (fd_ >= 0) close(fd_);
  }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (fd_ < 0) {
      fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
      if (fd_ < 0) Fail("open", name_, errno);
      // Once open, a write waits for a slow reader as any write does.
      const int flags = fcntl(fd_, F_GETFL);
      if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        close(fd_);
        fd_ = -1;
        Fail("open", name_, error);
      }
    }
    while (!bytes.empty()) {
      ThrowIfTerminationSignalled();
      const ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("write", name_, errno);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void Flush() override {}
  void Close() override {
    if (fd_ < 0) return;
    // Linux releases the descriptor even when close fails.
    const int error = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (error != 0) Fail("close", name_, error);
  }

 private:
  std::string path_;
  std::string name_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<OutputChannel> OpenPrinter(const std::string& printer_path) {
  if (!printer_path.empty()) return std::make_unique<FilePrinter>(printer_path);
  return OpenSpooler();
}

}  // namespace travik
