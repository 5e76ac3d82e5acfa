// Timers and waiting loops: a tick never re-enters while an earlier one waits in a modal loop.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/ui/waiting.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui::test {
namespace {

using std::chrono::milliseconds;

class PollingForm final : public Form {
 public:
  PollingForm() : Form("frmMain") {}
  Timer* polling = nullptr;
  int ticks = 0;
  int depth = 0;
  int deepest = 0;
  bool waitOnFirstTick = false;

 protected:
  void CreateControls() override {
    polling = &Add<Timer>("Polling");
    polling->OnTimer = [this] {
      ++ticks;
      deepest = std::max(deepest, ++depth);
      // A message handler that asks the user: the modal box runs its own event loop.
      if (ticks == 1 && waitOnFirstTick) Pause(milliseconds(150));
      --depth;
    };
  }
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { form.Load(); }
  void TearDown() override {
    form.Unload();
    ProcessEvents();
  }
  PollingForm form;
};

TEST_F(TimerTest, ATickWaitingInAModalLoopIsNotEnteredAgain) {
  form.waitOnFirstTick = true;
  form.polling->SetInterval(10);
  Pause(milliseconds(400));
  EXPECT_EQ(form.deepest, 1);
  EXPECT_GE(form.ticks, 3) << "ticks go on once the first has returned";
  EXPECT_LT(form.ticks, 30) << "the ticks during the wait were skipped, not queued";
}

TEST_F(TimerTest, ATimerTicksOnlyWhenEnabledWithAnInterval) {
  Pause(milliseconds(50));
  EXPECT_EQ(form.ticks, 0) << "interval 0";
  form.polling->SetInterval(5);
  form.polling->SetEnabled(false);
  Pause(milliseconds(50));
  EXPECT_EQ(form.ticks, 0) << "disabled";
  form.polling->SetEnabled(true);
  Pause(milliseconds(60));
  EXPECT_GT(form.ticks, 0);
  form.Unload();
  const int before = form.ticks;
  Pause(milliseconds(50));
  EXPECT_EQ(form.ticks, before) << "an unloaded form's timer is stopped";
}

TEST(WaitingTest, PauseHandlesEventsWhileItWaits) {
  bool handled = false;
  bool posted = false;
  QObject test;  // what this test leaves waiting ends with it, before the flags it sets
  QTimer::singleShot(10, &test, [&] { handled = true; });
  QElapsedTimer clock;
  clock.start();
  Pause(milliseconds(60));
  EXPECT_TRUE(handled);
  EXPECT_GE(clock.elapsed(), 55);
  QTimer::singleShot(0, &test, [&] { posted = true; });
  DoEvents();
  EXPECT_TRUE(posted);
}

}  // namespace
}  // namespace tolvar::ui::test
