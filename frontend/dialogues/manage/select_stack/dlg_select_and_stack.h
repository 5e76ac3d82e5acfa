#pragma once
// Select into single column (Manage > Reshape > Select and Stack...): for each source column in
// turn, the rows that meet a condition are appended to one target column, optionally carrying
// another column's values into a second target. A keypad helps to write the condition, in which
// "col" stands for each source column; the last four conditions are offered again.

#include "frontend/dialogues/manage/condition_pad.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_SelectAndStack final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_SelectAndStack(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ShowCalculator();
  void InsertIntoCondition(const std::string& text);

  ConditionHistory conditions_;
  int initialScaleHeight_ = 0;  // twips, the form's inside as built
};

}  // namespace tolvar::dialogues::manage
