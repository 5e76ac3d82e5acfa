#pragma once
// A timer on a form. OnTimer runs every Interval milliseconds while Enabled and Interval > 0.
// A tick never runs while an earlier tick is still inside OnTimer (for instance waiting in a
// modal box that a handler showed): such ticks are skipped, not queued.

#include <memory>

#include "platform/ui/control.h"

class QTimer;

namespace tolvar::ui {

class Timer final : public Control {
 public:
  explicit Timer(const ControlSite& site);
  ~Timer() override;

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  void SetEnabled(bool enabled) override;
  bool Busy() const { return busy_; }  // a tick is running

  std::function<void()> OnTimer;

 protected:
  void Retire() override;

 private:
  void Apply();
  void Tick();
  std::unique_ptr<QTimer> timer_;
  int interval_ = 0;
  bool busy_ = false;
};

}  // namespace tolvar::ui
