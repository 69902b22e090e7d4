// The end of a run: the summary with its way back, and closing the files.
#ifndef TRAVIK_CONTROL_ENDING_H_
#define TRAVIK_CONTROL_ENDING_H_

#include "control/program_state.h"

namespace travik {

/// Shows the summary. Enter ends the run (form-feed question, CloseFiles,
/// EndRun(0)); Left takes the way back: the shown post is set up to be
/// drawn again from its first line on a cleared screen, and QuitDialog
/// returns without drawing it (the caller's drawing loop does).
void QuitDialog(ProgramState& s);

/// Closes the channels, releases the line store and erases a daughter file
/// that this run created and never copied a post to. Failures are ignored.
/// Safe to call with channels that were never opened.
void CloseFiles(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_CONTROL_ENDING_H_
