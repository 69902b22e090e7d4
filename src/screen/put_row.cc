/*
 * Hands a row's text to the screen, which fills the cells.
 */
#include "screen/put_row.h"

namespace travik {

void PutRow(TextScreen& screen, int row, std::string_view text) {
  screen.SetRowCharacters(row, text);
}

}  // namespace travik
