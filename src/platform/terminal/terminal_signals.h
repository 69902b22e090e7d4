// The signals that end a run in the terminal or ask for the screen to be
// drawn anew, and a wait for terminal input that such a signal cuts short.
#ifndef TRAVIK_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_
#define TRAVIK_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_

#include <poll.h>

#include "platform/process/termination_signal.h"

namespace travik {

/// Catches SIGTERM, SIGHUP and SIGINT, SIGWINCH and SIGCONT, and SIGTSTP
/// unless it is ignored; the handlers only note the signal, which
/// CaughtTerminationSignal (platform/process/termination_signal.h),
/// TakeRedrawRequest, TakeContinued and TakeStopRequest then report. Ignores SIGPIPE, so that a printer pipe
/// whose reader has gone fails its write (a file error with the ordinary
/// report) instead of killing the program with the terminal left raw.
/// Must come before curses starts, so that curses leaves these signals to
/// us, and before any output channel is opened.
void CatchTerminationSignals();
/// Gives the signals back to the handlers they had before.
void ReleaseTerminationSignals();
/// True once after the terminal changed size or the program went on after
/// a stop: what the terminal shows is no longer known.
bool TakeRedrawRequest();
/// True once after the program went on after a stop: the terminal's modes
/// may be the shell's now.
bool TakeContinued();
/// True once after a stop was asked for (SIGTSTP).
bool TakeStopRequest();
/// Stops the program as SIGTSTP does by default, and returns when it is
/// continued, or at once where nothing could continue it. The caller gives
/// the terminal back first and takes it again after.
void StopAsAsked();

enum class InputWait {
  kInput,        // fd has something to read
  kInterrupted,  // a signal came (a termination signal or a redraw request)
  kHangUp,       // the terminal is gone
  kTimedOut,     // the time given ran out first
};

/// Waits without using CPU, as long as it takes, until fd can be read or a
/// signal arrives. A signal that arrives just before the wait still cuts
/// it short.
InputWait WaitForInput(int fd);

/// The same over count descriptors at once, for at most timeout_ms
/// milliseconds (-1: as long as it takes): kInput when at least one of
/// them can be read or has hung up (their revents tell which), kHangUp
/// only when the wait itself fails.
InputWait WaitForAnyInput(pollfd* entries, int count, int timeout_ms);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_
