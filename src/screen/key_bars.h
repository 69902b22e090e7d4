// The two key bars on rows 23 to 25 while posts are browsed.
#ifndef TRAVIK_SCREEN_KEY_BARS_H_
#define TRAVIK_SCREEN_KEY_BARS_H_

#include <cstdint>
#include <string>

#include "control/program_state.h"

namespace travik {

/// A count as the status bar shows it: right-aligned in four characters,
/// a number of five digits or more keeping its first four digits.
std::string FourCharacterCount(std::int64_t count);

/// Formats PostNumberText and draws the status bar.
void DrawStatusBar(ProgramState& s);

/// Draws the paging bar.
void DrawPagingBar(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_SCREEN_KEY_BARS_H_
