// Writing whole rows of text into the screen's character cells.
#ifndef TRAVIK_SCREEN_PUT_ROW_H_
#define TRAVIK_SCREEN_PUT_ROW_H_

#include <string_view>

#include "platform/machine/text_screen.h"

namespace travik {

/// Sets the characters of all 80 cells of row (1-25) from the first 80
/// bytes of text, blanks past its end. Colours, the cursor and the other
/// rows stay as they are; the screen never scrolls.
void PutRow(TextScreen& screen, int row, std::string_view text);

}  // namespace travik

#endif  // TRAVIK_SCREEN_PUT_ROW_H_
