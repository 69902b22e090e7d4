// The environment settings of a run, and the command line's arguments.
#ifndef TRAVIK_PLATFORM_SETTINGS_H_
#define TRAVIK_PLATFORM_SETTINGS_H_

#include <cstddef>
#include <string>
#include <vector>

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
};

/// Reads the settings from the environment; a malformed value keeps the
/// default.
Settings ReadSettings();

/// The command-line arguments after the program name, as CP437 byte strings
/// (the shell gives them as UTF-8; characters CP437 lacks are dropped).
std::vector<std::string> ArgumentsAsCp437(int argc, char** argv);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_SETTINGS_H_
