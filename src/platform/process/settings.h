// The environment settings of a run, and the command line's arguments.
#ifndef TRAVIK_PLATFORM_PROCESS_SETTINGS_H_
#define TRAVIK_PLATFORM_PROCESS_SETTINGS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/utf8_text.h"

namespace travik {

struct Settings {
  /// TRAVIK_MEMORY: bytes the post store may take, default 64 MiB. Accepts
  /// a plain number of bytes or one with a K, M or G suffix.
  std::size_t memory_bytes = 64u << 20;
  /// TRAVIK_PRINTER: a file that receives printer output, or empty for the
  /// system spooler.
  std::string printer_path;
  /// NO_COLOR set to a non-empty value: show the screen in monochrome.
  bool no_colour = false;
  /// TRAVIK_CHARSET: "utf-8" or "cp437" (in any case); unset or empty is
  /// "cp437". The character set of the daughter file.
  Charset daughter_charset = Charset::kCp437;
  /// VTE_VERSION set: the terminal is one built on VTE, which keeps F1 and
  /// F10 for its own help and menu, so those keys never reach the program.
  bool terminal_keeps_function_keys = false;
  /// Why a setting cannot be used (one line, naming the variable and the
  /// values it takes), or empty. The run must not start with such a value.
  std::string error;
};

/// Reads the settings from the environment. A malformed TRAVIK_MEMORY
/// keeps its default; a TRAVIK_CHARSET outside its values sets error.
Settings ReadSettings();

/// The command-line operands as CP437 byte strings (the shell gives them
/// as UTF-8; characters CP437 lacks are dropped).
std::vector<std::string> ArgumentsAsCp437(const std::vector<std::string>& utf8_arguments);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_PROCESS_SETTINGS_H_
