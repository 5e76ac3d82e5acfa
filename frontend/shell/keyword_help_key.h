#pragma once
// F1 in the output and text windows: the key goes to the window's text box (for the keyword
// search of the reference guide) instead of the Help menu's shortcut while `wanted` says so.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace tolvar::shell {

class KeywordHelpKey final : public QObject {
 public:
  explicit KeywordHelpKey(std::function<bool()> wanted) : wanted_(std::move(wanted)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && wanted_()) {
      event->accept();
      return true;
    }
    return false;
  }

 private:
  std::function<bool()> wanted_;
};

}  // namespace tolvar::shell
