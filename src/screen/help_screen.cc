#include "screen/help_screen.h"

#include <string>

#include "screen/put_row.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {
constexpr std::string_view kHelpIndent = "     ";
constexpr std::size_t kMaxHelpText = 80;
}  // namespace

void HelpLine(ProgramState& s, std::string_view text) {
  std::string row(kHelpIndent);
  row.append(text.substr(0, kMaxHelpText));
  PutRow(s, s.ScreenRow, row);
  ++s.ScreenRow;
}

void ShowHelp(ProgramState& s) {
  s.platform.console.ClearWindow();
  s.ScreenRow = 1;
  for (std::string_view text : screen_texts::kHelpRows) {
    // An empty row keeps the blanks of the clear.
    if (text.empty()) {
      ++s.ScreenRow;
    } else {
      HelpLine(s, text);
    }
  }
  s.AnyKey = s.platform.keyboard.ReadKeyByte();
  s.platform.console.ClearWindow();
}

}  // namespace travik
