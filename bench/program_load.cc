// program_load CAPTURE: the program's own start on a capture, for the
// loading benchmark. The program runs whole and headless (an in-memory
// screen, no terminal) with the capture and PRN named on its command line,
// as `travik CAPTURE PRN` would: it clears the screen, opens the files,
// loads the first batch with its progress on the screen, and writes the
// press-any-key line. When it asks for that key, this prints the number of
// the last post loaded, as the screen shows it, and ends the process at
// once: the time of the process is the time a user waits for that line.
// TRAVIK_MEMORY sets the batch's size as for the program.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "control/program.h"
#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/platform.h"
#include "platform/machine/text_screen.h"
#include "platform/process/arena.h"
#include "platform/process/settings.h"
#include "platform/text/cp437.h"
#include "support/memory_printer.h"

namespace {

// The number after "Inlägg nr: " on the screen, or -1.
long long ShownPostNumber(const travik::TextScreen& screen) {
  const std::string label = travik::Utf8ToCp437("Inlägg nr: ");
  for (int row = 1; row <= travik::TextScreen::kRows; ++row) {
    const std::string text = screen.RowCharacters(row);
    const std::size_t at = text.find(label);
    if (at != std::string::npos) return std::atoll(text.c_str() + at + label.size());
  }
  return -1;
}

// The first key asked for is the one after the load: the run is over.
class FirstKeyEnds final : public travik::Keyboard {
 public:
  explicit FirstKeyEnds(const travik::TextScreen& screen) : screen_(screen) {}
  std::uint8_t ReadKeyByte() override {
    std::printf("%lld\n", ShownPostNumber(screen_));
    std::fflush(stdout);
    std::_Exit(0);
  }

 private:
  const travik::TextScreen& screen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_load CAPTURE\n");
    return 1;
  }
  travik::TextScreen screen;
  travik::Console console(screen);
  FirstKeyEnds keyboard(screen);
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  std::string printed;  // nothing is printed before the key
  travik::Platform platform{screen,
                            console,
                            keyboard,
                            heap,
                            [&] { return std::make_unique<travik::MemoryPrinter>(&printed); },
                            {argv[1], "PRN"}};
  const travik::RunResult result = travik::RunProgram(platform);
  // A run that ends before it asks for a key found no post, or failed.
  std::fprintf(stderr, "program_load: the run ended with %d %s\n", result.exit_code,
               result.error.c_str());
  return 1;
}
