#pragma once
// Frequency Tables (Statistics > Tables > Frequency...): factor columns, and counts, percentages
// of the overall total or percentages within the levels of one factor, with weights, filter,
// decimals, margins and column factors. OK makes a new table window (through the
// TableWindowMaker), builds the table there, lays it out and shows it; nothing is made before
// OK, and Cancel makes nothing.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_FreqTables final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_FreqTables(DialogueServices& services)
      : Dialogue(kForm, services), windows_(AreaService(services.tableWindows, kForm.name)) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  void LayOutStandardButtons() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void FactorsChanged();
  void PercentChosen(int index);
  TableWindowMaker& windows_;
};

}  // namespace tolvar::dialogues::tables
