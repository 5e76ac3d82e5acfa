/*
 * Implements the clipboard interface over Qt's desktop clipboard and hands out one shared object
 * for it. That object holds no text: each call asks Qt for the clipboard again, and when there is
 * none, reads give an empty string and writes do nothing. Pictures go through a separate function,
 * as the interface carries text only.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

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
  void SetRichText(std::string_view rtf) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    auto* data = new QMimeData;  // the clipboard takes it
    data->setData(QString::fromLatin1(kRtfMimeType), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    // The new data object replaces all earlier content, so no plain text stays beside the RTF.
    clipboard->setMimeData(data);
  }
  std::string RichText() const override {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return {};
    return data->data(QString::fromLatin1(kRtfMimeType)).toStdString();
  }

 private:
  static constexpr const char* kRtfMimeType = "text/rtf";
};

}  // namespace

void PutPictureOnSystemClipboard(const QImage& picture, std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  auto* data = new QMimeData;  // the clipboard takes it
  data->setImageData(picture);
  if (!text.empty()) data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Picture and text share one data object, because setting them one after the other would leave
  // only the second.
  clipboard->setMimeData(data);
}

Clipboard& SystemClipboard() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static QtClipboard clipboard;
  return clipboard;
}

}  // namespace tolvar::ui
