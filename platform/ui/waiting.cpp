/*
 * Keeps Qt events flowing on the calling thread, either in one pass or in a nested loop that a
 * timer ends.
 */
#include "platform/ui/waiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tolvar::ui {

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Pause(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(duration, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tolvar::ui
