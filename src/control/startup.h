// Start-up: the colours, the help screen, the files, the first batch and
// the first post.
#ifndef TRAVIK_CONTROL_STARTUP_H_
#define TRAVIK_CONTROL_STARTUP_H_

#include "control/run.h"

namespace travik {

/// Start-up (the colours from the video mode, the help screen unless both
/// names were given, the choice of files), the first load, the first post
/// and then browsing. Never returns: the run ends by EndRun (or an
/// exception from the platform).
[[noreturn]] void MainProgram(Run& run);

}  // namespace travik

#endif  // TRAVIK_CONTROL_STARTUP_H_
