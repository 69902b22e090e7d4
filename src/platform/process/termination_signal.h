// The note a signal leaves that the run must end, for every wait to see.
#ifndef TRAVIK_PLATFORM_PROCESS_TERMINATION_SIGNAL_H_
#define TRAVIK_PLATFORM_PROCESS_TERMINATION_SIGNAL_H_

namespace travik {

/// Notes a signal that asks the run to end; the first one noted is kept.
/// Only sets a flag, so a signal handler may call it.
void NoteTerminationSignal(int signal);

/// The first termination signal noted, or 0.
int CaughtTerminationSignal();

/// Throws TerminationRequest once a termination signal has been noted. For
/// the waits of an output that is slow to take its bytes (a printer pipe,
/// the spooler): the signal cuts such a wait short, and the run then ends
/// instead of waiting on.
void ThrowIfTerminationSignalled();

}  // namespace travik

#endif  // TRAVIK_PLATFORM_PROCESS_TERMINATION_SIGNAL_H_
