#pragma once
// The clipboard service: plain text only, in UTF-8. Windows take a Clipboard& so that tests can
// hand them a MemoryClipboard and set or read its text without a display; the program uses
// SystemClipboard(), the desktop's clipboard.
//
//   ui::Clipboard& clipboard = ui::SystemClipboard();
//   clipboard.SetText("1\t2\r");
//   std::string text = clipboard.Text();   // "" when the clipboard holds no text

#include <string>
#include <string_view>

namespace tolvar::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// The desktop's clipboard (needs the application object).
Clipboard& SystemClipboard();

// A clipboard of the process's own, for tests.
class MemoryClipboard final : public Clipboard {
 public:
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace tolvar::ui
