/*
 * Passes a platform timer's ticks to the link and restarts its interval on request.
 */
#include "frontend/core/link/form_polling_timer.h"

#include "frontend/core/link/server_link.h"
#include "platform/ui/timer.h"

namespace tolvar::link {

void FormPollingTimer::Connect(ServerLink& link) {
  // The handler holds a reference, so the link must outlive the ticks.
  timer_.OnTimer = [&link] { link.PollingTick(); };
}

void FormPollingTimer::Restart(std::chrono::milliseconds interval) {
  timer_.SetEnabled(false);
  timer_.SetInterval(static_cast<int>(interval.count()));
  timer_.SetEnabled(true);
}

}  // namespace tolvar::link
