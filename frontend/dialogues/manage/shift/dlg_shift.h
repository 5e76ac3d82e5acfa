#pragma once
// Shift daily data (Climatic > Manage > Shift Daily Data...): year columns of 366 days re-cut
// to start in another month or moved by a number of days, into free columns or into another
// worksheet file that the server creates; one "SHIft" command.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Shift final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Shift(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void MethodChanged();
  void WorksheetChanged();
  void SuggestIntoColumns();
  void UpdateOkEnabled();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
