#include "platform/terminal/terminal_palette.h"

#include <initializer_list>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace travik {
namespace {

// The curses colour of each of the PC's eight base colours: black, blue,
// green, cyan, red, magenta, brown, light grey.
constexpr int kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The pairs are numbered by background and text colour, turned so that
// light grey on black, the PC's ordinary colours, is pair 0, the terminal's
// default pair.
constexpr int kOrdinaryIndex = 7;

}  // namespace

Palette Palette::ForTerminal(int colours, int pairs) {
  // A depth is chosen only when the terminal has every pair it uses.
  for (const Depth depth : {Depth::kSixteenColours, Depth::kEightColours}) {
    const Palette palette(depth);
    if (colours >= palette.text_colours() && pairs >= palette.pair_count()) return palette;
  }
  return Monochrome();
}

Palette::Look Palette::LookOf(std::uint8_t colour) const {
  Look look;
  if (monochrome()) {
    look.reverse = (colour & 0x7F) == 0x70;
    return look;
  }
  int text = colour & 0x0F;
  const int background = (colour >> 4) & 0x07;
  if (depth_ == Depth::kEightColours) {
    look.bold = (text & 0x08) != 0;
    text &= 0x07;
  }
  look.pair = (background * text_colours() + text) ^ kOrdinaryIndex;
  return look;
}

int Palette::pair_count() const { return monochrome() ? 1 : text_colours() * 8; }

Palette::Colours Palette::ColoursOfPair(int pair) const {
  const int index = pair ^ kOrdinaryIndex;
  const int text = index % text_colours();
  const int background = index / text_colours();
  return {kCursesColour[text & 7] + (text & 8), kCursesColour[background]};
}

}  // namespace travik
