#pragma once
// Grouped Frequency Distribution (Statistics > Summary > Group...): one "GROup" command a data
// column, with optional boundaries or group values (from a column or typed), percentages,
// omission of small groups, grouping of differences, and columns that receive the group numbers
// and the group levels.

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Group final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Group(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void GroupColumnsChanged();
};

}  // namespace tolvar::dialogues::manage
