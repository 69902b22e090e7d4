#include "platform/terminal/terminal_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace travik {
namespace {

volatile sig_atomic_t redraw_requested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t stop_requested = 0;

extern "C" void NoteTermination(int signal) { NoteTerminationSignal(signal); }

extern "C" void NoteRedrawRequest(int) { redraw_requested = 1; }

extern "C" void NoteContinued(int) {
  continued = 1;
  redraw_requested = 1;
}

extern "C" void NoteStopRequest(int) { stop_requested = 1; }

struct CaughtSignal {
  int signal;
  void (*handler)(int);
};
// A new size, or going on after a stop (while stopped, the shell showed
// its own screen and set the terminal's modes back to its own), asks for a
// redraw. A stop asked for (kill -TSTP; the keys never send it, as they are
// read raw) is carried out between two screens, not in the handler.
constexpr CaughtSignal kCaughtSignals[] = {
    {SIGTERM, NoteTermination},  {SIGHUP, NoteTermination},   {SIGINT, NoteTermination},
    {SIGWINCH, NoteRedrawRequest}, {SIGCONT, NoteContinued}, {SIGTSTP, NoteStopRequest},
};
constexpr int kSignalCount = sizeof kCaughtSignals / sizeof kCaughtSignals[0];

struct sigaction previous_actions[kSignalCount];
struct sigaction previous_pipe_action;
bool catching = false;

// The signals that may interrupt a wait: all those caught.
sigset_t WaitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const CaughtSignal& caught : kCaughtSignals) sigaddset(&set, caught.signal);
  return set;
}

}  // namespace

void CatchTerminationSignals() {
  if (catching) return;
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    action.sa_handler = kCaughtSignals[i].handler;
    sigaction(kCaughtSignals[i].signal, &action, &previous_actions[i]);
    // A stop that whoever started the program ignores stays ignored.
    if (kCaughtSignals[i].signal == SIGTSTP && previous_actions[i].sa_handler == SIG_IGN) {
      sigaction(SIGTSTP, &previous_actions[i], nullptr);
    }
  }
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, &previous_pipe_action);
  catching = true;
}

void ReleaseTerminationSignals() {
  if (!catching) return;
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kCaughtSignals[i].signal, &previous_actions[i], nullptr);
  }
  sigaction(SIGPIPE, &previous_pipe_action, nullptr);
  catching = false;
}

bool TakeRedrawRequest() {
  if (redraw_requested == 0) return false;
  redraw_requested = 0;
  return true;
}

bool TakeContinued() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

bool TakeStopRequest() {
  if (stop_requested == 0) return false;
  stop_requested = 0;
  return true;
}

void StopAsAsked() {
  // The stop's own action for a moment: the process stops here, and goes
  // on when it is continued. The system drops the stop where no shell
  // could continue the program (an orphaned process group), and it goes
  // on at once.
  struct sigaction stop = {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  struct sigaction ours;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t only_stop, before;
  sigemptyset(&only_stop);
  sigaddset(&only_stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &only_stop, &before);
  kill(getpid(), SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

InputWait WaitForInput(int fd) {
  pollfd entry = {fd, POLLIN, 0};
  const InputWait result = WaitForAnyInput(&entry, 1, -1);
  if (result == InputWait::kInput && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    return InputWait::kHangUp;
  }
  return result;
}

InputWait WaitForAnyInput(pollfd* entries, int count, int timeout_ms) {
  // The signals are held back between the test of the flag and the wait;
  // ppoll lets them in atomically, so none slips through unnoticed.
  const sigset_t wait_signals = WaitSignals();
  sigset_t outside;
  pthread_sigmask(SIG_BLOCK, &wait_signals, &outside);
  if (CaughtTerminationSignal() != 0 || redraw_requested != 0 || stop_requested != 0) {
    pthread_sigmask(SIG_SETMASK, &outside, nullptr);
    return InputWait::kInterrupted;
  }
  sigset_t during = outside;
  for (const CaughtSignal& caught : kCaughtSignals) sigdelset(&during, caught.signal);

  const timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
  const int ready =
      ppoll(entries, static_cast<nfds_t>(count), timeout_ms < 0 ? nullptr : &limit, &during);
  const int error = errno;
  pthread_sigmask(SIG_SETMASK, &outside, nullptr);

  if (ready < 0) return error == EINTR ? InputWait::kInterrupted : InputWait::kHangUp;
  return ready == 0 ? InputWait::kTimedOut : InputWait::kInput;
}

}  // namespace travik
