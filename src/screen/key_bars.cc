#include "screen/key_bars.h"

#include <string>

#include "screen/put_row.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {
constexpr std::size_t kCountWidth = 4;

void DrawBar(TextScreen& screen, std::string_view line) {
  PutRow(screen, 23, screen_texts::kBarTopFrame);
  PutRow(screen, 24, line);
  PutRow(screen, 25, screen_texts::kBarBottomFrame);
}
std::string FourCharacterCount(std::int64_t count) {
  std::string text = std::to_string(count).substr(0, kCountWidth);
  text.insert(0, kCountWidth - text.size(), ' ');
  return text;
}

}  // namespace

void DrawStatusBar(TextScreen& screen, std::int64_t post_number, std::int64_t copied_count) {
  std::string line(screen_texts::kStatusLineStart);
  line += FourCharacterCount(copied_count);
  line += screen_texts::kStatusLineOf;
  line += FourCharacterCount(post_number);
  line += screen_texts::kStatusLineEnd;
  DrawBar(screen, line);
}

void DrawPagingBar(TextScreen& screen) { DrawBar(screen, screen_texts::kPagingLine); }

}  // namespace travik
