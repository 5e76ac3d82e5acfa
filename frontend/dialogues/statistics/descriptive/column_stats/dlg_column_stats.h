#pragma once
// Column statistics (column_stats_form.h): what the table cannot say.
// - The percentages (or values) take "," as a blank, and each change of them or of the
//   Percentiles and Proportions boxes proposes afresh a save column for each of the first eight.
// - Ticking "Save fitted values and deviations" proposes two free columns afresh.
// - Each change of the data offers the factors of the data's length (any length while the
//   columns differ), the data columns left out; what the factor box reads stays.
// Every proposal passes over the columns of all the save boxes.

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_ColumnStats final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kColumnStatsForm;
  explicit dlg_ColumnStats(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;

 private:
  // The texts of every save box, run together: what a proposal passes over.
  std::string AllSaveNames();
  void ProposePercentColumns();
};

}  // namespace tolvar::dialogues::statistics
