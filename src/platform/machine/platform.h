// Everything one run of the program uses of the machine.
#ifndef TRAVIK_PLATFORM_MACHINE_PLATFORM_H_
#define TRAVIK_PLATFORM_MACHINE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/arena.h"
#include "platform/machine/console.h"
#include "platform/files/files.h"
#include "platform/machine/keyboard.h"
#include "platform/files/read_ahead.h"
#include "platform/machine/text_screen.h"
#include "platform/text/utf8_text.h"

namespace travik {

/// The machine as the program sees it. The real one is put together by
/// main from the terminal; tests put one together from doubles.
struct Platform {
  TextScreen& screen;
  Console& console;
  Keyboard& keyboard;
  Arena& heap;
  /// Opens the printer device PRN.
  std::function<std::unique_ptr<OutputChannel>()> open_printer;
  /// The command-line arguments, CP437; [0] is the first argument.
  std::vector<std::string> arguments;
  /// The video mode: 7 is monochrome, anything else colour.
  std::uint8_t video_mode = 3;
  /// The character set the daughter file is written in.
  Charset daughter_charset = Charset::kCp437;
  /// How the mother file is read: bytes asked for per read (0: the
  /// loader's own size) and whether a thread reads ahead. The program
  /// keeps the defaults; tests set them to reach the edges of the reads
  /// in whole runs, or to keep a run small.
  std::size_t mother_read_bytes = 0;
  ReadAhead::Mode mother_read_ahead = ReadAhead::Mode::kAuto;
  /// Opens what standard input holds, for a capture named "-" on the
  /// command line; tests give a pipe of their own.
  std::function<std::unique_ptr<InputFile>()> open_standard_input = nullptr;
  /// Gives the capture, however it was named, the machine's wait over it,
  /// the keys and the signals when its reads may wait (the terminal front
  /// end's WatchCapture); none: the capture is read as it is. Tests give
  /// one that stalls.
  std::function<std::unique_ptr<InputFile>(std::unique_ptr<InputFile>)> watch_capture = nullptr;
  /// The terminal keeps F1 and F10 for itself: the screens name the letters
  /// that do the same instead.
  bool terminal_keeps_function_keys = false;
  /// Wraps the daughter file (a file, not the printer) once it is open.
  /// The program leaves it unset; tests put a channel around the file that
  /// fails when they want it to.
  std::function<std::unique_ptr<OutputChannel>(std::unique_ptr<OutputChannel>)>
      wrap_daughter_file = nullptr;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_MACHINE_PLATFORM_H_
