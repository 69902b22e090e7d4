#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/cp437.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_palette.h"
#include "platform/terminal_signals.h"
#include "platform/termination.h"

namespace travik {
namespace {

// Work in progress is shown at most this often while the program does not
// wait for a key.
constexpr long kFlushIntervalNs = 33'000'000;
// Wake-ups with input announced but none to be had, in a row, after which
// the terminal counts as gone.
constexpr int kEmptyWakesForHangUp = 3;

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

}  // namespace

class Terminal::Impl {
 public:
  Impl(TextScreen& screen, SCREEN* curses, bool allow_colour)
      : screen_(screen), curses_(curses), palette_(SetUpPalette(allow_colour)) {
    screen_.MarkAllChanged();
    CheckSize();
  }

  std::uint8_t video_mode() const { return palette_.monochrome() ? 7 : 3; }

  void Flush() {
    if (closed_) return;
    if (screen_.TakeBells() > 0) beep();
    last_flush_ns_ = NowNs();
    if (too_small_) return;
    const std::uint32_t changed = screen_.changed_rows();
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      if ((changed & (1u << (row - 1))) != 0) DrawRow(row);
    }
    screen_.ForgetChanges();
    const int row = std::clamp(screen_.cursor_row(), 1, TextScreen::kRows);
    const int column = std::clamp(screen_.cursor_column(), 1, TextScreen::kColumns);
    move(row - 1, column - 1);
    refresh();
  }

  void Close(bool keep_screen) {
    if (closed_) return;
    closed_ = true;
    screen_.set_observer(nullptr);
    endwin();
    delscreen(curses_);
    ReleaseTerminationSignals();
    if (keep_screen) WriteScreenText();
  }

  bool KeyWaiting() {
    ThrowIfTerminated();
    if (!keys_.empty()) return true;
    Flush();
    Wait(0);
    ThrowIfTerminated();
    return !keys_.empty();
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
      Wait(-1);
    }
  }

  void ScreenChanged() {
    if (closed_) return;
    ThrowIfTerminated();
    if (NowNs() - last_flush_ns_ >= kFlushIntervalNs) Flush();
  }

 private:
  static Palette SetUpPalette(bool allow_colour) {
    if (!allow_colour || !has_colors()) return Palette::Monochrome();
    start_color();
    const Palette palette = Palette::ForTerminal(COLORS, COLOR_PAIRS);
    if (palette.monochrome()) return palette;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int pair = 1; pair < palette.pair_count(); ++pair) {
      const Palette::Colours colours = palette.ColoursOfPair(pair);
      init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                static_cast<short>(colours.background));
    }
    return palette;
  }

  void ThrowIfTerminated() const {
    if (const int signal = CaughtTerminationSignal()) throw TerminationRequest{signal};
  }

  void DrawRow(int row) {
    std::array<cchar_t, TextScreen::kColumns> cells;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const TextScreen::Cell& cell = screen_.At(row, column);
      const Palette::Look look = palette_.LookOf(cell.colour);
      const attr_t attributes = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
      const wchar_t glyph[2] = {static_cast<wchar_t>(kCp437Glyphs[cell.character]), L'\0'};
      setcchar(&cells[column - 1], glyph, attributes, static_cast<short>(look.pair), nullptr);
    }
    mvadd_wchnstr(row - 1, 0, cells.data(), TextScreen::kColumns);
  }

  // Takes the terminal's size after a start or a resize: a terminal too
  // small for the screen gets the notice, one large enough the whole
  // screen again.
  void CheckSize() {
    int rows, columns;
    getmaxyx(stdscr, rows, columns);
    too_small_ = rows < TextScreen::kRows || columns < TextScreen::kColumns;
    erase();
    clearok(stdscr, TRUE);
    if (too_small_) {
      mvaddstr(0, 0, kTooSmallNotice);
      refresh();
    } else {
      screen_.MarkAllChanged();
      Flush();
    }
  }

  // Waits for input up to timeout_ms (-1: as long as it takes) and queues
  // the keys that came.
  void Wait(int timeout_ms) {
    switch (WaitForInput(STDIN_FILENO, timeout_ms)) {
      case InputWait::kHangUp:
        throw TerminationRequest{SIGHUP};
      case InputWait::kTimeout:
        return;
      case InputWait::kInterrupted:
        Drain();
        return;
      case InputWait::kInput:
        // Input announced but none to be had, again and again, is a
        // terminal that has gone away.
        if (Drain()) {
          empty_wakes_ = 0;
        } else if (++empty_wakes_ >= kEmptyWakesForHangUp) {
          throw TerminationRequest{SIGHUP};
        }
        return;
    }
  }

  // Reads every key curses has; true when there was anything at all.
  bool Drain() {
    bool any = false;
    for (;;) {
      wint_t key;
      const int status = get_wch(&key);
      if (status == ERR) return any;
      any = true;
      if (status == KEY_CODE_YES && key == KEY_RESIZE) {
        CheckSize();
        continue;
      }
      // Keys typed while the screen cannot be seen are not acted on.
      if (too_small_) continue;
      for (char byte : PcKeyBytes(status == KEY_CODE_YES, key)) {
        keys_.push_back(static_cast<std::uint8_t>(byte));
      }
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
  Palette palette_;
  std::deque<std::uint8_t> keys_;
  bool too_small_ = false;
  bool closed_ = false;
  int empty_wakes_ = 0;
  long long last_flush_ns_ = 0;
};

std::unique_ptr<Terminal> Terminal::Open(TextScreen& screen, bool allow_colour,
                                         std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "travik: standard input and output must be a terminal";
    return nullptr;
  }
  UseUtf8Locale();
  // Before curses starts, so that it leaves these signals to us.
  CatchTerminationSignals();
  SCREEN* curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    ReleaseTerminationSignals();
    const char* type = std::getenv("TERM");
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
  std::unique_ptr<Terminal> terminal(
      new Terminal(std::make_unique<Impl>(screen, curses, allow_colour)));
  screen.set_observer(terminal.get());
  return terminal;
}

Terminal::Terminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Terminal::~Terminal() { impl_->Close(false); }
std::uint8_t Terminal::video_mode() const { return impl_->video_mode(); }
void Terminal::Flush() { impl_->Flush(); }
void Terminal::Close(bool keep_screen) { impl_->Close(keep_screen); }
bool Terminal::KeyWaiting() { return impl_->KeyWaiting(); }
std::uint8_t Terminal::ReadKeyByte() { return impl_->ReadKeyByte(); }
void Terminal::ScreenChanged() { impl_->ScreenChanged(); }

}  // namespace travik
