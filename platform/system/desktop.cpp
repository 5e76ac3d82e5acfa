/*
 * Checks that a document exists and hands its absolute path as a file URL to a replaceable
 * launcher, whose answer becomes the result.
 */
#include "platform/system/desktop.h"

#include <QDesktopServices>
#include <QString>

#include <filesystem>
#include <system_error>

namespace tolvar::sys {

Desktop::Desktop(Launcher launcher) : launcher_(std::move(launcher)) {
  if (!launcher_) launcher_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool Desktop::OpenDocument(const std::string& path) const {
  std::error_code error;
  // An error during the check also counts as missing.
  if (path.empty() || !std::filesystem::exists(path, error)) return false;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return launcher_(QUrl::fromLocalFile(QString::fromStdString(absolute.string())));
}

}  // namespace tolvar::sys
