#pragma once
// General tables (Statistics > Tables > General...): the factors of the table, a list of
// summary entries ("Add Statistic": summary columns, a statistic with its options, weights),
// and the table's decimals, margins, column factors, title, number, filter and missing-data
// handling. OK makes a new table window (through the TableWindowMaker), builds the table
// there, lays it out and shows it; nothing is made before OK, and Cancel makes nothing.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_GeneralTables final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_GeneralTables(DialogueServices& services)
      : Dialogue(kForm, services), windows_(AreaService(services.tableWindows, kForm.name)) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  std::vector<std::string> Entries() const;
  std::int32_t MissingOptions() const;
  void SummaryColumnsPicked();
  void FactorsChanged();
  void CategoryChosen();
  void MissingClicked();
  void AddStatistic();
  void ClearStatistics();
  void UpdateOkay();
  TableWindowMaker& windows_;
};

}  // namespace tolvar::dialogues::tables
