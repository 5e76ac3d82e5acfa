#pragma once
// The splash window that start-up shows while the main window stays hidden: the program's name and
// its version text. It closes itself after four seconds, or at once on a click or a key, and then
// the main window shows.

#include <QPointer>

#include <functional>
#include <string>

#include "platform/ui/form.h"

class QLabel;

namespace tolvar::ui {
class Label;
class Timer;
}  // namespace tolvar::ui

namespace tolvar::shell {

inline constexpr int kSplashMilliseconds = 4000;

class dlg_Splash final : public ui::Form {
 public:
  // `versionText` as the configuration keeps it ("Version 0.1"); `mainWindow` is the window it
  // is centred over and brought back to when it closes.
  dlg_Splash(std::string versionText, QWidget* mainWindow);
  ~dlg_Splash() override;

  // Runs when the splash closes; without it the main window is shown as it is.
  std::function<void()> OnClose;

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void CloseSplash();

  std::string versionText_;
  QPointer<QWidget> mainWindow_;
  QPointer<QLabel> picture_;
  std::unique_ptr<QObject> closer_;
  ui::Label* lblVersion = nullptr;
  ui::Timer* Timer1 = nullptr;
};

}  // namespace tolvar::shell
