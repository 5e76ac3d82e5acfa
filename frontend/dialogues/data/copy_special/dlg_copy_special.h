#pragma once
// Copy output in special format (Edit > Copy Special): the output window's selection goes to
// the clipboard as plain text or as rich text (RTF), optionally with the runs of blanks between
// the columns of the server's tables made TAB characters. Nothing is sent to the server. The
// dialogue always opens with its defaults; Reset puts back the choices of the last OK.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_CopySpecial final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_CopySpecial(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
};

}  // namespace tolvar::dialogues::data
