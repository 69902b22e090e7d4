/*
 * Turns a screen of cells into the shortest run of terminal bytes it can find. It keeps a model of
 * what the terminal shows, cell by cell, together with a pen: cursor, attributes and scroll
 * region. A frame can be drawn in several ways, each tried on its own copy of that model; the
 * shortest byte string wins and brings its model along. Nothing is written here: callers send the
 * bytes, in order and in full, or the model no longer matches the terminal. Invalidate gives the
 * terminal's size before the first frame and makes the next one start from a clear.
 */
#include "platform/terminal/terminal_renderer.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/text/cp437.h"

namespace travik {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;
// The ordinary colours, light grey on black: the rest of a larger terminal
// and the too-small notice show in them.
constexpr std::uint8_t kOrdinaryColour = 0x07;
// Relative motions repeated more often than this are never the shortest.
constexpr int kMaxRepeatedMotion = 4;

// Padding ($<5>, $<100/>) is for terminals at a baud rate; a pseudo
// terminal wants none of it.
std::string WithoutPadding(std::string text) {
  // Erasing closes the gap, so the search goes on at the same index: "ab$<5>cd" becomes "abcd". A
  // "$<" that is never closed ends the loop and stays in the text.
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

void KeepShorter(std::optional<std::string>* best, std::string candidate) {
  // A tie keeps the candidate that came first. An empty candidate would beat all others, so
  // callers check that a control exists before they offer it.
  if (!*best || candidate.size() < (*best)->size()) *best = std::move(candidate);
}

}  // namespace

TerminalRenderer::TerminalRenderer(const TerminalControls& controls, const Palette& palette)
    : controls_(controls), palette_(palette) {
  for (std::string* text :
       {&controls_.clear, &controls_.cup,   &controls_.home, &controls_.hpa,   &controls_.cr,
        &controls_.cud1,  &controls_.cub1,  &controls_.cuf1, &controls_.cuf,   &controls_.csr,
        &controls_.ind,   &controls_.indn,  &controls_.ri,   &controls_.rin,   &controls_.el,
        &controls_.sgr0,  &controls_.bold,  &controls_.rev,  &controls_.setaf, &controls_.setab,
        &controls_.bel,   &controls_.flash, &controls_.smam, &controls_.rmam}) {
    *text = WithoutPadding(*text);
  }
  // A terminal that wraps at once after the last column (no xenl) would
  // scroll when the bottom-right cell is written; with its margins turned
  // off it keeps the cursor there instead.
  if (controls_.am && !controls_.xenl && !controls_.rmam.empty() && !controls_.smam.empty()) {
    // Render and RenderNotice send rmam when this is set, and Restore sends smam. With am cleared
    // in this copy, PutGlyphs models a cursor that stays on the last column, and the last cell
    // need not be avoided.
    margins_off_ = true;
    controls_.am = false;
  }
  avoid_last_cell_ = controls_.am && !controls_.xenl;
  // Scrolling upwards needs both the region and ind; ri and rin are looked at later, by
  // FindScrolls, for scrolls downwards.
  can_scroll_ = !controls_.csr.empty() && !controls_.ind.empty() && !avoid_last_cell_;
  // Each colour byte is resolved once, so that Render only indexes a table per cell. With 16
  // colours, 0x1E is text 14 on background 1, pair (16 + 14) ^ 7 = 25, and that pair leads back to
  // curses colour 3 + 8 = 11 on 4.
  for (int colour = 0; colour < 256; ++colour) {
    attributes_of_[colour] = AttributesOf(static_cast<std::uint8_t>(colour));
  }
}

TerminalRenderer::Attributes TerminalRenderer::AttributesOf(std::uint8_t colour) const {
  const Palette::Look look = palette_.LookOf(colour);
  Attributes attributes;
  attributes.bold = look.bold;
  attributes.reverse = look.reverse;
  // In monochrome both colours keep their default values, so SetAttributes finds no difference and
  // sends no colour control.
  if (!palette_.monochrome()) {
    const Palette::Colours colours = palette_.ColoursOfPair(look.pair);
    attributes.foreground = static_cast<std::int16_t>(colours.foreground);
    attributes.background = static_cast<std::int16_t>(colours.background);
  }
  return attributes;
}

std::string TerminalRenderer::Parm(const std::string& control, int a, int b) const {
  if (control.empty()) return {};
  // The result lies in storage that curses uses again for the next call, so it is copied into a
  // string at once.
  const char* text = tiparm(control.c_str(), a, b);
  return text == nullptr ? std::string() : WithoutPadding(text);
}

bool TerminalRenderer::Looks(const Shown& shown, const Shown& wanted) {
  // A blank shows neither text colour nor bold, so an erased cell passes for any plain space on
  // the same background. Written cells must match in full.
  if (shown.erased) {
    return wanted.glyph == U' ' && !wanted.attributes.reverse &&
           wanted.attributes.background == shown.attributes.background;
  }
  return shown.glyph == wanted.glyph && shown.attributes == wanted.attributes;
}

bool TerminalRenderer::CanErase(const Attributes& attributes) const {
  // Without bce an erase leaves the terminal's default background, -1 here, so only a blank that
  // wants just that can be made by erasing. A reversed blank has to be written as a glyph.
  return !attributes.reverse && (controls_.bce || attributes.background == -1);
}

TerminalRenderer::Shown TerminalRenderer::ErasedCell(const Pen& pen) const {
  Shown cell;
  cell.erased = true;
  if (!controls_.bce) {
    cell.attributes.background = -1;
  } else {
    // With bce an erase takes the pen's background at that moment, so callers set the attributes
    // before they send the erase and ask for this cell.
    cell.attributes.background = pen.attributes_known ? pen.attributes.background : kUnknownColour;
  }
  return cell;
}

// --- Cursor motion and attributes ------------------------------------------------

bool TerminalRenderer::CanMoveDownFrom(const Pen& pen, int rows) const {
  // A negative region_top means that the scroll region is not known, and then no line feed can be
  // trusted not to scroll.
  if (controls_.cud1.empty() || pen.region_top < 0) return false;
  // A line feed on the region's bottom row, or on the terminal's last, would
  // scroll.
  for (int row = pen.row; row < pen.row + rows; ++row) {
    // The row tested is the one each line feed starts from. With the region's bottom at row 10 and
    // the pen at 8, two rows down pass (8 and 9), while three reach 10 and are refused.
    if (row == pen.region_bottom || row >= terminal_rows_ - 1) return false;
  }
  return true;
}

// Along the row without a carriage return; not from a pending wrap.
std::optional<std::string> TerminalRenderer::Along(int from, int to) const {
  // An empty string means that no move is needed; an empty optional, that the terminal has no
  // control to make it with.
  if (from == to) return std::string();
  std::optional<std::string> best;
  if (!controls_.hpa.empty()) KeepShorter(&best, Parm(controls_.hpa, to));
  if (to > from) {
    if (!controls_.cuf.empty()) {
      KeepShorter(&best, Parm(controls_.cuf, to - from));
    }
    if (!controls_.cuf1.empty() && to - from <= kMaxRepeatedMotion) {
      KeepShorter(&best, Repeated(controls_.cuf1, to - from));
    }
  } else if (!controls_.cub1.empty() && from - to <= kMaxRepeatedMotion) {
    KeepShorter(&best, Repeated(controls_.cub1, from - to));
  }
  return best;
}

// Along the row; from a pending wrap only by a carriage return first.
std::optional<std::string> TerminalRenderer::Horizontal(int from, int to, bool pending) const {
  std::optional<std::string> best;
  if (!pending) best = Along(from, to);
  if (!controls_.cr.empty()) {
    // Column 0 is the carriage return alone; any other column is measured from 0, where the return
    // leaves the cursor.
    if (to == 0) {
      KeepShorter(&best, controls_.cr);
    } else if (std::optional<std::string> right = Along(0, to)) {
      KeepShorter(&best, controls_.cr + *right);
    }
  }
  return best;
}

std::string TerminalRenderer::Motion(const Pen& pen, int row, int column) const {
  // Already there: nothing is shorter, and the cells of a run are written
  // one after another without the cost of weighing the motions.
  if (pen.position_known && !pen.pending_wrap && pen.row == row && pen.column == column) return {};
  // The absolute address works from anywhere, so it is the measure the others must beat.
  // Terminal::Open turns away terminal types without cup.
  std::optional<std::string> best = Parm(controls_.cup, row, column);
  if (row == 0 && column == 0 && !controls_.home.empty()) {
    KeepShorter(&best, controls_.home);
  }
  if (!pen.position_known) return *best;
  if (row == pen.row) {
    if (std::optional<std::string> along = Horizontal(pen.column, column, pen.pending_wrap)) {
      KeepShorter(&best, *along);
    }
  } else if (row > pen.row && row - pen.row <= kMaxRepeatedMotion &&
             CanMoveDownFrom(pen, row - pen.row)) {
    // Line feeds keep the column in this model, so the motion along the row is worked out from the
    // old column, or from 0 after a carriage return.
    const std::string down = Repeated(controls_.cud1, row - pen.row);
    // A line feed from a pending wrap is left alone; a carriage return
    // first is safe everywhere.
    if (!pen.pending_wrap) {
      if (std::optional<std::string> along = Along(pen.column, column)) {
        KeepShorter(&best, down + *along);
      }
    }
    if (!controls_.cr.empty()) {
      if (std::optional<std::string> along = Along(0, column)) {
        KeepShorter(&best, controls_.cr + down + *along);
      }
    }
  }
  return *best;
}

void TerminalRenderer::MoveTo(int row, int column, Pen& pen, std::string* out) const {
  *out += Motion(pen, row, column);
  pen.row = row;
  pen.column = column;
  pen.position_known = true;
  pen.pending_wrap = false;
}

void TerminalRenderer::SetAttributes(const Attributes& wanted, Pen& pen, std::string* out) const {
  Attributes now = pen.attributes;
  if (pen.attributes_known && now == wanted) return;
  // Attributes are turned off, and colours set back to the default, only
  // by starting from plain.
  const bool reset = !pen.attributes_known || (now.bold && !wanted.bold) ||
                     (now.reverse && !wanted.reverse) ||
                     (wanted.foreground == -1 && now.foreground != -1) ||
                     (wanted.background == -1 && now.background != -1);
  if (reset) {
    *out += controls_.sgr0;
    // After a reset everything wanted must be sent again: going from bold 3 on 4 to plain 3 on 4
    // gives sgr0, setaf 3 and setab 4. A wanted colour of -1 is already in force by then, so -1 is
    // never passed to setaf or setab.
    now = Attributes{};
  }
  if (wanted.bold && !now.bold) *out += controls_.bold;
  if (wanted.reverse && !now.reverse) *out += controls_.rev;
  if (wanted.foreground != now.foreground) *out += Parm(controls_.setaf, wanted.foreground);
  if (wanted.background != now.background) *out += Parm(controls_.setab, wanted.background);
  pen.attributes = wanted;
  pen.attributes_known = true;
}

void TerminalRenderer::SetRegion(int top, int bottom, Pen& pen, std::string* out) const {
  // A region already in force costs nothing and, just as important, leaves the cursor's position
  // known.
  if (pen.region_top == top && pen.region_bottom == bottom) return;
  *out += Parm(controls_.csr, top, bottom);
  pen.region_top = top;
  pen.region_bottom = bottom;
  // Where the cursor goes on a change of region differs between terminals.
  pen.position_known = false;
  pen.pending_wrap = false;
}

void TerminalRenderer::PutGlyphs(std::u32string_view glyphs, const Attributes& attributes, Pen& pen,
                                 std::string* out) const {
  if (glyphs.empty()) return;
  SetAttributes(attributes, pen, out);
  for (char32_t glyph : glyphs) AppendUtf8(glyph, out);
  // The glyphs must fit in the rest of the row, one column each. On 80 columns, four glyphs from
  // column 75 end at 78 and leave the pen at 79; five end at 79 and bring the wrap cases below
  // into play.
  const int last = pen.column + static_cast<int>(glyphs.size()) - 1;
  if (last < terminal_columns_ - 1) {
    pen.column = last + 1;
  } else if (controls_.am && controls_.xenl) {
    pen.column = terminal_columns_ - 1;
    pen.pending_wrap = true;
  } else if (controls_.am) {
    // Wrapped at once: callers never write the last cell of a row where
    // that would scroll.
    pen.column = 0;
    ++pen.row;
  } else {
    pen.column = terminal_columns_ - 1;
  }
}

// --- Drawing ----------------------------------------------------------------------

void TerminalRenderer::DrawRow(const Shown* wanted, int row, Pen& pen, Shown* have,
                               bool allow_erase, std::string* out) const {
  int last = kColumns - 1;
  while (last >= 0 && Looks(have[last], wanted[last])) --last;
  // A row that already looks right costs no bytes and does not move the pen, so the next row can
  // still be reached from where the last change ended.
  if (last < 0) return;
  // The tail of blanks that one erase to the row's end would give.
  int tail = kColumns;
  // el erases to the terminal's edge, not the screen's, so it is used only when the two are the
  // same. The row's last cell decides which blank the tail is made of.
  const bool erase_tail = allow_erase && !controls_.el.empty() && terminal_columns_ == kColumns &&
                          CanErase(wanted[kColumns - 1].attributes);
  if (erase_tail) {
    const Attributes& blank = wanted[kColumns - 1].attributes;
    while (tail > 0 && wanted[tail - 1].glyph == U' ' && !wanted[tail - 1].attributes.reverse &&
           wanted[tail - 1].attributes.background == blank.background) {
      --tail;
    }
  }
  // Where writing the bottom-right cell would scroll the terminal, that cell is left out, and the
  // model goes on saying what it really shows.
  const int final_column =
      avoid_last_cell_ && row == terminal_rows_ - 1 ? kColumns - 2 : kColumns - 1;

  for (int column = 0; column <= last && column <= final_column; ++column) {
    if (Looks(have[column], wanted[column])) continue;
    if (column >= tail) {
      // Erasing to the end against writing what is left as it is.
      Pen erase_pen = pen;
      std::string erase;
      MoveTo(row, column, erase_pen, &erase);
      SetAttributes(wanted[column].attributes, erase_pen, &erase);
      erase += controls_.el;
      // The other way is tried in full on copies of the pen and the row. Passing allow_erase as
      // false keeps the call from weighing the erase again, so it goes one level deep only.
      Pen write_pen = pen;
      std::array<Shown, kColumns> write_have;
      std::copy(have, have + kColumns, write_have.begin());
      std::string write;
      DrawRow(wanted, row, write_pen, write_have.data(), false, &write);
      if (erase.size() < write.size()) {
        *out += erase;
        pen = erase_pen;
        // The cells are recorded as erased, not as the glyphs wanted, because what they hold
        // depends on how the terminal erases.
        for (int c = column; c < kColumns; ++c) have[c] = ErasedCell(pen);
      } else {
        *out += write;
        pen = write_pen;
        std::copy(write_have.begin(), write_have.end(), have);
      }
      // Both ways finish the row, so no column is left for the loop.
      return;
    }
    // The cell is reached by a motion, or by writing again the cells that
    // already look right from the cursor or from the row's start, whichever
    // is shortest.
    std::string reach = Motion(pen, row, column);
    Pen reach_pen = pen;
    reach_pen.row = row;
    reach_pen.column = column;
    reach_pen.position_known = true;
    reach_pen.pending_wrap = false;
    int rewritten_from = column;
    // The pen and the bytes are copies, so an attempt that loses leaves no trace; it is given up
    // as soon as it is as long as the best way so far. Two cells in the current colours cost two
    // bytes where a typical cuf, ESC [ 2 C, costs four.
    auto rewrite_from = [&](int from, Pen start, std::string bytes) {
      for (int c = from; c < column && bytes.size() < reach.size(); ++c) {
        PutGlyphs(std::u32string_view(&wanted[c].glyph, 1), wanted[c].attributes, start, &bytes);
      }
      if (bytes.size() < reach.size()) {
        reach = std::move(bytes);
        reach_pen = start;
        rewritten_from = from;
      }
    };
    if (pen.position_known && !pen.pending_wrap && pen.row == row && pen.column < column) {
      rewrite_from(pen.column, pen, {});
    }
    // Starting from column 0 is worth a try only when the cursor cannot simply go on along this
    // row: it is elsewhere, unknown or at a pending wrap.
    if (column > 0 && !(pen.position_known && pen.row == row && !pen.pending_wrap)) {
      Pen start = pen;
      std::string bytes;
      MoveTo(row, 0, start, &bytes);
      rewrite_from(0, start, std::move(bytes));
    }
    *out += reach;
    pen = reach_pen;
    // Cells written again on the way may have been erased ones before; the model now holds them as
    // real glyphs.
    for (int c = rewritten_from; c < column; ++c) have[c] = wanted[c];
    PutGlyphs(std::u32string_view(&wanted[column].glyph, 1), wanted[column].attributes, pen, out);
    have[column] = wanted[column];
  }
}

void TerminalRenderer::DrawDifferences(const Target& target, State& state, std::string* out) const {
  for (int row = 0; row < kRows; ++row) {
    DrawRow(&target[row * kColumns], row, state.pen, &state.cells[row * kColumns], true, out);
  }
}

void TerminalRenderer::Clear(const Attributes& attributes, State& state, std::string* out) const {
  // The attributes go first, because a terminal with bce fills the cleared screen with the current
  // background.
  SetAttributes(attributes, state.pen, out);
  *out += controls_.clear;
  // The clear control also takes the cursor home, so the position is known from here on whatever
  // it was before.
  state.pen.row = 0;
  state.pen.column = 0;
  state.pen.position_known = true;
  state.pen.pending_wrap = false;
  state.cells.fill(ErasedCell(state.pen));
}

void TerminalRenderer::Scroll(int top, int bottom, int shift, const Attributes& blank, State& state,
                              std::string* out) const {
  // The shift must not be 0 and must be smaller than the region's height, or the copies below
  // would leave the region; FindScrolls offers no other.
  Pen& pen = state.pen;
  SetRegion(top, bottom, pen, out);
  // Rows scrolled in are erased in the attributes of the moment: the
  // blank the screen wants there, where the terminal erases in colour.
  if (CanErase(blank)) SetAttributes(blank, pen, out);
  const int count = std::abs(shift);
  if (shift > 0) {
    // ind scrolls only from the region's bottom row, and ri, below, only from its top row;
    // elsewhere they would just move the cursor.
    MoveTo(bottom, 0, pen, out);
    std::string each = Repeated(controls_.ind, count);
    if (!controls_.indn.empty() && (count > 1 || each.empty())) {
      std::string at_once = Parm(controls_.indn, count);
      if (at_once.size() < each.size()) each = at_once;
    }
    *out += each;
  } else {
    MoveTo(top, 0, pen, out);
    std::string each = controls_.ri.empty() ? std::string() : Repeated(controls_.ri, count);
    if (!controls_.rin.empty() && (count > 1 || each.empty())) {
      std::string at_once = Parm(controls_.rin, count);
      // ri may be missing where rin exists. The empty string would then count as the shorter one
      // and nothing would scroll, hence the test for it.
      if (each.empty() || at_once.size() < each.size()) each = at_once;
    }
    *out += each;
  }
  // Taken after the attributes were set, so that the model gets the background the new rows were
  // really erased in.
  const Shown erased = ErasedCell(pen);
  auto row_at = [&](int row) { return state.cells.begin() + row * kColumns; };
  if (shift > 0) {
    // The model moves as the terminal did. With rows 2 to 10 and a shift of 3, rows 5 to 10 land
    // on 2 to 7, and 8 to 10 become erased.
    std::copy(row_at(top + count), row_at(bottom + 1), row_at(top));
    std::fill(row_at(bottom + 1 - count), row_at(bottom + 1), erased);
  } else {
    // Downwards the ranges overlap the other way, so the copy runs from the end; a forward copy
    // would overwrite rows before they are read.
    std::copy_backward(row_at(top), row_at(bottom + 1 - count), row_at(bottom + 1));
    std::fill(row_at(top), row_at(top + count), erased);
  }
}

void TerminalRenderer::FinishFrame(const TextScreen& screen, State& state, std::string* out) const {
  // The screen counts its cursor from 1 and the pen from 0; a cursor outside the screen is shown
  // at the nearest edge.
  const int row = std::clamp(screen.cursor_row(), 1, kRows) - 1;
  const int column = std::clamp(screen.cursor_column(), 1, kColumns) - 1;
  MoveTo(row, column, state.pen, out);
}

// The rows, if any, that moved as a block: the region and the rows by which
// its content went up (positive) or down (negative).
std::vector<TerminalRenderer::ScrollCandidate> TerminalRenderer::FindScrolls(
    const Target& target) const {
  std::vector<ScrollCandidate> found;
  // Compares a row of the new frame with a row as the terminal shows it now, which may be a
  // different one.
  auto rows_look = [&](int wanted_row, int shown_row) {
    for (int c = 0; c < kColumns; ++c) {
      if (!Looks(state_.cells[shown_row * kColumns + c], target[wanted_row * kColumns + c])) {
        return false;
      }
    }
    return true;
  };
  bool same[kRows];
  int first = -1, last = -1;
  for (int row = 0; row < kRows; ++row) {
    same[row] = rows_look(row, row);
    if (!same[row]) {
      if (first < 0) first = row;
      last = row;
    }
  }
  // No scroll is looked for when nothing changed or when the changes span only one or two rows.
  if (first < 0 || last - first < 2) return found;
  std::vector<std::pair<int, int>> regions = {{first, last}};
  const Pen& pen = state_.pen;
  // The region in force is tried as well, since using it again saves the csr, provided it lies
  // within the screen.
  if (pen.region_top >= 0 && pen.region_bottom < kRows && pen.region_bottom - pen.region_top >= 2 &&
      (pen.region_top != first || pen.region_bottom != last)) {
    regions.emplace_back(pen.region_top, pen.region_bottom);
  }
  for (auto [top, bottom] : regions) {
    int best_shift = 0, best_rows = 0;
    // At least two rows of the region keep their content: rows 0 to 24 allow shifts of up to 23
    // either way.
    for (int shift = -(bottom - top - 1); shift <= bottom - top - 1; ++shift) {
      if (shift == 0) continue;
      if (shift < 0 && controls_.ri.empty() && controls_.rin.empty()) continue;
      int rows = 0;
      for (int row = top; row <= bottom; ++row) {
        const int from = row + shift;
        // A row that is right already gains nothing and is not counted. If the scroll spoils it,
        // the repair shows in the byte count that Render compares.
        if (from >= top && from <= bottom && !same[row] && rows_look(row, from)) ++rows;
      }
      if (rows > best_rows) {
        best_rows = rows;
        best_shift = shift;
      }
    }
    if (best_rows > 0) found.push_back({top, bottom, best_shift});
  }
  return found;
}

// --- Frames -----------------------------------------------------------------------

void TerminalRenderer::Invalidate(int terminal_rows, int terminal_columns) {
  terminal_rows_ = terminal_rows;
  terminal_columns_ = terminal_columns;
  // No bytes are sent here. The old cells may mean nothing at the new size, so the next Render
  // ignores them.
  valid_ = false;
}

// A terminal with neither control gets nothing, and the bell is silently dropped.
void TerminalRenderer::Bell(std::string* out) const {
  *out += controls_.bel.empty() ? controls_.flash : controls_.bel;
}

void TerminalRenderer::Render(const TextScreen& screen, std::string* out) {
  Target target;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const TextScreen::Cell& cell = screen.At(row, column);
      Shown& shown = target[(row - 1) * kColumns + (column - 1)];
      shown.glyph = kCp437Glyphs[cell.character];
      shown.attributes = attributes_of_[cell.colour];
      shown.erased = false;
    }
  }
  // A clear fills the whole terminal, so the screen's own blank colour may be used for it only
  // when nothing lies outside the screen.
  const bool whole_terminal = terminal_rows_ == kRows && terminal_columns_ == kColumns;
  // The most common blank's attributes: what a clear had best leave.
  Attributes common_blank = attributes_of_[kOrdinaryColour];
  {
    std::vector<std::pair<Attributes, int>> blanks;
    for (const Shown& cell : target) {
      if (cell.glyph != U' ') continue;
      auto kind = std::find_if(blanks.begin(), blanks.end(),
                               [&](const auto& seen) { return seen.first == cell.attributes; });
      if (kind == blanks.end()) {
        blanks.emplace_back(cell.attributes, 1);
      } else {
        ++kind->second;
      }
    }
    int most = 0;
    for (const auto& [attributes, count] : blanks) {
      if (count > most) {
        most = count;
        common_blank = attributes;
      }
    }
  }

  std::optional<std::string> best;
  State best_state;
  // The state is kept with its bytes, since each way leaves the pen and the erased cells
  // different. On a tie the way tried first stays.
  auto consider = [&](const State& state, std::string bytes) {
    if (!best || bytes.size() < best->size()) {
      best = std::move(bytes);
      best_state = state;
    }
  };

  if (!valid_) {
    // Nothing is known: plain attributes, the whole height as scroll
    // region, margins as wanted, then a clear.
    State start;
    std::string preamble = controls_.sgr0;
    start.pen.attributes_known = true;
    if (margins_off_) preamble += controls_.rmam;
    if (!controls_.csr.empty()) {
      SetRegion(0, terminal_rows_ - 1, start.pen, &preamble);
    } else {
      // Without csr the region cannot be changed, so the pen can note the whole height without
      // sending anything.
      start.pen.region_top = 0;
      start.pen.region_bottom = terminal_rows_ - 1;
    }
    const Attributes ordinary = attributes_of_[kOrdinaryColour];
    std::vector<Attributes> clears = {ordinary};
    // On a larger terminal only the ordinary colours will do, as the rest of it must show them.
    // Otherwise the most common blank may save drawing, and plain attributes save the colour
    // controls before the clear.
    if (whole_terminal) {
      clears.push_back(common_blank);
      clears.push_back(Attributes{});
    }
    for (const Attributes& attributes : clears) {
      State state = start;
      std::string bytes = preamble;
      Clear(attributes, state, &bytes);
      if (!whole_terminal) DrawOutside(state, &bytes);
      DrawDifferences(target, state, &bytes);
      FinishFrame(screen, state, &bytes);
      consider(state, std::move(bytes));
    }
    valid_ = true;
  } else {
    {
      // Drawing over what is shown is always possible, so there is a frame to send even when no
      // other way applies. An unchanged screen costs the cursor's motion at most.
      State state = state_;
      std::string bytes;
      DrawDifferences(target, state, &bytes);
      FinishFrame(screen, state, &bytes);
      consider(state, std::move(bytes));
    }
    // A scroll moves the terminal's full rows, so it is tried only when the screen is as wide as
    // they are.
    if (can_scroll_ && terminal_columns_ == kColumns) {
      for (const ScrollCandidate& scroll : FindScrolls(target)) {
        State state = state_;
        std::string bytes;
        // New rows come in at the bottom when content goes up and at the top when it goes down;
        // the last cell of that row stands for the blank wanted there.
        const int scrolled_in_row = scroll.shift > 0 ? scroll.bottom : scroll.top;
        Scroll(scroll.top, scroll.bottom, scroll.shift,
               target[scrolled_in_row * kColumns + kColumns - 1].attributes, state, &bytes);
        DrawDifferences(target, state, &bytes);
        FinishFrame(screen, state, &bytes);
        consider(state, std::move(bytes));
      }
    }
    // When a full page gives way to a nearly empty one, clearing and drawing the little that is
    // left can be shorter than blanking row by row.
    if (whole_terminal && CanErase(common_blank)) {
      State state = state_;
      std::string bytes;
      Clear(common_blank, state, &bytes);
      DrawDifferences(target, state, &bytes);
      FinishFrame(screen, state, &bytes);
      consider(state, std::move(bytes));
    }
  }
  *out += *best;
  // From here on the model describes the terminal as it will be once the bytes in out have been
  // written; the next frame is worked out against it.
  state_ = best_state;
}

// The part of a larger terminal beside and below the screen, blank in the
// ordinary colours, where the clear did not leave it so.
void TerminalRenderer::DrawOutside(State& state, std::string* out) const {
  const Attributes ordinary = attributes_of_[kOrdinaryColour];
  // Where erasing can give the ordinary blank, the clear before this call has done the work.
  if (CanErase(ordinary)) return;
  for (int row = 0; row < terminal_rows_; ++row) {
    // Beside the screen only the columns to its right are filled, below it whole rows. For a
    // screen of 25 by 80 on a terminal of 30 by 100, rows 0 to 24 start at column 80 and rows 25
    // to 29 at 0.
    const int from = row < kRows ? kColumns : 0;
    int to = terminal_columns_;
    if (avoid_last_cell_ && row == terminal_rows_ - 1) --to;
    if (from >= to) continue;
    MoveTo(row, from, state.pen, out);
    PutGlyphs(std::u32string(static_cast<std::size_t>(to - from), U' '), ordinary, state.pen, out);
  }
}

void TerminalRenderer::RenderNotice(std::string_view notice, std::string* out) {
  // Starts from an empty state, because the notice follows a start, a resize or a stop, when
  // nothing shown before can be relied on.
  State state;
  *out += controls_.sgr0;
  state.pen.attributes_known = true;
  if (margins_off_) *out += controls_.rmam;
  if (!controls_.csr.empty()) {
    SetRegion(0, terminal_rows_ - 1, state.pen, out);
  } else {
    state.pen.region_top = 0;
    state.pen.region_bottom = terminal_rows_ - 1;
  }
  const Attributes ordinary = attributes_of_[kOrdinaryColour];
  Clear(ordinary, state, out);
  if (!CanErase(ordinary)) {
    for (int row = 0; row < terminal_rows_; ++row) {
      int to = terminal_columns_;
      if (avoid_last_cell_ && row == terminal_rows_ - 1) --to;
      MoveTo(row, 0, state.pen, out);
      PutGlyphs(std::u32string(static_cast<std::size_t>(to), U' '), ordinary, state.pen, out);
    }
  }
  std::u32string glyphs;
  // Decoded first, so that the notice is cut by glyphs and never inside a UTF-8 sequence.
  for (std::size_t pos = 0; pos < notice.size();) glyphs += DecodeUtf8(notice, &pos);
  for (int row = 0; row < terminal_rows_ && !glyphs.empty(); ++row) {
    // The notice is cut at the terminal's width without regard to words: 57 glyphs on 40 columns
    // give rows of 40 and 17. What does not fit in the terminal's rows is dropped.
    std::size_t width = static_cast<std::size_t>(terminal_columns_);
    if (avoid_last_cell_ && row == terminal_rows_ - 1) --width;
    const std::size_t take = std::min(glyphs.size(), width);
    MoveTo(row, 0, state.pen, out);
    PutGlyphs(std::u32string_view(glyphs).substr(0, take), ordinary, state.pen, out);
    glyphs.erase(0, take);
  }
  // Restore works from this pen, so it is kept, while valid_ stays false so that the next Render
  // clears the notice away.
  state_ = state;
  valid_ = false;
}

void TerminalRenderer::Restore(std::string* out) {
  Pen& pen = state_.pen;
  // The region goes first because setting it loses the cursor's position, which the motion to the
  // bottom row must establish afterwards.
  if (!controls_.csr.empty()) SetRegion(0, terminal_rows_ - 1, pen, out);
  // The attributes must be plain before the final el, which on a terminal with bce would otherwise
  // fill the row with the last background used.
  if (!pen.attributes_known || !(pen.attributes == Attributes{})) {
    *out += controls_.sgr0;
    pen.attributes = Attributes{};
    pen.attributes_known = true;
  }
  if (margins_off_) *out += controls_.smam;
  MoveTo(terminal_rows_ - 1, 0, pen, out);
  // Where the terminal has no screen of its own for full-screen programs,
  // the shell goes on below the last screen: the bottom row is left in the
  // terminal's own colours, not ours.
  if (!palette_.monochrome()) *out += controls_.el;
  valid_ = false;
}

}  // namespace travik
