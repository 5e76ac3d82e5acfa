#pragma once
// Select into single column (Manage > Reshape > Select and Stack...): for each source column in
// turn, the rows that meet a condition are appended to one target column, optionally carrying
// another column's values into a second target. A keypad helps to write the condition, in which
// "col" stands for each source column; the last four conditions are offered again.

#include "frontend/dialogues/manage/common/condition_dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_SelectAndStack final : public ConditionDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_SelectAndStack(DialogueServices& services);

 protected:
  void WireControls() override;
  void FillLists() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
};

}  // namespace tolvar::dialogues::manage
