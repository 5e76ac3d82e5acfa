#pragma once
// Names for Data Columns (Manage > Column Properties > Name...): the user gives one data column
// a name, or names a list of columns with a numbered sequence built from one name; OK sends
// the "NAMe" lines. A name the worksheet cannot hold is refused before anything is sent.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Names final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Names(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void optType_Click(int index);
  void cboData_Click();
  void txtData_Change();
  void UpdateOkButton();
};

}  // namespace tolvar::dialogues::data
