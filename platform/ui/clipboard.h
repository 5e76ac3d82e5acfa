#pragma once
// The clipboard service: plain text in UTF-8, or rich text format (RTF) alone. Windows take a
// Clipboard& so that tests can hand them a MemoryClipboard and set or read its text without a
// display; the program uses SystemClipboard(), the desktop's clipboard.
//
//   ui::Clipboard& clipboard = ui::SystemClipboard();
//   clipboard.SetText("1\t2\r");
//   std::string text = clipboard.Text();   // "" when the clipboard holds no text
//   clipboard.SetRichText(rtf);            // the clipboard then holds the RTF text only

#include <string>
#include <string_view>

class QImage;

namespace tolvar::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
  // Clears the clipboard and puts the text on it in the rich text format only.
  virtual void SetRichText(std::string_view rtf) = 0;
  // The clipboard's rich text format text; "" when it holds none.
  virtual std::string RichText() const = 0;
};

// The desktop's clipboard (needs the application object).
Clipboard& SystemClipboard();

// Clears the desktop's clipboard and puts the picture on it, with the text beside it when one
// is given (a copied table, for instance, pastes as a picture or as text).
void PutPictureOnSystemClipboard(const QImage& picture, std::string_view text = {});

// A clipboard of the process's own, for tests.
class MemoryClipboard final : public Clipboard {
 public:
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override {
    text_ = text;
    rtf_.clear();
  }
  void SetRichText(std::string_view rtf) override {
    rtf_ = rtf;
    text_.clear();
  }
  std::string RichText() const override { return rtf_; }

 private:
  std::string text_;
  std::string rtf_;
};

}  // namespace tolvar::ui
