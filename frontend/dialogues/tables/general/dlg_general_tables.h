#pragma once
// General tables (Statistics > Tables > General...; its form: general_tables_form.h). "Add
// Statistic" adds a summary entry to the list; OK makes a new table window (through the
// TableWindowMaker) captioned with the title, builds the table there, lays it out and shows
// it. The dialogue keeps the columns offered in step with the choices and the missing-data
// options with the worksheet's codes. A class because "Add Statistic" and "Clear" build the
// list of entries from the values, refusing with a message, and the percentile box is checked
// as the focus leaves it: no rule of the table says these.

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/general/general_tables_command.h"
#include "frontend/dialogues/tables/general/general_tables_form.h"

namespace tolvar::dialogues::tables {

class dlg_GeneralTables final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kGeneralTablesForm;
  explicit dlg_GeneralTables(DialogueServices& services)
      : NewTableDialogue(
            kForm, services, [](const ControlValues& v, const WorksheetView& ws) { return GeneralTablesOk(v, ws); },
            "txtTitle") {}

 protected:
  void WireControls() override;

 private:
  void SummaryColumnsPicked();
  void FactorsChanged();
  void MissingClicked();
  void AddStatistic();
  void ClearStatistics();
};

}  // namespace tolvar::dialogues::tables
