#include "platform/ui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/ui/form.h"

namespace tolvar::ui::detail {

bool WindowEvents::Key(Form& form, QKeyEvent* event) { return form.WindowKey(event); }

void WindowEvents::Close(Form& form, QWidget* window, QCloseEvent* event, bool alwaysByUser) {
  // The form decides (Form_QueryUnload) and drops the window itself when it unloads.
  event->ignore();
  if (window != form.Window()) return;  // a window of an earlier opening, on its way out
  const bool byUser = alwaysByUser || event->spontaneous();
  form.WindowCloseRequested(byUser ? UnloadMode::ControlMenu : UnloadMode::AppWindows);
}

void WindowEvents::Event(Form& form, QWidget* window, QEvent* event) {
  if (window != form.Window()) return;
  switch (event->type()) {
    case QEvent::WindowActivate: form.WindowActivation(true); break;
    case QEvent::WindowDeactivate: form.WindowActivation(false); break;
    case QEvent::Resize: form.WindowResized(); break;
    default: break;
  }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!WindowEvents::Key(form_, event)) QWidget::keyPressEvent(event);
}

// The form hears of an event before the window handles it: handling may delete the window.
bool DialogWindow::event(QEvent* event) {
  WindowEvents::Event(form_, this, event);
  return QDialog::event(event);
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
  if (!WindowEvents::Key(form_, event)) QWidget::keyPressEvent(event);
}

bool ChildWindow::event(QEvent* event) {
  // An MDI child's activation comes from its frame, not from the window system.
  if (event->type() == QEvent::Resize) WindowEvents::Event(form_, this, event);
  return QWidget::event(event);
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
  if (!WindowEvents::Key(form_, event)) QMainWindow::keyPressEvent(event);
}

bool FrameWindow::event(QEvent* event) {
  WindowEvents::Event(form_, this, event);
  return QMainWindow::event(event);
}

}  // namespace tolvar::ui::detail
