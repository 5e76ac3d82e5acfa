#pragma once
// Find and replace (Edit > Find..., Edit > Replace...): a modeless dialogue, kept above the
// other windows, over the rich text box that was active when it opened (its target). It sends
// nothing to the server. Find Next selects the next match; Replace replaces a selected match
// (else finds one first); Replace All replaces every match of the whole text in one pass.
// The dialogue closes with its target's window, and brings back its five values at the next
// opening in the run.

#include <QPointer>

#include <string>

#include "frontend/dialogues/text/replace/find_replace.h"
#include "platform/ui/form.h"

class QTextEdit;

namespace tolvar::ui {
class CheckBox;
class CommandButton;
class Label;
class Prompts;
class RichTextBox;
class TextBox;
}  // namespace tolvar::ui

namespace tolvar::dialogues::text {

// The rich text box's editor as the dialogue's target: positions are the editor's own.
class EditorFindTarget final : public FindTarget {
 public:
  explicit EditorFindTarget(QTextEdit& editor) : editor_(editor) {}
  QString Text() const override;
  qsizetype SelStart() const override;
  qsizetype SelLength() const override;
  QString SelText() const override;
  void Select(qsizetype start, qsizetype length) override;
  void ReplaceSelection(const QString& text) override;
  void ReplaceWholeText(const QString& text) override;
  bool Editable() const override;

 private:
  QTextEdit& editor_;
};

class dlg_Replace final : public ui::Form {
 public:
  explicit dlg_Replace(ui::Prompts& prompts);
  ~dlg_Replace() override;

  // The box to work on; set before each showing (the main window gives the active window's).
  void SetTarget(ui::RichTextBox& target);
  bool HasTarget() const { return !editor_.isNull(); }
  // Switches to the replace layout (Edit > Replace... calls it before showing).
  void cmdRepOptn_Click();
  const FindReplaceSearch& Search() const { return search_; }

  ui::Label* lblFind = nullptr;
  ui::TextBox* txtFind = nullptr;
  ui::Label* lblReplace = nullptr;
  ui::TextBox* txtReplace = nullptr;
  ui::CheckBox* chkEnd = nullptr;
  ui::CheckBox* chkMatchCase = nullptr;
  ui::CheckBox* chkWholeWrd = nullptr;
  ui::CommandButton* cmdFind = nullptr;
  ui::CommandButton* cmdReplace = nullptr;
  ui::CommandButton* cmdReplaceAll = nullptr;
  ui::CommandButton* cmdRepOptn = nullptr;
  ui::CommandButton* CancelButton = nullptr;

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;

 private:
  struct Saved {
    std::string find, replace;
    int toEnd = 0, matchCase = 0, wholeWord = 0;
  };
  void LayOut(bool replaceLayout);
  int Options() const;
  // False (and the dialogue closes) when the target's window has gone.
  bool TargetThere();
  void FocusTarget();
  void AreaSearched();
  void cmdFind_Click();
  void cmdReplace_Click();
  void cmdReplaceAll_Click();
  void TargetGone();

  ui::Prompts& prompts_;
  QPointer<QTextEdit> editor_;
  QMetaObject::Connection gone_;
  FindReplaceSearch search_;
  Saved saved_;
  bool replaceLayout_ = false;
};

}  // namespace tolvar::dialogues::text
