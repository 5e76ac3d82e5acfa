#pragma once
// Check duplication (Statistics > Summary > Check Duplicates...): asks the server to check data
// columns for duplicated values, one "DUP" command a column, optionally saving the frequencies
// of each value into free columns, as cumulative frequencies, and reporting gaps.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_CheckDuplicates final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_CheckDuplicates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
};

}  // namespace tolvar::dialogues::manage
