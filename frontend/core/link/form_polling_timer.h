#pragma once
// The main window's timer `Polling` as the link's PollingTimer: a platform Timer on the main
// window, whose ticks go to the link. The platform Timer skips ticks while one is still running
// (a question of the server waits in a modal box), and so does the link itself.
//
//   FormPollingTimer polling(*Polling);        // the Timer control of frmMain
//   ServerLink link(settings, {prompts, processes, paths, polling, events}, windows);
//   polling.Connect(link);

#include "frontend/core/link/link_interfaces.h"

namespace tolvar::ui {
class Timer;
}

namespace tolvar::link {

class ServerLink;

class FormPollingTimer final : public PollingTimer {
 public:
  explicit FormPollingTimer(ui::Timer& timer) : timer_(timer) {}

  // Each tick of the timer runs link.PollingTick().
  void Connect(ServerLink& link);
  void Restart(std::chrono::milliseconds interval) override;

 private:
  ui::Timer& timer_;
};

}  // namespace tolvar::link
