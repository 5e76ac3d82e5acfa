#pragma once
// The text box. Its text is UTF-8; a multi-line box gives and takes its lines separated by
// CR LF, and its selection positions count each line break as those two characters, as the
// windows' text routines expect. Positions count characters.

#include <string>
#include <string_view>

#include "platform/ui/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace tolvar::ui {

// OnChange whenever the text changes, by the user or by code (SetText, SetSelText).
// OnKeyDown/OnKeyPress can consume keys; OnValidate can keep the focus.
class TextBox final : public Control {
 public:
  explicit TextBox(const ControlSite& site);

  std::string Text() const;
  void SetText(std::string_view text);
  int SelStart() const;
  void SetSelStart(int start);  // clears the selection, as setting the caret does
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  void SetSelText(std::string_view text);  // replaces the selection

  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  bool MultiLine() const { return multi_ != nullptr; }
  void SetMultiLine(bool multiLine);  // a design setting: before the form's Form_Load
  void SetMaxLength(int length);      // 0: no limit; single-line boxes

 private:
  QString QtText() const;  // the widget's own text (line breaks as LF)
  void Select(int start, int length);  // in the widget's positions
  int CaretPosition() const;
  int AnchorPosition() const;
  void ConnectChange();

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  bool locked_ = false;
};

}  // namespace tolvar::ui
