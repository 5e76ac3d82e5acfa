#pragma once
// Remove (Manage > Clear (Remove)...): the user picks strings, label columns, constants or data
// columns of the current worksheet; OK sends one command that empties the elements, removes or
// blanks rows of data columns, or removes the matrix. The server does the work.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Remove final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Remove(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void optType_Click(int index);
  void OptColumn_Click();
  void UpdateOkButton();
};

}  // namespace tolvar::dialogues::data
