#pragma once
// Select (Manage > Reshape > Select...): the rows of data columns that meet a condition, or
// whose factor has one of the chosen levels, go into other columns, optionally transposed or
// appended. A keypad helps to write the condition; the last four conditions are offered again.

#include "frontend/dialogues/manage/common/condition_dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Select final : public ConditionDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Select(DialogueServices& services);

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void DataChanged();
  void MethodChanged();
  void FactorChosen();
};

}  // namespace tolvar::dialogues::manage
