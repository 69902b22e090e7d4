// travik: pick posts out of a capture of bulletin-board sessions and copy
// them to a file or the printer, in a terminal of 80 x 25 characters.

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/program.h"
#include "platform/process/arena.h"
#include "platform/machine/console.h"
#include "platform/machine/platform.h"
#include "platform/files/printer.h"
#include "platform/process/settings.h"
#include "platform/terminal/terminal.h"
#include "platform/machine/text_screen.h"
#include "control/travik_command_line.h"

int main(int argc, char** argv) {
  using namespace travik;
  std::vector<std::string> arguments;
  if (std::optional<int> exit_code = ReadTravikCommandLine(argc, argv, &arguments)) {
    return *exit_code;
  }
  const Settings settings = ReadSettings();
  if (!settings.error.empty()) {
    std::fprintf(stderr, "travik: %s\n", settings.error.c_str());
    return 2;
  }
  TextScreen screen;
  Console console(screen);
  Arena heap(settings.memory_bytes);

  // With the capture on standard input, the keys come from the terminal
  // itself.
  const bool capture_on_standard_input = CaptureFromStandardInput(arguments);
  std::string error;
  std::unique_ptr<Terminal> terminal = Terminal::Open(
      screen, !settings.no_colour,
      capture_on_standard_input ? Terminal::KeySource::kTerminalDevice
                                : Terminal::KeySource::kStandardInput,
      &error);
  if (!terminal) {
    // The reason names the program already.
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  screen.set_observer(terminal.get());

  Platform platform{screen,
                    console,
                    *terminal,
                    heap,
                    [&settings] { return OpenPrinter(settings.printer_path); },
                    std::move(arguments),
                    terminal->video_mode()};
  platform.daughter_charset = settings.daughter_charset;
  platform.terminal_keeps_function_keys = settings.terminal_keeps_function_keys;
  platform.open_standard_input = [] { return InputFile::StandardInput(); };
  platform.watch_capture = [&terminal](std::unique_ptr<InputFile> capture) {
    return terminal->WatchCapture(std::move(capture));
  };
  RunResult result;
  try {
    result = RunProgram(platform);
  } catch (const std::exception& failure) {
    result.exit_code = 1;
    result.error = std::string("travik: ") + failure.what();
  }

  // What the run ended with (the summary, the no-post message) stays
  // readable after an ordinary end, with the reports of any failed print
  // below it.
  terminal->Close(/*keep_screen=*/result.ordinary_end);
  screen.set_observer(nullptr);
  for (const std::string& line : result.StderrLines()) std::fprintf(stderr, "%s\n", line.c_str());
  return result.exit_code;
}
