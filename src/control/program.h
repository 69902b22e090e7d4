// One whole run of the program.
#ifndef TRAVIK_CONTROL_PROGRAM_H_
#define TRAVIK_CONTROL_PROGRAM_H_

#include <string>

#include "platform/machine/platform.h"

namespace travik {

/// How a run ended.
struct RunResult {
  int exit_code = 0;
  /// The error report line for stderr after a file error, else empty.
  std::string error;
};

/// Runs the program on a platform: start-up, file selection, loading and
/// browsing, until the run ends. Ordinary ends give exit code 0; a file
/// error, also one in closing the files at the end, gives 1 with its
/// report; a termination request closes the files as an ordinary end would
/// and gives 128 + the signal (with the report of a failed close, if any).
RunResult RunProgram(Platform& platform);

}  // namespace travik

#endif  // TRAVIK_CONTROL_PROGRAM_H_
