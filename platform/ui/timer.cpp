/*
 * Drives OnTimer from a QTimer that is started or stopped again whenever the interval or enabled
 * state changes, while busy_ keeps ticks from nesting.
 */
#include "platform/ui/timer.h"

#include <QTimer>

#include "platform/ui/form.h"

namespace tolvar::ui {

Timer::Timer(const ControlSite& site) : Control(site, ControlKind::Timer, nullptr), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, Context(), [this] { Tick(); });
}

Timer::~Timer() = default;

void Timer::SetInterval(int milliseconds) {
  interval_ = milliseconds > 0 ? milliseconds : 0;
  Apply();
}

void Timer::SetEnabled(bool enabled) {
  Control::SetEnabled(enabled);
  Apply();
}

void Timer::Retire() {
  Control::Retire();
  timer_->stop();
}

void Timer::Apply() {
  if (Enabled() && interval_ > 0)
    timer_->start(interval_);  // restarts the count, as setting the interval does
  else
    timer_->stop();
}

void Timer::Tick() {
  if (busy_) return;
  busy_ = true;
  // Clearing the flag in a destructor covers an exception from the handler too; a flag left set
  // would make Tick skip all later ticks.
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{busy_};
  RaiseFromUser(OnTimer);
}

}  // namespace tolvar::ui
