// Start-up and the main key loop.
#ifndef TRAVIK_CONTROL_STARTUP_H_
#define TRAVIK_CONTROL_STARTUP_H_

#include "control/program_state.h"

namespace travik {

/// Brings the state to its defaults, chooses the colours from the video
/// mode, shows the help screen unless both names were given (else clears
/// the screen), and has the mother and daughter files chosen.
void InitProgram(ProgramState& s);

/// Start-up, the first load, the first post and the main key loop. Never
/// returns: the run ends by EndRun (or an exception from the platform).
[[noreturn]] void MainProgram(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_CONTROL_STARTUP_H_
