#include "platform/terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <ncursesw/term.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <utility>

#include "platform/text/cp437.h"
#include "platform/terminal/key_sequences.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_palette.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/process/termination.h"

namespace travik {
namespace {

// Work in progress is shown at most this often while the program does not
// wait for a key.
constexpr long kFlushIntervalNs = 33'000'000;
// Wake-ups with input announced but none to be had, in a row, after which
// the terminal counts as gone.
constexpr int kEmptyWakesForHangUp = 3;
// A read of the capture that has waited this long is reported as waiting,
// so that the short waits of a capture that keeps coming do not make the
// screen flicker.
constexpr int kWaitReportedAfterMs = 200;

// The front end's own text, written straight to the terminal, hence UTF-8.
constexpr char kTooSmallNotice[] = "Terminalen är för liten: minst 80 × 25 tecken behövs.";

long long NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The glyphs are written as UTF-8, so the character type must be UTF-8;
// when the user's locale has another, C.UTF-8 is tried.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

TerminalControls ControlsFromTerminfo() {
  TerminalControls c;
  c.clear = Capability("clear");
  c.cup = Capability("cup");
  c.home = Capability("home");
  c.hpa = Capability("hpa");
  c.cr = Capability("cr");
  c.cud1 = Capability("cud1");
  c.cub1 = Capability("cub1");
  c.cuf1 = Capability("cuf1");
  c.cuf = Capability("cuf");
  c.csr = Capability("csr");
  c.ind = Capability("ind");
  c.indn = Capability("indn");
  c.ri = Capability("ri");
  c.rin = Capability("rin");
  c.el = Capability("el");
  c.sgr0 = Capability("sgr0");
  c.bold = Capability("bold");
  c.rev = Capability("rev");
  c.setaf = Capability("setaf");
  c.setab = Capability("setab");
  c.bel = Capability("bel");
  c.flash = Capability("flash");
  c.smam = Capability("smam");
  c.rmam = Capability("rmam");
  c.bce = Flag("bce");
  c.am = Flag("am");
  c.xenl = Flag("xenl");
  return c;
}

// The richest palette the terminal can show: colours need the ANSI colour
// controls, and enough colours and pairs.
Palette PaletteFor(bool allow_colour, const TerminalControls& controls) {
  if (!allow_colour || controls.setaf.empty() || controls.setab.empty() || controls.sgr0.empty()) {
    return Palette::Monochrome();
  }
  return Palette::ForTerminal(tigetnum("colors"), tigetnum("pairs"));
}

// Why the terminal type in TERM cannot show the screen, or "" when it can.
std::string ProblemWithTerminalType() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    if (status == 1) return "it is a printing terminal";
    if (status == -1) return "the terminal database cannot be found";
    return "it is not in the terminal database";
  }
  std::string problem;
  if (Capability("cup").empty()) {
    problem = "it cannot move the cursor to a row and column";
  } else if (Capability("clear").empty()) {
    problem = "it cannot clear the screen";
  }
  del_curterm(cur_term);
  return problem;
}

struct TerminalSize {
  int rows, cols;
};

// The stream curses reads the keys from: standard input, or the process's
// terminal when standard input holds the capture. Null, with the reason in
// *error, when there is no terminal to read keys from or to draw on.
std::FILE* OpenKeyInput(Terminal::KeySource source, std::string* error) {
  if (source == Terminal::KeySource::kStandardInput) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return stdin;
    *error = "travik: standard input and output must be a terminal";
    return nullptr;
  }
  // Standard input is the capture: typed into the terminal while the
  // screen takes the keys from there too, it would come to nothing.
  if (fcntl(STDIN_FILENO, F_GETFD) < 0 || isatty(STDIN_FILENO)) {
    *error = "travik: '-' reads the capture from standard input, which must be a pipe or a file";
    return nullptr;
  }
  const int fd = isatty(STDOUT_FILENO) ? open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY) : -1;
  std::FILE* keys = fd >= 0 && isatty(fd) ? fdopen(fd, "r") : nullptr;
  if (keys == nullptr) {
    if (fd >= 0) close(fd);
    *error =
        "travik: with the capture on standard input, keys are read from /dev/tty: it and "
        "standard output must be a terminal";
  }
  return keys;
}

void CloseKeyInput(std::FILE* keys) {
  if (keys != nullptr && keys != stdin) std::fclose(keys);
}

TerminalSize SizeOfTerminal() {
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {LINES, COLS};
}

}  // namespace

class Terminal::Impl {
 public:
  Impl(TextScreen& screen, SCREEN* curses, std::FILE* keys, bool allow_colour)
      : screen_(screen),
        curses_(curses),
        keys_file_(keys),
        controls_(ControlsFromTerminfo()),
        palette_(PaletteFor(allow_colour, controls_)),
        renderer_(controls_, palette_) {
    CheckSize();
  }

  std::uint8_t video_mode() const { return palette_.monochrome() ? 7 : 3; }

  void Flush() {
    if (closed_) return;
    TakeScreenSignals();
    last_flush_ns_ = NowNs();
    std::string out;
    if (screen_.TakeBells() > 0) renderer_.Bell(&out);
    if (!too_small_) {
      renderer_.Render(screen_, &out);
      screen_.ForgetChanges();
    }
    WriteAll(STDOUT_FILENO, out);
  }

  void Close(bool keep_screen) {
    if (closed_) return;
    closed_ = true;
    screen_.set_observer(nullptr);
    std::string out;
    renderer_.Restore(&out);
    WriteAll(STDOUT_FILENO, out);
    endwin();
    delscreen(curses_);
    CloseKeyInput(keys_file_);
    ReleaseTerminationSignals();
    if (keep_screen) WriteScreenText();
  }

  std::uint8_t ReadKeyByte() {
    for (;;) {
      ThrowIfTerminated();
      if (!keys_.empty()) {
        const std::uint8_t byte = keys_.front();
        keys_.pop_front();
        return byte;
      }
      Flush();
      Wait();
      // The work a key starts shows when it is done, or after the flush
      // interval: what it changes first (PgDn clears the text area, then
      // draws the page) is not sent as a frame of its own.
      last_flush_ns_ = NowNs();
    }
  }

  // Returns when fd has bytes to read, or its end or a fault to report.
  // A wait shows the screen first, and a source that always has bytes
  // (a device, a fast pipe) gets it shown at the flush interval, as any
  // change of the screen; a termination signal during it throws
  // TerminationRequest, and a new size is taken as at a key wait. With a
  // ReadWait to tell, the keys typed meanwhile (and those queued before)
  // are handed to it, so that none of them acts later, and it hears of a
  // wait that lasts and of its end; without one, the keys stay queued.
  void WaitToRead(int fd, ReadWait* wait) {
    bool reported = false;
    for (;;) {
      ThrowIfTerminated();
      if (closed_) return;
      if (wait != nullptr) {
        Drain();
        HandOnKeys(*wait);
      }
      pollfd entries[2] = {{fd, POLLIN, 0}, {fileno(keys_file_), POLLIN, 0}};
      const int ready = poll(entries, 1, 0);
      if (ready < 0 && errno == EINTR) continue;
      if (ready != 0) FlushIfDue();
      InputWait result = InputWait::kInput;
      if (ready == 0) {
        Flush();
        const int timeout = wait == nullptr || reported ? -1 : kWaitReportedAfterMs;
        result = WaitForAnyInput(entries, wait == nullptr ? 1 : 2, timeout);
        TakeScreenSignals();
      }
      // The capture has something, or a fault that its read will report.
      if (ready != 0 || result == InputWait::kHangUp || entries[0].revents != 0) {
        if (reported) wait->WaitEnds();
        return;
      }
      if (result == InputWait::kTimedOut) {
        reported = true;
        wait->WaitBegins();
      } else if (result == InputWait::kInput) {
        TakeKeysOrHangUp(entries[1].revents);
      }
    }
  }

  void ScreenChanged() {
    if (closed_) return;
    ThrowIfTerminated();
    FlushIfDue();
  }

 private:
  // Shows the screen when the flush interval has passed since it was last
  // shown, so that work that goes on shows as it goes, a frame at a time.
  void FlushIfDue() {
    if (NowNs() - last_flush_ns_ >= kFlushIntervalNs) Flush();
  }

  void ThrowIfTerminated() const {
    if (const int signal = CaughtTerminationSignal()) throw TerminationRequest{signal};
  }

  // Acts on the signals about the terminal that came since the last look:
  // a stop asked for, a new size, or going on after a stop, when the
  // shell may have set the terminal's modes back to its own (a stop by
  // SIGSTOP, which the program cannot see coming).
  void TakeScreenSignals() {
    if (closed_) return;
    if (TakeStopRequest()) Suspend();
    if (!TakeRedrawRequest()) return;
    if (TakeContinued()) reset_prog_mode();
    CheckSize();
  }

  // Gives the terminal back as at the end of a run, stops, and when the
  // program goes on takes it again as at its start, with the whole screen.
  void Suspend() {
    std::string out;
    renderer_.Restore(&out);
    WriteAll(STDOUT_FILENO, out);
    endwin();
    StopAsAsked();
    refresh();
    TakeContinued();
    TakeRedrawRequest();
    CheckSize();
  }

  // Takes the terminal's size after a start, a resize or a stop: a
  // terminal too small for the screen gets the notice, one large enough
  // the whole screen again.
  void CheckSize() {
    const TerminalSize size = SizeOfTerminal();
    too_small_ = size.rows < TextScreen::kRows || size.cols < TextScreen::kColumns;
    renderer_.Invalidate(size.rows, size.cols);
    if (too_small_) {
      std::string out;
      renderer_.RenderNotice(kTooSmallNotice, &out);
      WriteAll(STDOUT_FILENO, out);
    } else {
      Flush();
    }
  }

  // Waits for input, as long as it takes, and queues the keys that came.
  void Wait() {
    const InputWait result = WaitForInput(fileno(keys_file_));
    TakeScreenSignals();
    switch (result) {
      case InputWait::kHangUp:
        throw TerminationRequest{SIGHUP};
      case InputWait::kInterrupted:
      case InputWait::kTimedOut:
        Drain();
        return;
      case InputWait::kInput:
        TakeKeysOrHangUp(POLLIN);
        return;
    }
  }

  // Queues the keys that a wait found announced (poll's revents for the
  // keys' descriptor). A terminal that has hung up, or announces input
  // again and again with none to be had, has gone away.
  void TakeKeysOrHangUp(short revents) {
    if (Drain()) {
      empty_wakes_ = 0;
    } else if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
               ++empty_wakes_ >= kEmptyWakesForHangUp) {
      throw TerminationRequest{SIGHUP};
    }
  }

  // Hands the queued keys to wait, one key at a time; each leaves the
  // queue first, so that one that gives the read up is gone too.
  void HandOnKeys(ReadWait& wait) {
    while (!keys_.empty()) {
      const std::uint8_t byte = keys_.front();
      keys_.pop_front();
      std::uint8_t scan = 0;
      if (byte == 0 && !keys_.empty()) {
        scan = keys_.front();
        keys_.pop_front();
      }
      wait.KeyDuringWait(byte, scan);
    }
  }

  // Reads every key curses has; true when there was anything at all.
  bool Drain() {
    bool any = false;
    std::string pc_bytes;
    for (;;) {
      wint_t key;
      const int status = get_wch(&key);
      if (status == ERR) {
        sequences_.EndOfInput(&pc_bytes);
        keys_.insert(keys_.end(), pc_bytes.begin(), pc_bytes.end());
        return any;
      }
      any = true;
      if (status == KEY_CODE_YES && key == KEY_RESIZE) {
        CheckSize();
        continue;
      }
      // Keys typed while the screen cannot be seen are not acted on.
      if (too_small_) continue;
      const bool is_key_code = status == KEY_CODE_YES;
      sequences_.Take(is_key_code, key, is_key_code ? keyname(static_cast<int>(key)) : nullptr,
                      &pc_bytes);
    }
  }

  // The screen's rows down to its last non-blank one, as glyph text on the
  // normal screen.
  void WriteScreenText() const {
    std::string rows[TextScreen::kRows];
    int last = 0;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      std::string text = screen_.RowCharacters(row);
      text.erase(text.find_last_not_of(std::string_view(" \0", 2)) + 1);
      if (!text.empty()) last = row;
      rows[row - 1] = Cp437ToUtf8(text);
    }
    std::string out;
    for (int row = 1; row <= last; ++row) out += rows[row - 1] + "\n";
    WriteAll(STDOUT_FILENO, out);
  }

  TextScreen& screen_;
  SCREEN* curses_;
  // What curses reads the keys from; the terminal's own when it is not
  // standard input, and closed with the terminal.
  std::FILE* keys_file_;
  TerminalControls controls_;
  Palette palette_;
  TerminalRenderer renderer_;
  std::deque<std::uint8_t> keys_;
  // Key sequences curses hands over a byte at a time, put together.
  KeySequenceReader sequences_;
  bool too_small_ = false;
  bool closed_ = false;
  int empty_wakes_ = 0;
  long long last_flush_ns_ = 0;
};

std::unique_ptr<Terminal> Terminal::Open(TextScreen& screen, bool allow_colour, KeySource keys,
                                         std::string* error) {
  std::FILE* key_input = OpenKeyInput(keys, error);
  if (key_input == nullptr) return nullptr;
  const char* type = std::getenv("TERM");
  const std::string problem = ProblemWithTerminalType();
  if (!problem.empty()) {
    CloseKeyInput(key_input);
    *error = std::string("travik: cannot use the terminal type \"") + (type ? type : "") +
             "\": " + problem;
    return nullptr;
  }
  UseUtf8Locale();
  // Before curses starts, so that it leaves these signals to us.
  CatchTerminationSignals();
  SCREEN* curses = newterm(nullptr, stdout, key_input);
  if (curses == nullptr) {
    ReleaseTerminationSignals();
    CloseKeyInput(key_input);
    *error = std::string("travik: cannot use the terminal type \"") + (type ? type : "") + "\"";
    return nullptr;
  }
  // Raw: Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q are keys, not signals or flow
  // control. A short escape delay lets Esc alone count at once.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(25);
  TeachCommonKeySequences();
  // Curses takes over the screen here, once; from then on only the
  // renderer writes to it, and curses reads the keys.
  refresh();
  std::unique_ptr<Terminal> terminal(
      new Terminal(std::make_unique<Impl>(screen, curses, key_input, allow_colour)));
  screen.set_observer(terminal.get());
  return terminal;
}

Terminal::Terminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Terminal::~Terminal() { impl_->Close(false); }
std::uint8_t Terminal::video_mode() const { return impl_->video_mode(); }
void Terminal::Close(bool keep_screen) { impl_->Close(keep_screen); }
std::unique_ptr<InputFile> Terminal::WatchCapture(std::unique_ptr<InputFile> capture) {
  // A regular file never keeps the program waiting: read as any capture.
  const int fd = capture->PollDescriptor();
  if (fd < 0) return capture;

  class WaitingInput final : public InputFile {
   public:
    WaitingInput(Impl& terminal, std::unique_ptr<InputFile> file, int fd)
        : terminal_(terminal), file_(std::move(file)), fd_(fd) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      terminal_.WaitToRead(fd_, wait_);
      return file_->Read(buffer, size);
    }
    bool ReadsInAskingThread() const override { return true; }
    void TellWaitsTo(ReadWait* wait) override { wait_ = wait; }

   private:
    Impl& terminal_;
    std::unique_ptr<InputFile> file_;
    int fd_;
    ReadWait* wait_ = nullptr;
  };
  return std::make_unique<WaitingInput>(*impl_, std::move(capture), fd);
}

std::uint8_t Terminal::ReadKeyByte() { return impl_->ReadKeyByte(); }
void Terminal::ScreenChanged() { impl_->ScreenChanged(); }
void Terminal::ShowNow() { impl_->Flush(); }

}  // namespace travik
