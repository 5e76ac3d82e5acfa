#pragma once
// Select (Manage > Reshape > Select...): the rows of data columns that meet a condition, or
// whose factor has one of the chosen levels, go into other columns, optionally transposed or
// appended. A keypad helps to write the condition; the last four conditions are offered again.

#include "frontend/dialogues/manage/condition_pad.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Select final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Select(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void DataChanged();
  void MethodChanged();
  void FactorChosen();
  void ShowCalculator();
  void InsertIntoCondition(const std::string& text);

  ConditionHistory conditions_;
  int initialScaleHeight_ = 0;  // twips, the form's inside as built
};

}  // namespace tolvar::dialogues::manage
