#include "platform/terminal_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <ctime>

namespace travik {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t caught_signal = 0;
struct sigaction previous_actions[3];
bool catching = false;

extern "C" void NoteTerminationSignal(int signal) {
  if (caught_signal == 0) caught_signal = signal;
}

// The signals that may interrupt a wait: the termination signals and the
// window-size change that curses catches.
sigset_t WaitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kTerminationSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

void CatchTerminationSignals() {
  if (catching) return;
  struct sigaction action = {};
  action.sa_handler = NoteTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kTerminationSignals[i], &action, &previous_actions[i]);
  catching = true;
}

void ReleaseTerminationSignals() {
  if (!catching) return;
  for (int i = 0; i < 3; ++i) sigaction(kTerminationSignals[i], &previous_actions[i], nullptr);
  catching = false;
}

int CaughtTerminationSignal() { return caught_signal; }

InputWait WaitForInput(int fd, int timeout_ms) {
  // The signals are held back between the test of the flag and the wait;
  // ppoll lets them in atomically, so none slips through unnoticed.
  const sigset_t wait_signals = WaitSignals();
  sigset_t outside;
  pthread_sigmask(SIG_BLOCK, &wait_signals, &outside);
  if (caught_signal != 0) {
    pthread_sigmask(SIG_SETMASK, &outside, nullptr);
    return InputWait::kInterrupted;
  }
  sigset_t during = outside;
  for (int signal : kTerminationSignals) sigdelset(&during, signal);
  sigdelset(&during, SIGWINCH);

  pollfd entry = {fd, POLLIN, 0};
  timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  const int ready = ppoll(&entry, 1, timeout_ms < 0 ? nullptr : &limit, &during);
  const int error = errno;
  pthread_sigmask(SIG_SETMASK, &outside, nullptr);

  if (ready < 0) return error == EINTR ? InputWait::kInterrupted : InputWait::kHangUp;
  if (ready == 0) return InputWait::kTimeout;
  if ((entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return InputWait::kHangUp;
  return InputWait::kInput;
}

}  // namespace travik
