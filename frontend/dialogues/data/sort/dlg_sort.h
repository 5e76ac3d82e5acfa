#pragma once
// Sort (Manage > Sort...): the user picks data columns to sort, in place or into other columns,
// ascending or descending; OK sends one "SORt" command and the worksheet shows the columns that
// receive the result. Every change of the columns to sort proposes as many free columns.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_Sort final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Sort(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void txtData_Change();
};

}  // namespace tolvar::dialogues::data
