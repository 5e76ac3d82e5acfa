#pragma once
// Frequency Tables (Statistics > Tables > Frequency...; its form: frequency_tables_form.h). OK
// makes a new table window (through the TableWindowMaker), builds the table there, lays it out
// and shows it. The dialogue keeps the factors offered for "Percentages of factor" in step with
// the factor box.

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"

namespace tolvar::dialogues::tables {

class dlg_FreqTables final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kFrequencyTablesForm;
  explicit dlg_FreqTables(DialogueServices& services)
      : NewTableDialogue(kForm, services,
                         [](const ControlValues& v, const WorksheetView&) { return FrequencyTablesOk(v); }) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  void LayOutStandardButtons() override;

 private:
  void FactorsChanged();
  void PercentChosen(int index);
};

}  // namespace tolvar::dialogues::tables
