// One whole run of the program.
#ifndef TRAVIK_CONTROL_PROGRAM_H_
#define TRAVIK_CONTROL_PROGRAM_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/platform.h"

namespace travik {

/// How a run ended.
struct RunResult {
  int exit_code = 0;
  /// The user ended the run (or the capture held no post), rather than a
  /// signal or a file error: what the screen shows last stays readable.
  bool ordinary_end = false;
  /// The report of the file error that ended the run, or else of a
  /// failure to close the daughter file at its end; empty when neither
  /// happened.
  std::string error;
  /// The report of every print that failed, during the run or when the
  /// printer was closed at its end, in order.
  std::vector<std::string> failed_prints;
  /// After an end by a signal or a file error: the marked posts that were
  /// not copied. (An ordinary end shows them in the summary.)
  std::int64_t marks_left = 0;

  /// Every line for stderr, in order: the failed prints, the error, and
  /// the marked posts not copied.
  std::vector<std::string> StderrLines() const;
};

/// Runs the program on a platform: start-up, file selection, loading and
/// browsing, until the run ends. However it ends, the files are closed the
/// same way (CloseFiles). Ordinary ends give exit code 0; a file error, or
/// a failure to close the daughter file at the end, gives 1 with its
/// report; a print that failed gives its report and, where the exit code
/// would be 0, makes it 1; a termination request gives 128 + the signal,
/// whatever failed.
RunResult RunProgram(Platform& platform);

}  // namespace travik

#endif  // TRAVIK_CONTROL_PROGRAM_H_
