// Ending a run from wherever the program is.
#ifndef TRAVIK_CONTROL_RUN_END_H_
#define TRAVIK_CONTROL_RUN_END_H_

namespace travik {

/// Thrown to end the run in the ordinary way (a cancelled prompt, Enter in
/// the summary, a mother file without posts) after the caller has done what
/// that end requires; RunProgram catches it. The stack unwinds to one place
/// that closes what is still open and restores the terminal.
struct RunEnd {
  int exit_code = 0;
};

[[noreturn]] inline void EndRun(int exit_code) { throw RunEnd{exit_code}; }

}  // namespace travik

#endif  // TRAVIK_CONTROL_RUN_END_H_
