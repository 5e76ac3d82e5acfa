#pragma once
// Weights or Filters for current table (the table window's Data > Weights/Filter...): one
// weight column for every statistic, one per statistic (the grid), or the filter column of the
// table; for a table of responses kept in a separate table, the response-level weights too.
// Apply and OK store the choice, check the table and lay it out again; a choice the check
// refuses is taken back, and a filter text that names no column is refused before anything is
// stored. After an Apply the mode stays as applied. OK also reports the weights or the filter
// to the output window.

#include <vector>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"
#include "frontend/dialogues/tables/weights/weights_command.h"

namespace tolvar::dialogues::tables {

class dlg_TablesWeights final : public ApplyingTableDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesWeights(DialogueServices& services) : ApplyingTableDialogue(kForm, services) {}

  // The grid's rows as the user left them.
  std::vector<WeightRow> GridRows() const;

 protected:
  void WireControls() override;
  void FillFromTable() override;
  void AfterRestore() override;
  FailedTable OnFailedTable() const override { return FailedTable::kCancelOnly; }
  bool ApplyToTable() override;
  void AfterOk(const ControlValues& values) override;

 private:
  void ShowMode();
  void ShowRespondentWeights(std::int32_t responseLength);

  WeightsOpening opening_;
};

}  // namespace tolvar::dialogues::tables
