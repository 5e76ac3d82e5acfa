#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tolvar::ui {
namespace {

class QtClipboard final : public Clipboard {
 public:
  std::string Text() const override {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
  }
  void SetText(std::string_view text) override {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
      clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
};

}  // namespace

Clipboard& SystemClipboard() {
  static QtClipboard clipboard;
  return clipboard;
}

}  // namespace tolvar::ui
