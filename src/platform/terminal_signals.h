// The signals that end a run in the terminal, and a wait for terminal input
// that such a signal or a resize cuts short.
#ifndef TRAVIK_PLATFORM_TERMINAL_SIGNALS_H_
#define TRAVIK_PLATFORM_TERMINAL_SIGNALS_H_

namespace travik {

/// Catches SIGTERM, SIGHUP and SIGINT; the handler only notes the signal,
/// which CaughtTerminationSignal then reports. Must come before curses
/// starts, so that curses leaves these signals to us.
void CatchTerminationSignals();
/// Gives the signals back to the handlers they had before.
void ReleaseTerminationSignals();
/// The first termination signal caught, or 0.
int CaughtTerminationSignal();

enum class InputWait {
  kInput,        // fd has something to read
  kInterrupted,  // a signal came (a termination signal, or a resize)
  kHangUp,       // the terminal is gone
  kTimeout,
};

/// Waits without using CPU until fd can be read, a signal arrives or
/// timeout_ms passes (-1: no limit). A termination signal that arrives just
/// before the wait still cuts it short.
InputWait WaitForInput(int fd, int timeout_ms);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_SIGNALS_H_
