#pragma once
// Find and replace (Edit > Find..., Edit > Replace...): a modeless dialogue, kept above the
// other windows, over the rich text box that was active when it opened (its target). It sends
// nothing to the server. Find Next selects the next match; Replace replaces a selected match
// (else finds one first); Replace All replaces every match of the whole text in one pass.
// The dialogue closes with its target's window, and brings back its five values at the next
// opening in the run, however it was closed.

#include <QPointer>

#include <string>

#include "frontend/dialogues/text/replace/find_replace.h"
#include "platform/ui/forms/table_form.h"

class QTextEdit;

namespace tolvar::ui {
class Prompts;
class RichTextBox;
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
  void ReplaceMatches(const std::vector<qsizetype>& starts, qsizetype length, const QString& with) override;
  bool Editable() const override;

 private:
  QTextEdit& editor_;
};

class dlg_Replace final : public ui::TableForm {
 public:
  explicit dlg_Replace(ui::Prompts& prompts);
  ~dlg_Replace() override;

  // The box to work on; set before each showing (the main window gives the active window's).
  void SetTarget(ui::RichTextBox& target);
  bool HasTarget() const { return !editor_.isNull(); }
  // Switches to the replace layout (Edit > Replace... calls it before showing).
  void cmdRepOptn_Click();
  const FindReplaceSearch& Search() const { return search_; }

 protected:
  void WireControls() override;
  void AfterLoad() override;
  void Form_Unload(bool& cancel) override;

 private:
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
};

}  // namespace tolvar::dialogues::text
