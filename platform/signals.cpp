// Stop-signal flag set from the signal handler (async-signal-safe: one sig_atomic_t store).
#include "platform/signals.h"

#include <csignal>
#include <cstring>

namespace {

// A single slot: a second signal before the flag is cleared replaces the first one's number.
volatile sig_atomic_t stopSignal = 0;
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int signalNumber) { stopSignal = signalNumber; }

// Serves both installing and restoring, since SIG_DFL fits the same parameter. A refused signal
// does not stop the loop: the others are still set, and the result is 0.
int setAction(void (*handler)(int)) {
  int ok = 1;
  for (int s : kStopSignals) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    if (sigaction(s, &action, nullptr) != 0) ok = 0;
  }
  return ok;
}

}  // namespace

int signalsInstallStopHandler() { return setAction(onStopSignal); }

int signalsStopPending() { return stopSignal; }

void signalsClearStop() { stopSignal = 0; }

void signalsRestoreDefaults() { setAction(SIG_DFL); }
