#include "control/program.h"

#include "control/ending.h"
#include "control/program_state.h"
#include "control/run_end.h"
#include "control/startup.h"
#include "platform/termination.h"

namespace travik {

namespace {

/// Closes whatever channel is still open, flushing what was written to
/// it, and erases nothing: the way out after a file error.
void CloseChannels(ProgramState& s) {
  for (auto* channel : {&s.DaughterFile, &s.PrinterFile}) {
    if (*channel) {
      try {
        (*channel)->Close();
      } catch (const FileError&) {
      }
      channel->reset();
    }
  }
  s.MotherFile.reset();
}

}  // namespace

RunResult RunProgram(Platform& platform) {
  ProgramState s(platform);
  RunResult result;
  try {
    MainProgram(s);
  } catch (const RunEnd& end) {
    result.exit_code = end.exit_code;
  } catch (const TerminationRequest& request) {
    // Asked to stop by a signal or a lost terminal: the files are closed as
    // at an ordinary end, so every copy made stays in the daughter file.
    CloseFiles(s);
    result.exit_code = 128 + request.signal;
  } catch (const FileError& error) {
    result.exit_code = 1;
    result.error = "travik: " + error.Message();
  }
  CloseChannels(s);
  return result;
}

}  // namespace travik
