#pragma once
// Scaling of data in table (the table window's Data > Scale...): each statistic of the table is
// shown as value x scale + origin. "Overall" gives every statistic one scale (and, with
// "Origin", one origin); "For individual statistics" takes them per statistic from the grid,
// whose cells are checked as the boxes are. Apply and OK store them and lay the table out again;
// OK also reports the scaling to the output window.

#include <vector>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"
#include "frontend/dialogues/tables/scale/scale_command.h"

namespace tolvar::dialogues::tables {

class dlg_TablesScale final : public ApplyingTableDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesScale(DialogueServices& services) : ApplyingTableDialogue(kForm, services) {}

  // The grid's rows as the user left them.
  std::vector<ScaleRow> GridRows() const;

 protected:
  void WireControls() override;
  void FillFromTable() override;
  FailedTable OnFailedTable() const override { return FailedTable::kCancelOnly; }
  bool ApplyToTable() override;
  void AfterOk(const ControlValues& values) override;

 private:
  void ShowMode();
};

}  // namespace tolvar::dialogues::tables
