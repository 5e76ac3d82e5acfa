#pragma once
// The Qt windows behind forms (internal to the platform layer): they hand the window's keys,
// close requests, activation and resizing to the form.

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

namespace tolvar::ui {

class Form;

namespace detail {

class WindowEvents {
 public:
  static bool Key(Form& form, QKeyEvent* event);
  static void Close(Form& form, QWidget* window, QCloseEvent* event, bool alwaysByUser = false);
  static void Event(Form& form, QWidget* window, QEvent* event);
};

// A dialogue's window: a title, the system menu and the close box, no minimise or maximise.
// Enter, Esc and the close box are the form's business, not QDialog's.
class DialogWindow final : public QDialog {
 public:
  explicit DialogWindow(Form& form) : form_(form) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override { WindowEvents::Close(form_, this, event); }
  bool event(QEvent* event) override;
  void reject() override {}  // Esc is handled in keyPressEvent

 private:
  Form& form_;
};

// The inner widget of an MDI child window.
class ChildWindow final : public QWidget {
 public:
  explicit ChildWindow(Form& form) : form_(form) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The MDI window's close box reaches the inner widget as a close() call.
  void closeEvent(QCloseEvent* event) override { WindowEvents::Close(form_, this, event, true); }
  bool event(QEvent* event) override;

 private:
  Form& form_;
};

// The MDI main window.
class FrameWindow final : public QMainWindow {
 public:
  explicit FrameWindow(Form& form) : form_(form) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override { WindowEvents::Close(form_, this, event); }
  bool event(QEvent* event) override;

 private:
  Form& form_;
};

}  // namespace detail
}  // namespace tolvar::ui
