#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/termination.h"

extern char** environ;

namespace travik {
namespace {

constexpr char kPrinterName[] = "PRN";

[[noreturn]] void Fail(const std::string& operation, const std::string& file, int error) {
  throw FileError{operation, file, std::strerror(error)};
}

// A printer that is a file: every write is appended to it at once, as the
// raw bytes the program wrote. The file is opened at the first write, so
// that opening the printer never fails by itself.
class FilePrinter : public OutputChannel {
 public:
  explicit FilePrinter(std::string path)
      : path_(std::move(path)), name_(std::string(kPrinterName) + " (" + path_ + ")") {}
  ~FilePrinter() override { Close(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (fd_ < 0) {
      fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (fd_ < 0) Fail("open", name_, errno);
    }
    while (!bytes.empty()) {
      const ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("write", name_, errno);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void Flush() override {}
  void Close() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  std::string name_;
  int fd_ = -1;
};

// The glyph text the spooler prints for CP437 bytes: every byte as its
// glyph in UTF-8, except CR, LF and form feed, which keep their meaning on
// paper.
std::string SpoolerText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char byte : cp437) {
    if (byte == '\r' || byte == '\n' || byte == '\f') {
      out.push_back(byte);
    } else {
      AppendUtf8(kCp437Glyphs[static_cast<unsigned char>(byte)], &out);
    }
  }
  return out;
}

// A printer that hands its output to the system print spooler: lp is
// started at the first write and reads the text from a socket. A socket
// rather than a pipe, so that a spooler that has gone away makes the write
// fail with an error instead of killing the program with SIGPIPE.
class SpoolerPrinter : public OutputChannel {
 public:
  ~SpoolerPrinter() override { Close(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (socket_ < 0) Start();
    const std::string text = SpoolerText(bytes);
    std::string_view rest = text;
    while (!rest.empty()) {
      const ssize_t n = send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("write", kPrinterName, errno);
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void Flush() override {}
  void Close() override {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    if (child_ > 0) {
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    child_ = -1;
  }

 private:
  // Runs lp with the socket's other end as its standard input and its
  // messages ("request id is ...") sent to /dev/null, away from the screen.
  // No shell is involved: the command line is fixed.
  void Start() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      Fail("start lp for", kPrinterName, errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The spooler starts with no signal blocked or ignored, whatever the
    // terminal front end has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char lp[] = "lp";
    char* argv[] = {lp, nullptr};
    const int error = posix_spawnp(&child_, lp, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (error != 0) {
      close(ends[0]);
      child_ = -1;
      Fail("start lp for", kPrinterName, error);
    }
    // lp reads only: the socket's other direction is of no use.
    shutdown(ends[0], SHUT_RD);
    socket_ = ends[0];
  }

  int socket_ = -1;
  pid_t child_ = -1;
};

}  // namespace

std::unique_ptr<OutputChannel> OpenPrinter(const std::string& printer_path) {
  if (!printer_path.empty()) return std::make_unique<FilePrinter>(printer_path);
  return std::make_unique<SpoolerPrinter>();
}

}  // namespace travik
