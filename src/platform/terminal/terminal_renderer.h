// Puts the text screen on a terminal through the terminal's own control
// strings, sending only what differs from what the terminal already shows.
#ifndef TRAVIK_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
#define TRAVIK_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_palette.h"
#include "platform/machine/text_screen.h"

namespace travik {

/// The terminal's control strings in terminfo form (parameters as %p1 ...,
/// padding as $<..>), each named by its terminfo name and empty where the
/// terminal lacks it, and the terminal's flags.
struct TerminalControls {
  std::string clear;  // erase everything, cursor home
  std::string cup;    // cursor to row, column (from 0)
  std::string home;
  std::string hpa;  // cursor to a column
  std::string cr;
  std::string cud1;  // down a row; never used where it would scroll
  std::string cub1, cuf1;
  std::string cuf;  // right by a number of columns
  std::string csr;  // scroll region: top, bottom row (from 0)
  std::string ind;  // scroll up, at the region's bottom row
  std::string indn;
  std::string ri;  // scroll down, at the region's top row
  std::string rin;
  std::string el;  // erase to the row's end
  std::string sgr0, bold, rev, setaf, setab;
  std::string bel, flash;
  std::string smam, rmam;  // automatic margins on and off
  bool bce = false;        // erased cells take the background colour
  bool am = false;         // writing the last column wraps
  bool xenl = false;       // ... but only at the next character
};

/// Keeps a copy of what the terminal shows (characters, colours, cursor,
/// attributes, scroll region) and turns each new state of the text screen
/// into the fewest bytes it can find: the cells that differ, reached by the
/// shortest cursor motion; rows that moved up or down as a real scroll of
/// those rows; erasing only where the terminal erases in the colour the
/// screen needs. The text screen sits at the terminal's top-left; the rest
/// of a larger terminal shows blank in light grey on black.
class TerminalRenderer {
 public:
  TerminalRenderer(const TerminalControls& controls, const Palette& palette);

  /// The terminal's content is unknown (at the start, after a resize, after
  /// a stop): the next Render clears and draws everything.
  void Invalidate(int terminal_rows, int terminal_columns);

  /// Appends the bytes that make the terminal show screen, its cursor
  /// included. Nothing when the terminal already shows it.
  void Render(const TextScreen& screen, std::string* out);

  /// Appends the bell, or a flash where the terminal has no bell.
  void Bell(std::string* out) const;

  /// Appends the bytes that clear the terminal and show a UTF-8 notice at
  /// its top-left, in the screen's ordinary colours; the next Render draws
  /// everything again.
  void RenderNotice(std::string_view notice, std::string* out);

  /// Appends the bytes that give the terminal back its whole height as
  /// scroll region, plain attributes and automatic margins, with the cursor
  /// at the bottom-left on a row erased in the terminal's own colours.
  void Restore(std::string* out);

  // What the terminal shows in a cell; public for the state copies below.
  struct Attributes {
    std::int16_t foreground = -1;  // curses colour number; -1: the terminal's default
    std::int16_t background = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Attributes&) const = default;
  };
  struct Shown {
    char32_t glyph = U' ';
    Attributes attributes;
    // Erased by the terminal rather than written: only its background is
    // known, which is attributes.background.
    bool erased = true;
  };
  struct Pen {
    int row = 0, column = 0;
    bool position_known = false;
    // The last column was just written and the terminal holds the cursor
    // there until the next character (xenl).
    bool pending_wrap = false;
    bool attributes_known = false;
    Attributes attributes;
    int region_top = -1, region_bottom = -1;  // -1: unknown
  };
  struct State {
    std::array<Shown, TextScreen::kRows * TextScreen::kColumns> cells;
    Pen pen;
  };
  using Target = std::array<Shown, TextScreen::kRows * TextScreen::kColumns>;

 private:
  // A colour not known to the renderer: matches no cell.
  static constexpr std::int16_t kUnknownColour = -2;
  struct ScrollCandidate {
    int top, bottom, shift;
  };

  Attributes AttributesOf(std::uint8_t colour) const;
  std::string Parm(const std::string& control, int a, int b = 0) const;
  /// Whether a cell that shows shown looks like wanted to the user.
  static bool Looks(const Shown& shown, const Shown& wanted);
  bool CanErase(const Attributes& attributes) const;
  Shown ErasedCell(const Pen& pen) const;

  // Cursor motion: the shortest way from the pen to a cell.
  std::optional<std::string> Along(int from, int to) const;
  std::optional<std::string> Horizontal(int from, int to, bool pending) const;
  std::string Motion(const Pen& pen, int row, int column) const;
  bool CanMoveDownFrom(const Pen& pen, int rows) const;
  void MoveTo(int row, int column, Pen& pen, std::string* out) const;
  void SetAttributes(const Attributes& attributes, Pen& pen, std::string* out) const;
  void SetRegion(int top, int bottom, Pen& pen, std::string* out) const;
  void PutGlyphs(std::u32string_view glyphs, const Attributes& attributes, Pen& pen,
                 std::string* out) const;

  // The ways to a frame, each appending to out and updating the state it
  // is given; Render keeps the shortest.
  void DrawRow(const Shown* wanted, int row, Pen& pen, Shown* have, bool allow_erase,
               std::string* out) const;
  void DrawDifferences(const Target& target, State& state, std::string* out) const;
  void Scroll(int top, int bottom, int shift, const Attributes& blank, State& state,
              std::string* out) const;
  void Clear(const Attributes& attributes, State& state, std::string* out) const;
  void DrawOutside(State& state, std::string* out) const;
  void FinishFrame(const TextScreen& screen, State& state, std::string* out) const;
  std::vector<ScrollCandidate> FindScrolls(const Target& target) const;

  TerminalControls controls_;
  Palette palette_;
  State state_;
  std::array<Attributes, 256> attributes_of_;
  bool valid_ = false;
  bool margins_off_ = false;
  bool can_scroll_ = false;
  bool avoid_last_cell_ = false;
  int terminal_rows_ = TextScreen::kRows;
  int terminal_columns_ = TextScreen::kColumns;
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
