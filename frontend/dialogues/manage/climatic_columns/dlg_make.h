#pragma once
// Add factor for summary or display (Climatic > Manage > Make Factor...): a column of the month,
// dekad, standard week, pentad, day number, day of the month or year of each day of a climatic
// worksheet, from the row positions of a 366-day year or from a column of dates; one "MAKe"
// line, with Apply.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Make final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Make(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  bool HasApply() const override { return true; }
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  int SelectedPeriod() const;
  // Shows the controls the method and the period need.
  void ShowForPeriod();
  // A period or method chosen: its column and standard count are proposed.
  void PeriodChosen();
  void LabelChanged();
};

}  // namespace tolvar::dialogues::manage
