// The end of a run: the summary with its way back, and closing the files.
#ifndef TRAVIK_CONTROL_ENDING_H_
#define TRAVIK_CONTROL_ENDING_H_

#include <optional>

#include "control/batch_store.h"
#include "control/run.h"
#include "output/output_channels.h"

namespace travik {

/// Shows the summary, with the number of marked posts not copied on a row
/// of its own while there are any. Enter ends the run: the form-feed
/// question, then true; closing the files is the end of the run's
/// (RunProgram). Left takes the way back, when a post is shown to go back
/// to: the shown post is set up to be drawn again from its first line on a
/// cleared screen, and QuitDialog gives false without drawing it.
[[nodiscard]] bool QuitDialog(Run& run);

/// The summary alone: Enter ends the run as in QuitDialog (true); Left,
/// when a post is shown to go back to, gives false, and what is shown
/// again is the caller's (the post list draws itself again); with none,
/// Left rings the bell.
[[nodiscard]] bool ShowSummary(Run& run);

/// What closing the files found wrong: the daughter file's failure, and
/// the printer's (the printer as the daughter included), each if any.
struct ClosingFailures {
  std::optional<FileError> daughter_file;
  std::optional<FileError> printer;
};

/// Closes the channels and the mother file, releases the batch and erases
/// a daughter file that this run created and never copied a post to,
/// while it is still that file and empty. Everything is closed even when
/// a close fails; the failures come back. The one way every run ends,
/// however it ended: safe to call with channels that were never opened.
ClosingFailures CloseFiles(BatchStore& store, OutputChannels& outputs);

}  // namespace travik

#endif  // TRAVIK_CONTROL_ENDING_H_
