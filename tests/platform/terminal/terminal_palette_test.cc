/*
 * Pins down how a DOS colour byte becomes a curses colour pair plus bold or reverse. ForTerminal
 * picks a depth from the terminal's counts of colours and pairs, LookOf maps the byte to a look,
 * and ColoursOfPair tells which colours the look's pair stands for. The tests follow that path and
 * compare its end with the bits of the byte.
 */
#include "platform/terminal/terminal_palette.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <gtest/gtest.h>

namespace travik {
namespace {

// Sixteen text colours on eight backgrounds take 16 × 8 = 128 pairs and eight take 64, so 16
// colours with 64 pairs fall back to eight, and 32 pairs leave monochrome.
TEST(Palette, ChoosesTheRichestPaletteTheTerminalCanShow) {
  EXPECT_EQ(Palette::Depth::kSixteenColours, Palette::ForTerminal(256, 65536).depth());
  EXPECT_EQ(Palette::Depth::kSixteenColours, Palette::ForTerminal(16, 128).depth());
  EXPECT_EQ(Palette::Depth::kEightColours, Palette::ForTerminal(16, 64).depth());
  EXPECT_EQ(Palette::Depth::kEightColours, Palette::ForTerminal(8, 64).depth());
  EXPECT_EQ(Palette::Depth::kMonochrome, Palette::ForTerminal(8, 32).depth());
  EXPECT_EQ(Palette::Depth::kMonochrome, Palette::ForTerminal(0, 0).depth());
}

// 0x1E is text 14 on background 1. Since 14 is 6 + 8, bright yellow, the 8 is added to the curses
// colour or, with eight colours, becomes bold.
TEST(Palette, YellowOnBlueIsBrightYellowOnBlue) {
  const Palette sixteen = Palette::ForTerminal(256, 65536);
  const Palette::Look look = sixteen.LookOf(0x1E);
  EXPECT_FALSE(look.bold);
  EXPECT_EQ(COLOR_YELLOW + 8, sixteen.ColoursOfPair(look.pair).foreground);
  EXPECT_EQ(COLOR_BLUE, sixteen.ColoursOfPair(look.pair).background);

  const Palette eight = Palette::ForTerminal(8, 64);
  const Palette::Look bold = eight.LookOf(0x1E);
  EXPECT_TRUE(bold.bold);
  EXPECT_EQ(COLOR_YELLOW, eight.ColoursOfPair(bold.pair).foreground);
  EXPECT_EQ(COLOR_BLUE, eight.ColoursOfPair(bold.pair).background);
}

// Bit 7 has no say in the background: 0x9E must look as 0x1E does.
TEST(Palette, EveryColourByteHasItsOwnPairWithTheRightColours) {
  // The PC's colours in curses terms, by DOS colour number.
  const int curses_of[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (const Palette& palette : {Palette::ForTerminal(256, 65536), Palette::ForTerminal(8, 64)}) {
    const bool sixteen = palette.depth() == Palette::Depth::kSixteenColours;
    for (int colour = 0; colour < 256; ++colour) {
      const Palette::Look look = palette.LookOf(static_cast<std::uint8_t>(colour));
      ASSERT_GE(look.pair, 0);
      ASSERT_LT(look.pair, palette.pair_count());
      const int text = colour & 0x0F;
      const int background = (colour >> 4) & 7;
      const Palette::Colours colours = palette.ColoursOfPair(look.pair);
      EXPECT_EQ(curses_of[text & 7] + (sixteen ? text & 8 : 0), colours.foreground) << colour;
      EXPECT_EQ(curses_of[background], colours.background) << colour;
      EXPECT_EQ(!sixteen && text >= 8, look.bold) << colour;
    }
    // Light grey on black is the terminal's default pair.
    EXPECT_EQ(0, palette.LookOf(0x07).pair);
  }
}

// 0xF0 differs from 0x70 in bit 7 alone, so both come out reversed.
TEST(Palette, MonochromeShowsBlackOnGreyInReverse) {
  const Palette mono = Palette::Monochrome();
  EXPECT_TRUE(mono.LookOf(0x70).reverse);
  EXPECT_TRUE(mono.LookOf(0xF0).reverse);
  EXPECT_FALSE(mono.LookOf(0x07).reverse);
  EXPECT_FALSE(mono.LookOf(0x1E).reverse);
  EXPECT_EQ(0, mono.LookOf(0x1E).pair);
}

}  // namespace
}  // namespace travik
