#include "control/program.h"

#include <new>

#include "control/ending.h"
#include "control/run.h"
#include "control/startup.h"
#include "platform/process/termination.h"

namespace travik {

namespace {

std::string Report(const FileError& error) { return "travik: " + error.Message(); }

std::string MarksLeftReport(std::int64_t marks) {
  return "travik: " + std::to_string(marks) +
         (marks == 1 ? " marked post was not copied" : " marked posts were not copied");
}

}  // namespace

std::vector<std::string> RunResult::StderrLines() const {
  std::vector<std::string> lines = failed_prints;
  if (!error.empty()) lines.push_back(error);
  if (marks_left > 0) lines.push_back(MarksLeftReport(marks_left));
  return lines;
}

RunResult RunProgram(Platform& platform) {
  Run run(platform);
  RunResult result;
  try {
    MainProgram(run);
    result.ordinary_end = true;
  } catch (const TerminationRequest& request) {
    // Asked to stop by a signal or a lost terminal: the files are closed as
    // at an ordinary end, so every copy made stays in the daughter file.
    result.exit_code = 128 + request.signal;
  } catch (const FileError& error) {
    result.exit_code = 1;
    result.error = Report(error);
  } catch (const std::bad_alloc&) {
    // A post larger than all the memory the store could have: the run
    // ends as at a file error, with the copies made kept.
    result.exit_code = 1;
    result.error = "travik: out of memory";
  }
  // Marks that no summary showed are named on stderr.
  if (!result.ordinary_end) result.marks_left = run.store.marks().count();

  const ClosingFailures closing = CloseFiles(run.store, run.outputs);
  for (const FileError& failure : run.failed_prints) {
    result.failed_prints.push_back(Report(failure));
  }
  if (closing.printer) result.failed_prints.push_back(Report(*closing.printer));
  // After a failure to write the daughter file, closing it fails the same
  // way: that was reported already.
  if (closing.daughter_file && result.error.empty()) result.error = Report(*closing.daughter_file);
  if (result.exit_code == 0 && (!result.error.empty() || !result.failed_prints.empty())) {
    result.exit_code = 1;
  }
  return result;
}

}  // namespace travik
