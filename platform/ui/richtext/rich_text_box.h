#pragma once
// The rich text box of the output and command windows: formatted text with a selection whose
// font, size, bold, italic and colour can be read and set, and whose text comes and goes as
// plain text or as rich text (RTF).
//
// As with the multi-line text box, the text is given and taken with its lines separated by
// CR LF, and positions count characters with each line break counting two. A line feed alone
// inside a line is kept as a line break inside its paragraph.
//
// The control counts as a text box (ControlKind::TextBox) for the tests that ask whether a
// control holds text; use dynamic_cast to tell it from a plain text box.
//
// OnChange runs whenever the contents change, by the user or by code; formatting counts as a
// change.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/richtext/rich_document.h"

class QTextEdit;

namespace tolvar::ui {

class RichTextBox final : public Control {
 public:
  explicit RichTextBox(const ControlSite& site);

  std::string Text() const;
  void SetText(std::string_view text);  // in the default format
  richtext::RichDocument Document() const;
  void SetDocument(const richtext::RichDocument& document);
  std::string TextRTF() const;
  void SetTextRTF(std::string_view rtf);  // throws richtext::RtfError and then changes nothing
  int TextLength() const;

  int SelStart() const;
  void SetSelStart(int start);  // clears the selection, as setting the caret does
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  void SetSelText(std::string_view text);  // replaces the selection; the new text takes its format
  richtext::RichDocument SelDocument() const;
  std::string SelRTF() const;

  // The selection's format; nothing when the selection mixes values. With no selection: the
  // format that typing would give.
  std::optional<std::string> SelFontName() const;
  std::optional<double> SelFontSize() const;
  std::optional<bool> SelBold() const;
  std::optional<bool> SelItalic() const;
  std::optional<std::uint32_t> SelColor() const;  // red in the lowest byte
  // Set on the selection; with no selection, on what is typed next.
  void SetSelFontName(std::string_view name);
  void SetSelFontSize(double points);
  void SetSelBold(bool bold);
  void SetSelItalic(bool italic);
  void SetSelColor(std::uint32_t colour);

  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  // Whether long lines wrap at the window's width (the default) or run on, with a horizontal
  // scroll bar when a line is wider than the window.
  void SetWrapAtWindow(bool wrap);
  // The design font of the control: the format of text that has no other.
  void SetDefaultFormat(const richtext::CharFormat& format);
  const richtext::CharFormat& DefaultFormat() const { return defaultFormat_; }

  QTextEdit* Editor() const { return edit_; }

 private:
  int ToTextPosition(int documentPosition) const;
  int ToDocumentPosition(int textPosition) const;
  void Replace(const std::function<void()>& change);
  template <class T, class Read>
  std::optional<T> Uniform(const Read& read) const;

  QTextEdit* edit_;
  richtext::CharFormat defaultFormat_;
  bool locked_ = false;
  bool contentsChanged_ = false;  // set by every change of the text
};

}  // namespace tolvar::ui
