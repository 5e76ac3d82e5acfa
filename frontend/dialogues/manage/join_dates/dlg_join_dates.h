#pragma once
// Join data from individual years (Climatic > Manage > Stack Daily Data...): year columns of
// daily data stacked into one column, with their dates when asked, into the current worksheet
// or another worksheet file that the server creates; one "JOIn" command.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_JoinDates final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_JoinDates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void WorksheetChanged(bool tell = true);
  void DateChanged();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
