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
/// SIGTERM, SIGHUP and SIGINT make the key read throw TerminationRequest. The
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

  /// The capture as the program reads it, from whichever name or "-".
  /// One that is no regular file (a pipe, a FIFO, a terminal or other
  /// device: see InputFile::PollDescriptor) is read by the program's own
  /// thread, through one wait over the capture, the keys and the signals:
  /// a read that must wait shows the screen as it stands, so that the
  /// load's progress can be seen; SIGTERM, SIGHUP or SIGINT during it throw
  /// TerminationRequest; the keys typed while the capture is read are
  /// handed to the ReadWait it was told (InputFile::TellWaitsTo), which
  /// also hears when a wait has lasted a moment and when it ends. Other
  /// captures come back as they are. The terminal must outlive the
  /// capture.
  std::unique_ptr<InputFile> WatchCapture(std::unique_ptr<InputFile> capture);

  std::uint8_t ReadKeyByte() override;
  void ScreenChanged() override;
  void ShowNow() override;

 private:
  class Impl;
  explicit Terminal(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_H_
