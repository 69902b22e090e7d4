// The end of a run: the summary with its way back, and closing the files.
#ifndef TRAVIK_CONTROL_ENDING_H_
#define TRAVIK_CONTROL_ENDING_H_

#include "control/batch_store.h"
#include "control/run.h"
#include "output/output_channels.h"

namespace travik {

/// Shows the summary. Enter ends the run: the form-feed question, then
/// CloseFiles (a failed close throws its FileError), and true. Left takes
/// the way back, when a post is shown to go back to: the shown post is set
/// up to be drawn again from its first line on a cleared screen, and
/// QuitDialog gives false without drawing it.
[[nodiscard]] bool QuitDialog(Run& run);

/// The summary alone: Enter ends the run as in QuitDialog (true); Left,
/// when a post is shown to go back to, gives false, and what is shown
/// again is the caller's (the post list draws itself again).
[[nodiscard]] bool ShowSummary(Run& run);

/// Closes the channels and the mother file, releases the batch and erases
/// a daughter file that this run created and never copied a post to,
/// while it is still that file and empty. Everything is closed even when
/// a close fails; then the first failure is thrown (FileError). Safe to
/// call with channels that were never opened.
void CloseFiles(BatchStore& store, OutputChannels& outputs);

}  // namespace travik

#endif  // TRAVIK_CONTROL_ENDING_H_
