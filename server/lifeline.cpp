#include "server/lifeline.h"

#include "server/errors.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>

namespace tolvar::standin {
namespace {

// Signal handlers can only talk through a flag of static storage.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) { stopSignal = 1; }

}  // namespace

Lifeline Lifeline::Arm() {
  const pid_t parent = getppid();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have died before the request above took effect.
  if (getppid() != parent) stopSignal = 1;
  return Lifeline(parent);
}

bool Lifeline::ShouldStop() const { return stopSignal != 0 || getppid() != parent_; }

void Lifeline::Check() const {
  if (ShouldStop()) throw StopRequested();
}

void Lifeline::Sleep(std::chrono::milliseconds duration) const {
  Check();
  while (duration.count() > 0) {
    const auto slice = std::min(duration, kPollInterval);
    timespec ts{static_cast<time_t>(slice.count() / 1000), static_cast<long>(slice.count() % 1000) * 1000000L};
    nanosleep(&ts, nullptr);  // a signal cuts it short; Check() below sees why
    duration -= slice;
    Check();
  }
}

}  // namespace tolvar::standin
