/*
 * Checks the terminal renderer by its effect: the bytes it produces are fed to a small terminal
 * emulator, whose cells and cursor are then compared with the text screen. A test changes the
 * screen through the console or directly, Show carries the frame over, and ExpectShown compares
 * the two. The renderer sends only what differs from the frame before, so the emulator has to
 * receive every frame in order. Limits on the byte count catch a renderer that is right but
 * wasteful.
 */
#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/machine/console.h"
#include "platform/text/cp437.h"

namespace travik {
namespace {

// A terminal of the xterm kind, as far as the renderer's bytes go: it keeps
// its cells, cursor, attributes and scroll region, and fails the test on a
// byte it does not know.
class FakeTerminal {
 public:
  // A colour of -1 is the terminal's own default, which is not the same as black, 0.
  struct Cell {
    char32_t glyph = U' ';
    int foreground = -1, background = -1;
    bool bold = false, reverse = false;
  };

  // The scroll region starts as the whole screen, so bottom_ is the last row, counted from 0.
  FakeTerminal(int rows, int columns, bool bce)
      : rows_(rows), columns_(columns), bce_(bce), cells_(rows * columns), bottom_(rows - 1) {}

  // Each branch moves i past what it used. A sequence must be whole within one call, since nothing
  // of an unfinished one is kept for the next.
  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = Escape(bytes, i + 1);
      } else if (byte == '\r') {
        column_ = 0, pending_ = false, ++i;
      } else if (byte == '\n') {
        LineFeed(), ++i;
      } else if (byte == '\b') {
        // With a wrap pending the cursor is still on the last column, and a backspace here only
        // cancels the wrap.
        if (column_ > 0 && !pending_) --column_;
        pending_ = false, ++i;
      } else if (byte == '\a') {
        ++bells, ++i;
      } else if (byte < 0x20) {
        ADD_FAILURE() << "control byte " << int{byte};
        ++i;
      } else {
        Put(DecodeUtf8(bytes, &i));
      }
    }
  }

  const Cell& At(int row, int column) const { return cells_[row * columns_ + column]; }
  int row() const { return row_; }
  int column() const { return column_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  const Cell& pen() const { return pen_; }
  int bells = 0;

 private:
  // What erasing and scrolling leave behind. With bce the blank takes the pen's background,
  // without it the default, so a renderer that counts on the wrong kind leaves cells of the wrong
  // colour.
  Cell Blank() const {
    Cell blank;
    if (bce_) blank.background = pen_.background;
    return blank;
  }

  // Wraps late, as xterm does: a glyph in column 79 of 80 leaves the cursor there with pending_
  // set, and only the next glyph moves to column 0 of the next row. Filling the last cell of the
  // screen therefore scrolls nothing by itself.
  void Put(char32_t glyph) {
    if (pending_) {
      column_ = 0;
      pending_ = false;
      LineFeed();
    }
    Cell cell = pen_;
    cell.glyph = glyph;
    cells_[row_ * columns_ + column_] = cell;
    if (column_ == columns_ - 1) {
      pending_ = true;
    } else {
      ++column_;
    }
  }

  // Scrolls only on the bottom row of the region. Below the region the cursor moves down until the
  // last row of the screen and then stays, and the column is kept in either case.
  void LineFeed() {
    pending_ = false;
    if (row_ == bottom_) {
      ScrollUp(1);
    } else if (row_ < rows_ - 1) {
      ++row_;
    }
  }

  // Works in place from the top down, so that row r + n is read before it is overwritten. With
  // rows 0 to 21 and n = 1, row 0 takes row 1 and row 21 becomes blank; rows outside the region
  // are untouched.
  void ScrollUp(int n) {
    for (int r = top_; r <= bottom_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        cells_[r * columns_ + c] = r + n <= bottom_ ? cells_[(r + n) * columns_ + c] : Blank();
      }
    }
  }

  // Goes from the bottom up for the same reason: from the top, row 0 would be copied into every
  // row below it.
  void ScrollDown(int n) {
    for (int r = bottom_; r >= top_; --r) {
      for (int c = 0; c < columns_; ++c) {
        cells_[r * columns_ + c] = r - n >= top_ ? cells_[(r - n) * columns_ + c] : Blank();
      }
    }
  }

  // Takes the index just after the ESC byte and returns the index just after the sequence, where
  // Feed goes on.
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    if (i < bytes.size() && bytes[i] == 'M') {
      if (row_ == top_) {
        ScrollDown(1);
      } else if (row_ > 0) {
        --row_;
      }
      pending_ = false;
      return i + 1;
    }
    if (i >= bytes.size() || bytes[i] != '[') {
      ADD_FAILURE() << "unknown escape";
      return i;
    }
    std::vector<int> p;
    // -1 marks a parameter left out, which Arg later replaces by the default of the control.
    // "[;5H" gives {-1, 5}, and "[m" gives {-1}.
    int value = -1;
    for (++i; i < bytes.size(); ++i) {
      const char ch = bytes[i];
      if (ch >= '0' && ch <= '9') {
        value = (value < 0 ? 0 : value * 10) + (ch - '0');
      } else if (ch == ';') {
        p.push_back(value);
        value = -1;
      } else {
        p.push_back(value);
        Control(ch, p);
        return i + 1;
      }
    }
    ADD_FAILURE() << "unfinished escape";
    return i;
  }

  static int Arg(const std::vector<int>& p, std::size_t k, int otherwise) {
    return k < p.size() && p[k] >= 0 ? p[k] : otherwise;
  }

  // Parameters count rows and columns from 1, the members from 0. Any control cancels a pending
  // wrap, and targets beyond the right or bottom edge are held at the edge.
  void Control(char final, const std::vector<int>& p) {
    pending_ = false;
    switch (final) {
      case 'H':
        row_ = std::min(Arg(p, 0, 1), rows_) - 1;
        column_ = std::min(Arg(p, 1, 1), columns_) - 1;
        break;
      case 'G':
        column_ = std::min(Arg(p, 0, 1), columns_) - 1;
        break;
      case 'C':
        column_ = std::min(column_ + Arg(p, 0, 1), columns_ - 1);
        break;
      case 'r':
        // Setting the region also sends the cursor home, so the renderer has to place the cursor
        // again after it.
        top_ = Arg(p, 0, 1) - 1;
        bottom_ = Arg(p, 1, rows_) - 1;
        row_ = column_ = 0;
        break;
      case 'K':
        ASSERT_EQ(0, Arg(p, 0, 0));
        // Clears from the cursor to the end of the row and leaves the cursor where it is.
        for (int c = column_; c < columns_; ++c) cells_[row_ * columns_ + c] = Blank();
        break;
      case 'J':
        ASSERT_EQ(2, Arg(p, 0, 0));
        for (Cell& cell : cells_) cell = Blank();
        break;
      case 'S':
        ScrollUp(Arg(p, 0, 1));
        break;
      case 'T':
        ScrollDown(Arg(p, 0, 1));
        break;
      case 'm':
        // Codes apply from left to right, and an empty list counts as 0, a full reset. 33 sets
        // foreground 3, 93 sets 3 + 8 = 11 and 104 sets background 12. 38 and 48, which begin a
        // 256-colour choice, end in the failure branch, so the renderer must keep to the first
        // sixteen colours.
        for (std::size_t k = 0; k < p.size(); ++k) {
          const int code = Arg(p, k, 0);
          if (code == 0) {
            pen_ = Cell{};
          } else if (code == 1) {
            pen_.bold = true;
          } else if (code == 7) {
            pen_.reverse = true;
          } else if (code == 39 || code == 49) {
            (code == 39 ? pen_.foreground : pen_.background) = -1;
          } else if (code >= 30 && code <= 47 && code % 10 <= 7) {
            (code < 40 ? pen_.foreground : pen_.background) = code % 10;
          } else if (code >= 90 && code <= 107 && code % 10 <= 7) {
            (code < 100 ? pen_.foreground : pen_.background) = code % 10 + 8;
          } else {
            ADD_FAILURE() << "SGR " << code;
          }
        }
        break;
      default:
        ADD_FAILURE() << "unknown control " << final;
    }
  }

  int rows_, columns_;
  bool bce_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 0;
  bool pending_ = false;
  int top_ = 0, bottom_;
  Cell pen_;
};

// The strings are terminfo capabilities with parameters still to be filled in. %i adds 1 to the
// first two, so cup with row 2 and column 6 gives "[3;7H". The emulator has to be built with the
// same bce as is given here, or the two disagree about erased cells.
TerminalControls XtermControls(bool bce) {
  TerminalControls c;
  c.clear = "\033[H\033[2J";
  c.cup = "\033[%i%p1%d;%p2%dH";
  c.home = "\033[H";
  c.hpa = "\033[%i%p1%dG";
  c.cr = "\r";
  c.cud1 = "\n";
  c.cub1 = "\b";
  c.cuf1 = "\033[C";
  c.cuf = "\033[%p1%dC";
  c.csr = "\033[%i%p1%d;%p2%dr";
  c.ind = "\n";
  c.indn = "\033[%p1%dS";
  c.ri = "\033M";
  c.rin = "\033[%p1%dT";
  c.el = "\033[K";
  c.sgr0 = "\033[m";
  c.bold = "\033[1m";
  c.rev = "\033[7m";
  // Colours 0 to 7 come out as 30 to 37 and 8 to 15 as 90 to 97: colour 11 gives 9 and 11 - 8,
  // that is 93.
  c.setaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.bel = "\a";
  // Control knows no "?", so a Bell that sent this instead of bel would fail the test.
  c.flash = "\033[?5h$<100/>\033[?5l";
  c.bce = bce;
  c.am = true;
  c.xenl = true;
  return c;
}

struct Setup {
  const char* name;
  bool bce;
  bool colour;
};
// googletest finds this overload by its argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Setup& setup, std::ostream* out) { *out << setup.name; }

// One renderer, emulator and screen for each test and setup. Members are initialised in the order
// of their declaration, so palette must stay before renderer, and screen before console, which are
// built from them.
class TerminalRendererTest : public ::testing::TestWithParam<Setup> {
 protected:
  TerminalRendererTest()
      : palette(GetParam().colour ? Palette::ForTerminal(256, 65536) : Palette::Monochrome()),
        renderer(XtermControls(GetParam().bce), palette),
        terminal(TextScreen::kRows, TextScreen::kColumns, GetParam().bce) {
    // Gives the renderer the size of the emulator and makes the first frame a full one.
    renderer.Invalidate(TextScreen::kRows, TextScreen::kColumns);
  }

  // Renders the screen, feeds the bytes to the terminal and returns them.
  std::string Show() {
    std::string bytes;
    // Bells are taken from the screen and sent ahead of the frame; taking them also keeps them
    // from ringing again in the next Show.
    if (screen.TakeBells() > 0) renderer.Bell(&bytes);
    renderer.Render(screen, &bytes);
    terminal.Feed(bytes);
    return bytes;
  }

  // Whether the terminal's cell looks as the screen's should: the glyph, and
  // the colours and attributes that show (a blank shows its background only).
  ::testing::AssertionResult LooksRight(const FakeTerminal& shown, int row, int column) const {
    // The screen counts rows and columns from 1, the emulator from 0.
    const TextScreen::Cell& cell = screen.At(row + 1, column + 1);
    const Palette::Look look = palette.LookOf(cell.colour);
    FakeTerminal::Cell want;
    want.glyph = kCp437Glyphs[cell.character];
    want.reverse = look.reverse;
    want.bold = look.bold;
    // In monochrome the wanted colours stay at -1, so any colour sent there is a failure.
    if (!palette.monochrome()) {
      want.foreground = palette.ColoursOfPair(look.pair).foreground;
      want.background = palette.ColoursOfPair(look.pair).background;
    }
    const FakeTerminal::Cell& have = shown.At(row, column);
    bool same = have.glyph == want.glyph && have.reverse == want.reverse;
    if (want.glyph == U' ') {
      // Reverse swaps the two colours, so what fills a reversed blank is the foreground.
      same = same && (want.reverse ? have.foreground == want.foreground
                                   : have.background == want.background);
    } else {
      same = same && have.foreground == want.foreground && have.background == want.background &&
             have.bold == want.bold;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "cell " << row + 1 << "," << column + 1 << ": U+" << std::hex
           << static_cast<int>(have.glyph) << " " << std::dec << have.foreground << "/"
           << have.background << ", want U+" << std::hex << static_cast<int>(want.glyph) << " "
           << std::dec << want.foreground << "/" << want.background;
  }

  // A failed ASSERT leaves only this function. A caller that loops has to ask HasFatalFailure, or
  // it goes on with the next frame.
  void ExpectShown() {
    for (int row = 0; row < TextScreen::kRows; ++row) {
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        ASSERT_TRUE(LooksRight(terminal, row, column));
      }
    }
    EXPECT_EQ(screen.cursor_row() - 1, terminal.row());
    EXPECT_EQ(screen.cursor_column() - 1, terminal.column());
  }

  // The browsing screen: a page of text in rows 1-22 and a bar below.
  void DrawPage(int first_line) {
    console.SetWindow(1, 1, 80, 25);
    console.SetTextColour(14);
    console.SetBackground(1);
    console.ClearWindow();
    for (int row = 1; row <= 22; ++row) screen.SetRowCharacters(row, Line(first_line + row - 1));
    screen.SetRowCharacters(24, "\xBA F10 Kopiera \xBA");
  }

  static std::string Line(int n) {
    std::string text = std::to_string(n) + " Hej p\x86 dig, h\x84r \x84r rad " + std::to_string(n);
    return text + std::string(static_cast<std::size_t>(n % 37), 'x');
  }

  // Down while a page is shown: rows 1-22 go up by one, a line comes in.
  void ScrollDown(int new_line) {
    // A line end in the last cell of the window scrolls the window alone. Narrowing it to rows
    // 1-22 keeps the bar in row 24 still, and the full window is put back for what follows.
    console.SetWindow(1, 1, 80, 22);
    console.MoveCursor(80, 22);
    console.WriteLine();
    console.SetWindow(1, 1, 80, 25);
    screen.SetRowCharacters(22, Line(new_line));
  }

  Palette palette;
  TerminalRenderer renderer;
  FakeTerminal terminal;
  TextScreen screen;
  Console console{screen};
};

TEST_P(TerminalRendererTest, ShowsTheScreenAndSendsNothingWhenNothingChanged) {
  DrawPage(1);
  console.MoveCursor(7, 3);
  Show();
  ExpectShown();
  EXPECT_EQ("", Show());
}

TEST_P(TerminalRendererTest, ScrollsTheTextAreaForOneNewLine) {
  DrawPage(1);
  Show();
  for (int line = 23; line < 30; ++line) {
    ScrollDown(line);
    const std::string bytes = Show();
    ExpectShown();
    // One row written, not 22: the terminal scrolled rows 1-22 itself.
    EXPECT_LT(bytes.size(), 160u) << line;
    // The region stays set between frames; it covers rows 0 to 21 here, the 22 rows of text.
    EXPECT_EQ(0, terminal.top());
    EXPECT_EQ(21, terminal.bottom());
  }
  // Up: a line comes in at the top.
  console.SetWindow(1, 1, 80, 22);
  console.InsertLine();
  console.SetWindow(1, 1, 80, 25);
  screen.SetRowCharacters(1, Line(7));
  EXPECT_LT(Show().size(), 160u);
  ExpectShown();
}

TEST_P(TerminalRendererTest, PageByPageSendsLittleMoreThanTheText) {
  DrawPage(1);
  Show();
  // Pages overlap by one line: 1-22 is followed by 22-43.
  for (int first = 22; first < 100; first += 21) {
    DrawPage(first);
    std::size_t text = 0;
    for (int row = 1; row <= 22; ++row) text += Cp437ToUtf8(Line(first + row - 1)).size();
    const std::string bytes = Show();
    ExpectShown();
    // Allows 12 bytes a row on top of the text, counted as UTF-8, where a letter such as å takes
    // two bytes.
    EXPECT_LT(bytes.size(), text + 22 * 12) << first;
  }
}

// Mixes one to six random changes into each of 400 frames and compares the whole screen after each
// frame. The fixed seed repeats the same run, so a reported frame number can be reached again.
TEST_P(TerminalRendererTest, KeepsUpWithAnyMixOfChanges) {
  std::mt19937 random(12);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 400; ++frame) {
    for (int change = below(6); change >= 0; --change) {
      switch (below(9)) {
        case 0:
          console.SetTextColour(below(16));
          console.SetBackground(below(8));
          break;
        case 1:
          console.ClearWindow();
          break;
        case 2: {
          const int top = 1 + below(24);
          // Keeps the window on the screen: with top 24, below(2) gives a bottom of 24 or 25.
          console.SetWindow(1, top, 80, top + below(26 - top));
          break;
        }
        case 3:
          console.InsertLine();
          break;
        case 4:
          console.MoveCursor(80, 25);
          console.WriteLine();
          break;
        case 5:
          console.MoveCursor(1 + below(80), 1 + below(25));
          break;
        case 6:
          screen.SetRowCharacters(1 + below(25), Line(below(500)));
          break;
        case 7: {
          std::string text;
          // Any byte may come, control bytes and the upper half included.
          for (int n = below(120); n > 0; --n) text += static_cast<char>(below(256));
          console.Write(text);
          break;
        }
        default:
          console.WriteLine(Line(below(500)));
          break;
      }
    }
    Show();
    ExpectShown();
    // Stops at the first bad frame, since later ones would build on it.
    if (HasFatalFailure()) FAIL() << "frame " << frame;
  }
}

TEST_P(TerminalRendererTest, RingsTheBellBeforeTheFrame) {
  Show();
  console.Write("\a!");
  const std::string bytes = Show();
  EXPECT_EQ('\a', bytes.front());
  EXPECT_EQ(1, terminal.bells);
}

TEST_P(TerminalRendererTest, DrawsEverythingAgainAfterInvalidate) {
  DrawPage(1);
  Show();
  // The new emulator is blank while the renderer still remembers the old frame; without Invalidate
  // it would take the page as shown already.
  terminal = FakeTerminal(TextScreen::kRows, TextScreen::kColumns, GetParam().bce);
  renderer.Invalidate(TextScreen::kRows, TextScreen::kColumns);
  Show();
  ExpectShown();
}

TEST_P(TerminalRendererTest, ALargerTerminalShowsOrdinaryColoursAroundTheScreen) {
  FakeTerminal large(30, 100, GetParam().bce);
  renderer.Invalidate(30, 100);
  DrawPage(1);
  std::string bytes;
  renderer.Render(screen, &bytes);
  large.Feed(bytes);
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      ASSERT_TRUE(LooksRight(large, row, column));
    }
  }
  // Colour 0 is black set outright; in monochrome no colour is sent and the default remains.
  const int black = GetParam().colour ? 0 : -1;
  for (int row = 0; row < 30; ++row) {
    // Visits only cells outside the 80 × 25 screen: from column 80 beside it, from column 0 below
    // it.
    for (int column = row < 25 ? 80 : 0; column < 100; ++column) {
      ASSERT_EQ(black, large.At(row, column).background) << row << "," << column;
      ASSERT_TRUE(large.At(row, column).glyph == U' ');
    }
  }
}

// The notice has 39 characters and breaks at the terminal's width, even inside a word: 30 in the
// first row, 9 in the second. Restore must widen the region before it moves the cursor to the last
// row, since setting the region sends the cursor home.
TEST_P(TerminalRendererTest, TheNoticeStandsAloneAndRestoreLeavesAPlainTerminal) {
  FakeTerminal small(20, 30, GetParam().bce);
  renderer.Invalidate(20, 30);
  std::string bytes;
  renderer.RenderNotice("För liten: minst 80 × 25 tecken behövs.", &bytes);
  small.Feed(bytes);
  std::u32string top, second;
  for (int column = 0; column < 30; ++column) top += small.At(0, column).glyph;
  for (int column = 0; column < 9; ++column) second += small.At(1, column).glyph;
  EXPECT_TRUE(top == U"För liten: minst 80 × 25 tecke");
  EXPECT_TRUE(second == U"n behövs.");
  EXPECT_EQ(GetParam().colour ? 0 : -1, small.At(10, 10).background);

  bytes.clear();
  renderer.Restore(&bytes);
  small.Feed(bytes);
  EXPECT_EQ(0, small.top());
  EXPECT_EQ(19, small.bottom());
  EXPECT_EQ(19, small.row());
  EXPECT_EQ(0, small.column());
  EXPECT_EQ(-1, small.pen().foreground);
  EXPECT_EQ(-1, small.pen().background);
  EXPECT_FALSE(small.pen().reverse);
}

// Runs each test of the fixture on three terminals; the last function supplies the name that ends
// each test's name.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalRendererTest,
                         ::testing::Values(Setup{"ColourWithErase", true, true},
                                           Setup{"ColourWithoutErase", false, true},
                                           Setup{"Monochrome", false, false}),
                         [](const auto& setup) { return std::string(setup.param.name); });

}  // namespace
}  // namespace travik
