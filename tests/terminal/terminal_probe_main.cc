// A small program on the terminal front end, driven by the terminal tests:
// it shows all 256 glyphs in yellow on blue and a few other colours, then
// writes the number of every key byte it reads, each followed by a comma
// (no blanks, so that wrapped rows joined again read the same). Ctrl-X ends
// it; W starts endless work on the screen, which only a signal ends.
#include <cstdio>
#include <string>

#include "platform/machine/console.h"
#include "platform/text/cp437.h"
#include "platform/process/settings.h"
#include "platform/terminal/terminal.h"
#include "platform/process/termination.h"
#include "platform/machine/text_screen.h"

namespace travik {
namespace {

constexpr std::uint8_t kQuitKey = 24;  // Ctrl-X
constexpr std::uint8_t kWorkKey = 'W';

void ShowGlyphs(TextScreen& screen) {
  for (int byte = 0; byte < 256; ++byte) {
    TextScreen::Cell& cell = screen.Mutable(1 + byte / 64, 1 + byte % 64);
    cell.character = static_cast<std::uint8_t>(byte);
    cell.colour = 0x1E;  // yellow on blue
  }
}

void ShowColours(Console& console, std::uint8_t video_mode) {
  struct Sample {
    int text, background;
    std::string_view label;
  };
  const Sample samples[] = {
      {14, 1, "GUL/BLÅ"_cp437},
      {15, 4, "VIT/RÖD"_cp437},
      {0, 7, "SVART/GRÅ"_cp437},
      {10, 0, "LJUSGRÖN"_cp437},
      {7, 0, "GRÅ"_cp437},
  };
  console.MoveCursor(1, 6);
  console.Write("F\x84rger: ");
  for (const Sample& sample : samples) {
    console.SetTextColour(sample.text);
    console.SetBackground(sample.background);
    console.Write(sample.label);
    console.SetTextColour(7);
    console.SetBackground(0);
    console.Write(" ");
  }
  console.MoveCursor(1, 8);
  console.Write(video_mode == 7 ? "L\x84ge 7" : "L\x84ge 3");
}

void Work(Console& console) {
  console.SetWindow(1, 10, 80, 22);
  for (long n = 0;; ++n) console.Write("arbete " + std::to_string(n) + "\r\n");
}

int Probe() {
  TextScreen screen;
  Console console(screen);
  std::string reason;
  std::unique_ptr<Terminal> terminal = Terminal::Open(screen, !ReadSettings().no_colour,
                                                       Terminal::KeySource::kStandardInput, &reason);
  if (terminal == nullptr) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 2;
  }
  try {
    ShowGlyphs(screen);
    ShowColours(console, terminal->video_mode());
    console.MoveCursor(1, 9);
    console.Write("Tangenter:");
    console.SetWindow(1, 10, 80, 22);
    for (;;) {
      const std::uint8_t byte = terminal->ReadKeyByte();
      if (byte == kQuitKey) break;
      if (byte == kWorkKey) Work(console);
      console.Write(std::to_string(byte) + ",");
    }
  } catch (const TerminationRequest& request) {
    terminal->Close(true);
    return 128 + request.signal;
  }
  terminal->Close(true);
  return 0;
}

}  // namespace
}  // namespace travik

int main() { return travik::Probe(); }
