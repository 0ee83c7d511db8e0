/*
 * Records a stop signal in one flag, which the run polls through StopSignal.
 */
#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

// A type a handler may write; a later signal replaces an earlier one.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }
