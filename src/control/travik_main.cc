// travik: pick posts out of a capture of bulletin-board sessions and copy
// them to a file or the printer, in a terminal of 80 x 25 characters.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "control/program.h"
#include "platform/arena.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

int main(int argc, char** argv) {
  using namespace travik;
  const Settings settings = ReadSettings();
  TextScreen screen;
  Console console(screen);
  Arena heap(settings.memory_bytes);

  std::string error;
  std::unique_ptr<Terminal> terminal = Terminal::Open(screen, !settings.no_colour, &error);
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
                    ArgumentsAsCp437(argc, argv),
                    terminal->video_mode()};
  RunResult result;
  try {
    result = RunProgram(platform);
  } catch (const std::exception& failure) {
    result.exit_code = 1;
    result.error = std::string("travik: ") + failure.what();
  }

  // What the run ended with (the summary, the no-post message) stays
  // readable after an ordinary end.
  terminal->Close(/*keep_screen=*/result.exit_code == 0);
  screen.set_observer(nullptr);
  if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
  return result.exit_code;
}
