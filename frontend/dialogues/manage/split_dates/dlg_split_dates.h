#pragma once
// Unstack daily data (Climatic > Manage > Unstack Daily Data...): a column of daily values with
// its dates split into one column per climatic year, into free columns or another worksheet file
// that the server creates; one "SPLit" command.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_SplitDates final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_SplitDates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ValuesChanged();
  void WorksheetChanged();
  void SuggestIntoColumns();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
