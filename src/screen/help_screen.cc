#include "screen/help_screen.h"

#include <string>

#include "screen/put_row.h"
#include "screen/screen_texts.h"

namespace travik {

namespace {

constexpr std::string_view kHelpIndent = "     ";
constexpr std::size_t kMaxHelpText = 80;

/// Writes a help text on its row, indented by five blanks; what would fall
/// beyond column 80 is lost.
void HelpLine(TextScreen& screen, int row, std::string_view text) {
  std::string line(kHelpIndent);
  line.append(text.substr(0, kMaxHelpText));
  PutRow(screen, row, line);
}

}  // namespace

void ShowHelp(Console& console, TextScreen& screen, Keyboard& keyboard) {
  console.ClearWindow();
  int row = 1;
  for (std::string_view text : screen_texts::kHelpRows) {
    // An empty row keeps the blanks of the clear.
    if (!text.empty()) HelpLine(screen, row, text);
    ++row;
  }
  keyboard.ReadKeyByte();
  console.ClearWindow();
}

}  // namespace travik
