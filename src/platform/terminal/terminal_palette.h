// The PC's colour bytes as a terminal can show them: in 16 colours, in 8
// with bright text made bold, or in monochrome.
#ifndef TRAVIK_PLATFORM_TERMINAL_TERMINAL_PALETTE_H_
#define TRAVIK_PLATFORM_TERMINAL_TERMINAL_PALETTE_H_

#include <cstdint>

namespace travik {

/// Maps a colour byte (text colour in the low four bits, background in the
/// next three; the blink bit is not shown) to a curses colour pair and
/// attributes. Pair 0 is light grey on black, the PC's ordinary colours;
/// the other pairs must be defined with ColoursOfPair.
class Palette {
 public:
  enum class Depth { kMonochrome, kEightColours, kSixteenColours };
  struct Look {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
  };
  /// Curses colour numbers.
  struct Colours {
    int foreground;
    int background;
  };

  /// Black on light grey shows in reverse video, everything else plain.
  static Palette Monochrome() { return Palette(Depth::kMonochrome); }
  /// The richest palette a terminal with these numbers of colours and
  /// colour pairs can show.
  static Palette ForTerminal(int colours, int pairs);

  Depth depth() const { return depth_; }
  bool monochrome() const { return depth_ == Depth::kMonochrome; }
  Look LookOf(std::uint8_t colour) const;
  /// Pairs used, pair 0 included.
  int pair_count() const;
  Colours ColoursOfPair(int pair) const;

 private:
  explicit Palette(Depth depth) : depth_(depth) {}
  int text_colours() const { return depth_ == Depth::kSixteenColours ? 16 : 8; }

  Depth depth_;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_PALETTE_H_
