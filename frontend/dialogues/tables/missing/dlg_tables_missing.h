#pragma once
// Options for Missing values (the table window's Data > Missing...): for each kind of missing
// value the worksheet distinguishes, whether a row with a missing value of that kind is left
// out of every summary of the table or only of the one it is missing from. Apply and OK store
// the choice in the engine and lay the table out again.

#include <array>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"

namespace tolvar::dialogues::tables {

class dlg_TablesMissing final : public ApplyingTableDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesMissing(DialogueServices& services) : ApplyingTableDialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillFromTable() override;
  FailedTable OnFailedTable() const override { return FailedTable::kApplyAndCancel; }
  bool ApplyToTable() override;

 private:
  std::array<bool, 3> shown_{true, false, false};
};

}  // namespace tolvar::dialogues::tables
