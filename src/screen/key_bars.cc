/*
 * Puts together the text of the bars below the browsed posts and writes each as three rows: top
 * frame, text and bottom frame. The status and paging bars fill one line between constant frames,
 * so their labels and counts must keep their widths. The post list's bar instead builds its frames
 * along with its text. Key names come from KeyLabel, which pads a letter to the width of the key
 * name it replaces.
 */
#include "screen/key_bars.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screen/put_row.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {
// The exact width of a count in the status bar, and the least width of one in the list's bar.
constexpr std::size_t kCountWidth = 4;
/// The bars are 79 characters wide; column 80 stays blank.
constexpr std::size_t kBarColumns = 79;
/// The frames' characters, for the bar whose cells are laid out as its
/// counts need; each is one CP437 byte.
constexpr std::string_view kFrameCharacters = "║═╔╦╗╚╩╝"_cp437;
// Each position follows the order in kFrameCharacters, so a character moved there must be moved
// here too.
constexpr std::string_view kVertical = kFrameCharacters.substr(0, 1);
constexpr std::string_view kHorizontal = kFrameCharacters.substr(1, 1);
constexpr std::string_view kTopLeft = kFrameCharacters.substr(2, 1);
constexpr std::string_view kTopJunction = kFrameCharacters.substr(3, 1);
constexpr std::string_view kTopRight = kFrameCharacters.substr(4, 1);
constexpr std::string_view kBottomLeft = kFrameCharacters.substr(5, 1);
constexpr std::string_view kBottomJunction = kFrameCharacters.substr(6, 1);
constexpr std::string_view kBottomRight = kFrameCharacters.substr(7, 1);

void DrawBar(TextScreen& screen, std::string_view line) {
  PutRow(screen, 23, screen_texts::kBarTopFrame);
  PutRow(screen, 24, line);
  PutRow(screen, 25, screen_texts::kBarBottomFrame);
}
// 7 becomes three blanks and 7, and 12345 becomes 1234. Cutting first keeps the subtraction from
// wrapping below zero.
std::string FourCharacterCount(std::int64_t count) {
  std::string text = std::to_string(count).substr(0, kCountWidth);
  text.insert(0, kCountWidth - text.size(), ' ');
  return text;
}

}  // namespace

// The line shows copied_count before post_number, the reverse of the parameters' order.
void DrawStatusBar(TextScreen& screen, std::int64_t post_number, std::int64_t copied_count,
                   KeyLabels labels) {
  std::string line(screen_texts::kStatusLineStart);
  line += KeyLabel(KeyPlace::kPostAtRest, Command::kCopy, labels);
  line += screen_texts::kStatusLineCopy;
  line += KeyLabel(KeyPlace::kPostAtRest, Command::kSummary, labels);
  line += screen_texts::kStatusLineQuit;
  line += FourCharacterCount(copied_count);
  line += screen_texts::kStatusLineOf;
  line += FourCharacterCount(post_number);
  line += screen_texts::kStatusLineEnd;
  DrawBar(screen, line);
}

void DrawPagingBar(TextScreen& screen, KeyLabels labels) {
  std::string line(screen_texts::kStatusLineStart);
  line += KeyLabel(KeyPlace::kPageWait, Command::kCopy, labels);
  line += screen_texts::kPagingLineEnd;
  DrawBar(screen, line);
}

void DrawPostListBar(TextScreen& screen, std::int64_t marked, std::int64_t in_memory,
                     KeyLabels labels, std::optional<std::int64_t> shown) {
  // 250 posts give width 4, 12345 posts give 5.
  const std::size_t width = std::max(kCountWidth, std::to_string(in_memory).size());
  const auto add_number = [width](std::string& text, std::int64_t number) {
    const std::string digits = std::to_string(number);
    // The min makes the padding zero for a number wider than width, where a plain subtraction
    // would wrap.
    text.append(width - std::min(width, digits.size()), ' ');
    text += digits;
  };
  std::string count;
  if (shown) {
    count += screen_texts::kListShown;
    add_number(count, *shown);
    count += ' ';
  }
  count += screen_texts::kListMarked;
  add_number(count, marked);
  count += screen_texts::kListOf;
  add_number(count, in_memory);

  // Needs a name of its own: cells holds only views, and a view of a temporary would dangle before
  // the bar is drawn.
  const std::string copy_cell =
      KeyLabel(KeyPlace::kPostList, Command::kCopy, labels) + std::string(screen_texts::kListCopy);
  std::vector<std::string_view> cells = {screen_texts::kListShowCell, screen_texts::kListMarkCell,
                                         copy_cell, screen_texts::kListBackCell};
  // Counts each cell with the border after it: cells of 10 and 12 give 1 + 11 + 13 = 25. It reads
  // cells by reference, so the loop below sees every cell it drops.
  const auto keys_width = [&cells] {
    std::size_t columns = 1;  // the left border
    for (std::string_view cell : cells) columns += cell.size() + 1;
    return columns;
  };
  // The count's cell keeps a blank after the count, and the right border.
  while (!cells.empty() && keys_width() + count.size() + 2 > kBarColumns) cells.pop_back();
  // With keys 50 columns wide the count's cell gets 79 - 1 - 50 = 28, and 50 + 28 + 1 fills the
  // bar.
  const std::size_t count_cell = kBarColumns - 1 - keys_width();
  // The max matters once no key cell is left to drop: resize then never shortens the count.
  count.resize(std::max(count_cell, count.size()), ' ');

  std::string top(kTopLeft);
  std::string line(kVertical);
  std::string bottom(kBottomLeft);
  // A cell: its text between borders, and lines above and below as wide,
  // closed by a junction or the bar's corners.
  const auto add_cell = [&](std::string_view text, std::string_view top_end,
                            std::string_view bottom_end) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      top += kHorizontal;
      bottom += kHorizontal;
    }
    top += top_end;
    bottom += bottom_end;
    line += text;
    line += kVertical;
  };
  // The count's cell comes last and closes the bar with its corners, even when no key cell
  // remains.
  for (std::string_view cell : cells) add_cell(cell, kTopJunction, kBottomJunction);
  add_cell(count, kTopRight, kBottomRight);
  PutRow(screen, 23, top);
  PutRow(screen, 24, line);
  PutRow(screen, 25, bottom);
}

}  // namespace travik
