// The terminal front end: shows the text screen in a real terminal through
// ncursesw and turns the terminal's keys into PC key bytes.
#ifndef TRAVIK_PLATFORM_TERMINAL_TERMINAL_H_
#define TRAVIK_PLATFORM_TERMINAL_TERMINAL_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/text_screen.h"

namespace travik {

/// Shows screen at the terminal's top-left, every byte as its CP437 glyph
/// and every colour byte in the PC's 16-colour palette (monochrome when the
/// terminal has no colours or allow_colour is false). Draws only what
/// changed; flushes when a key is awaited, and at most about 30 times a
/// second while the program works. Reading a key blocks without using CPU.
/// SIGTERM and SIGHUP make the key read throw TerminationRequest. The
/// terminal is restored by Close or the destructor, whichever comes first.
class Terminal : public Keyboard, public ScreenObserver {
 public:
  /// Where the keys come from.
  enum class KeySource {
    // Standard input, which must be the terminal.
    kStandardInput,
    // The process's terminal, /dev/tty, while standard input holds the
    // capture (a pipe or a file).
    kTerminalDevice,
  };

  /// Takes over the terminal on standard output, with keys from the
  /// source given. Returns null, with a one-line reason in *error, when
  /// standard output or the key source is no terminal; with keys from
  /// /dev/tty, also when standard input is a terminal (or closed) rather
  /// than something to read.
  static std::unique_ptr<Terminal> Open(TextScreen& screen, bool allow_colour, KeySource keys,
                                        std::string* error);
  ~Terminal() override;

  /// 7 when the screen is shown in monochrome, else 3.
  std::uint8_t video_mode() const;

  /// Restores the terminal. With keep_screen, the rows of the last screen
  /// (up to its last non-blank row) are then written to the normal screen,
  /// so that what the run ended with stays readable.
  void Close(bool keep_screen);

  /// The capture on standard input, as InputFile::StandardInput reads it.
  /// When it is no regular file (a pipe, say) a read that would wait
  /// first shows the screen as it stands, so that the load's progress can
  /// be seen, and SIGTERM or SIGHUP during the wait throw
  /// TerminationRequest; such a source is read by the program's own
  /// thread. The terminal must outlive it.
  std::unique_ptr<InputFile> OpenStandardInput();

  std::uint8_t ReadKeyByte() override;
  void ScreenChanged() override;

 private:
  class Impl;
  explicit Terminal(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_H_
