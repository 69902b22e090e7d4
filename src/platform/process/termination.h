// Ways a run ends from deep inside the program without being a return.
#ifndef TRAVIK_PLATFORM_PROCESS_TERMINATION_H_
#define TRAVIK_PLATFORM_PROCESS_TERMINATION_H_

#include <string>

namespace travik {

/// The run must end now because the user or the system asked for it: a
/// SIGTERM or SIGHUP arrived, the terminal went away, or a key script ran
/// out. The program closes its files as at an ordinary end and exits with
/// 128 + signal.
struct TerminationRequest {
  int signal;
};

/// A failed open, read or write of the mother file, the daughter file or the
/// printer. The program ends the run at once: the terminal is restored and
/// one line on stderr says "<operation> <file>: <reason>"; exit code 1.
struct FileError {
  std::string operation;  // "open", "read", "write", "create", ...
  std::string file;       // the name as the user gave it (UTF-8)
  std::string reason;     // the system's reason, as strerror gives it

  std::string Message() const { return "cannot " + operation + " " + file + ": " + reason; }
};

}  // namespace travik

#endif  // TRAVIK_PLATFORM_PROCESS_TERMINATION_H_
