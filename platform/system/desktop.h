#pragma once
// Opening a document or a web page with the desktop's viewer for it.

#include <QUrl>

#include <functional>
#include <string>

namespace tolvar::sys {

class Desktop {
 public:
  // Hands a URL to the desktop; true when a viewer took it.
  using Launcher = std::function<bool(const QUrl&)>;

  // Without a launcher, URLs go to the desktop's own (QDesktopServices). Tests pass a recorder.
  explicit Desktop(Launcher launcher = {});

  // Opens an existing local file with its viewer; false when the file does not exist or no
  // viewer took it.
  bool OpenDocument(const std::string& path) const;

 private:
  Launcher launcher_;
};

}  // namespace tolvar::sys
