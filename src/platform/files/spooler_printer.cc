#include "platform/files/spooler_printer.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/cp437.h"
#include "platform/process/termination.h"
#include "platform/process/termination_signal.h"

extern char** environ;

namespace travik {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kPrinterName[] = "PRN";
// The report quotes at most this much of what lp said.
constexpr std::size_t kMessageBytes = 1000;
// While waiting for lp the program looks again after a pause that starts
// short, so that a spooler that reads at once costs next to nothing, and
// grows to this.
constexpr milliseconds kLongestPause{50};

[[noreturn]] void Fail(const std::string& operation, int error) {
  throw FileError{operation, kPrinterName, std::strerror(error)};
}

[[noreturn]] void FailWith(const std::string& reason) {
  throw FileError{"print on", kPrinterName, reason};
}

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

// What lp wrote, made one line for the report on stderr: control bytes
// (its line ends among them) become spaces, and runs of spaces one.
std::string OneLine(std::string_view text) {
  std::string out;
  for (char byte : text) {
    const bool control = static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
    const char shown = control ? ' ' : byte;
    if (shown == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(shown);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Seconds(milliseconds span) {
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " seconds";
  return std::to_string(span.count()) + " ms";
}

// A pause that doubles from 1 ms up to kLongestPause.
class Backoff {
 public:
  int Next() {
    const int now = pause_ms_;
    pause_ms_ = std::min<int>(pause_ms_ * 2, static_cast<int>(kLongestPause.count()));
    return now;
  }
  void Sleep() { poll(nullptr, 0, Next()); }

 private:
  int pause_ms_ = 1;
};

// Hands text to lp through a socket: lp reads its standard input from the
// other end. A socket rather than a pipe, so that a spooler that has gone
// away makes a write fail instead of raising SIGPIPE, and so that the
// program can see how much lp has not read yet.
class SpoolerPrinter final : public OutputChannel {
 public:
  explicit SpoolerPrinter(milliseconds patience) : patience_(patience) {}
  ~SpoolerPrinter() override {
    try {
      Close();
    } catch (const FileError&) {
      // Whoever needs to know closes the channel first.
    }
  }
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!started_) Start();
    if (socket_ < 0) Fail("write", EBADF);
    const std::string text = SpoolerText(bytes);
    std::string_view rest = text;
    Clock::time_point deadline = Clock::now() + patience_;
    Backoff backoff;
    while (!rest.empty()) {
      const ssize_t n = send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n >= 0) {
        rest.remove_prefix(static_cast<std::size_t>(n));
        deadline = Clock::now() + patience_;
        backoff = Backoff();
        continue;
      }
      if (errno == EINTR) continue;
      // lp has closed its end: it has ended or is about to.
      if (errno == EPIPE || errno == ECONNRESET) FailRefused();
      if (errno != EAGAIN && errno != EWOULDBLOCK) Fail("write", errno);
      // The socket is full: lp has yet to read what came before.
      if (Ended()) FailRefused();
      if (Clock::now() >= deadline) FailStuck();
      // A signal that asks the run to end ends this wait too.
      ThrowIfTerminationSignalled();
      pollfd entry = {socket_, POLLOUT, 0};
      poll(&entry, 1, backoff.Next());
    }
  }

  // lp reads until the end of its input, which comes only with Close; so
  // a lp that has stopped reading or ended before then has given up the
  // job, whatever its exit status says.
  void Flush() override {
    if (socket_ < 0) return;
    Clock::time_point deadline = Clock::now() + patience_;
    Backoff backoff;
    int last_unread = -1;
    for (;;) {
      int unread = 0;
      if (ioctl(socket_, SIOCOUTQ, &unread) != 0) Fail("write", errno);
      // Looked at after the count: the text of a lp that ended is thrown
      // away, which also brings the count to 0.
      if (PeerGone() || Ended()) FailRefused();
      if (unread == 0) return;
      if (unread != last_unread) {
        last_unread = unread;
        deadline = Clock::now() + patience_;
      } else if (Clock::now() >= deadline) {
        FailStuck();
      }
      ThrowIfTerminationSignalled();
      backoff.Sleep();
    }
  }

  // Closing the socket ends lp's input; lp then hands the job on and ends.
  void Close() override {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    std::optional<FileError> failure;
    if (child_ >= 0) {
      // A lp that took nothing in time holds a job that cannot be
      // finished.
      if (stuck_) kill(child_, SIGTERM);
      // A run that a signal ends does not wait for lp, which finishes the
      // job with what it got on its own, unheard; a lp that has ended is
      // heard.
      if (CaughtTerminationSignal() == 0 || Ended()) {
        if (!AwaitEnd(Clock::now() + patience_)) {
          // Left to finish its job on its own.
          failure =
              FileError{"close", kPrinterName, "lp has not finished after " + Seconds(patience_)};
        } else if (!(WIFEXITED(status_) && WEXITSTATUS(status_) == 0)) {
          failure = FileError{"print on", kPrinterName, Outcome(false)};
        }
      }
      child_ = -1;
    }
    if (messages_ >= 0) close(messages_);
    messages_ = -1;
    // A failure reported once is not reported again.
    if (failure && !reported_) throw *failure;
  }

 private:
  // Runs lp with the socket's other end as its standard input, its
  // standard output ("request id is ...") sent to /dev/null, away from the
  // screen, and its standard error kept for the report. No shell is
  // involved: the command line is fixed.
  void Start() {
    started_ = true;
    messages_ = memfd_create("lp-messages", MFD_CLOEXEC);
    if (messages_ < 0) Fail("start lp for", errno);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      Fail("start lp for", errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, messages_, STDERR_FILENO);
    // The spooler starts with no signal blocked or ignored, whatever the
    // terminal front end has set for itself (SIGPIPE is ignored there).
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
      Fail("start lp for", error);
    }
    // lp reads only: the socket's other direction is of no use.
    shutdown(ends[0], SHUT_RD);
    socket_ = ends[0];
  }

  // True once lp has ended; its status is then in status_.
  bool Ended() {
    if (ended_) return true;
    if (child_ < 0) return false;
    pid_t reaped;
    do {
      reaped = waitpid(child_, &status_, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == child_) ended_ = true;
    return ended_;
  }

  bool AwaitEnd(Clock::time_point deadline) {
    Backoff backoff;
    while (!Ended()) {
      if (Clock::now() >= deadline) return false;
      backoff.Sleep();
    }
    return true;
  }

  // True when lp has closed its end of the socket.
  bool PeerGone() const {
    pollfd entry = {socket_, POLLOUT, 0};
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR)) != 0;
  }

  // lp's own words and how it ended, for a job it refused or failed;
  // early when it ended before it had read all the text.
  std::string Outcome(bool early) const {
    char said[kMessageBytes];
    const ssize_t got = messages_ < 0 ? -1 : pread(messages_, said, sizeof said, 0);
    const std::string words =
        OneLine(std::string_view(said, got > 0 ? static_cast<std::size_t>(got) : 0));
    std::string how;
    if (WIFEXITED(status_)) {
      how = "lp ended with exit status " + std::to_string(WEXITSTATUS(status_));
      // A success that came too soon is no success.
      if (early && WEXITSTATUS(status_) == 0) how += " before it had read all the text";
    } else if (WIFSIGNALED(status_)) {
      how = "lp was ended by signal " + std::to_string(WTERMSIG(status_));
    } else {
      how = "lp ended";
    }
    return words.empty() ? how : words + " (" + how + ")";
  }

  [[noreturn]] void FailRefused() {
    if (!AwaitEnd(Clock::now() + patience_)) {
      stuck_ = true;
      reported_ = true;
      FailWith("lp stopped reading and has not ended after " + Seconds(patience_));
    }
    reported_ = true;
    FailWith(Outcome(true));
  }

  [[noreturn]] void FailStuck() {
    stuck_ = true;
    reported_ = true;
    FailWith("lp has taken no text for " + Seconds(patience_));
  }

  const milliseconds patience_;
  bool started_ = false;
  int socket_ = -1;
  int messages_ = -1;  // lp's standard error, a file in memory
  pid_t child_ = -1;
  bool ended_ = false;
  int status_ = 0;
  bool stuck_ = false;
  bool reported_ = false;  // a failure of lp was thrown already
};

}  // namespace

std::unique_ptr<OutputChannel> OpenSpooler(milliseconds patience) {
  return std::make_unique<SpoolerPrinter>(patience);
}

}  // namespace travik
