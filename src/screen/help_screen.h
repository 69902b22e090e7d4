// The help screen shown at start when a file name is missing.
#ifndef TRAVIK_SCREEN_HELP_SCREEN_H_
#define TRAVIK_SCREEN_HELP_SCREEN_H_

#include <string_view>

#include "control/program_state.h"

namespace travik {

/// Writes text indented by five blanks on row ScreenRow, then moves
/// ScreenRow down one row.
void HelpLine(ProgramState& s, std::string_view text);

/// Shows the help screen, reads one key byte into AnyKey (an extended key's
/// scan code stays pending) and clears the screen.
void ShowHelp(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_SCREEN_HELP_SCREEN_H_
