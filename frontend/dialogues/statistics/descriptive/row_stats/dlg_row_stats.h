#pragma once
// Row statistics (row_stats_form.h): what the table cannot say. Each change of the data offers
// as weight columns those with one value per data column (every column while the data's lengths
// differ or none is named), nothing chosen, and lets the observation that gives the baseline go
// up to the data's length.

#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_RowStats final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kRowStatsForm;
  explicit dlg_RowStats(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
