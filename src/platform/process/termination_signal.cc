/*
 * Records the first termination signal noted and never clears it, so each later poll throws a
 * TerminationRequest with that same number.
 */
#include "platform/process/termination_signal.h"

#include <signal.h>

#include "platform/process/termination.h"

namespace travik {
namespace {

volatile sig_atomic_t caught_signal = 0;

}  // namespace

void NoteTerminationSignal(int signal) {
  if (caught_signal == 0) caught_signal = signal;
}

int CaughtTerminationSignal() { return caught_signal; }

void ThrowIfTerminationSignalled() {
  if (const int signal = caught_signal) throw TerminationRequest{signal};
}

}  // namespace travik
