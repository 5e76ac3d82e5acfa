#pragma once
// Column statistics (column_stats_form.h): what the table cannot say. The percentages (or
// values) take "," as a blank as they are typed, the caret staying where it was.

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_ColumnStats final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kColumnStatsForm;
  explicit dlg_ColumnStats(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
