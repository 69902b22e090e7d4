#include "control/program.h"

#include "control/ending.h"
#include "control/run.h"
#include "control/startup.h"
#include "platform/process/termination.h"

namespace travik {

namespace {

/// Closes whatever channel is still open, flushing what was written to
/// it, and erases nothing: the way out after a file error, which has been
/// reported already, so a further failure here is not.
void CloseChannels(Run& run) {
  for (auto* channel : {&run.outputs.DaughterFile, &run.outputs.PrinterFile}) {
    if (*channel) {
      try {
        (*channel)->Close();
      } catch (const FileError&) {
      }
      channel->reset();
    }
  }
  run.store.CloseMother();
}

}  // namespace

RunResult RunProgram(Platform& platform) {
  Run run(platform);
  RunResult result;
  try {
    MainProgram(run);
  } catch (const TerminationRequest& request) {
    // Asked to stop by a signal or a lost terminal: the files are closed as
    // at an ordinary end, so every copy made stays in the daughter file. A
    // failed close is reported, and the exit code still tells the signal.
    result.exit_code = 128 + request.signal;
    try {
      CloseFiles(run.store, run.outputs);
    } catch (const FileError& error) {
      result.error = "travik: " + error.Message();
    }
  } catch (const FileError& error) {
    result.exit_code = 1;
    result.error = "travik: " + error.Message();
  }
  CloseChannels(run);
  return result;
}

}  // namespace travik
