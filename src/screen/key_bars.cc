#include "screen/key_bars.h"

#include "screen/put_row.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {
constexpr std::size_t kCountWidth = 4;

void DrawBar(ProgramState& s, std::string_view line) {
  PutRow(s, 23, screen_texts::kBarTopFrame);
  PutRow(s, 24, line);
  PutRow(s, 25, screen_texts::kBarBottomFrame);
}
}  // namespace

std::string FourCharacterCount(std::int64_t count) {
  std::string text = std::to_string(count).substr(0, kCountWidth);
  text.insert(0, kCountWidth - text.size(), ' ');
  return text;
}

void DrawStatusBar(ProgramState& s) {
  s.PostNumberText = FourCharacterCount(s.PostNumber);
  std::string line(screen_texts::kStatusLineStart);
  line += s.CopiedCountText;
  line += screen_texts::kStatusLineOf;
  line += s.PostNumberText;
  line += screen_texts::kStatusLineEnd;
  DrawBar(s, line);
}

void DrawPagingBar(ProgramState& s) { DrawBar(s, screen_texts::kPagingLine); }

}  // namespace travik
