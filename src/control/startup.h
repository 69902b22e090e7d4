// Start-up: the colours, the help screen, the files, the first batch and
// the first post.
#ifndef TRAVIK_CONTROL_STARTUP_H_
#define TRAVIK_CONTROL_STARTUP_H_

#include "control/run.h"

namespace travik {

/// Start-up (the colours from the video mode, the help screen unless both
/// names were given, the choice of files), the first load, the first post
/// and then browsing. Returns at an ordinary end of the run: a cancelled
/// prompt, a mother file without posts, or Enter in the summary; the files
/// are still open then, for the caller to close. A file error or a
/// request to stop comes as an exception (FileError, TerminationRequest).
void MainProgram(Run& run);

}  // namespace travik

#endif  // TRAVIK_CONTROL_STARTUP_H_
