#pragma once
// The summary of daily data dialogue (summary_form.h) with what its table cannot say: the result
// columns proposed after each change of what they depend on, with a tooltip that says what they
// will hold; the layout "Period" captioned after the factor; the starting and ending day lists
// offering the columns of one value a year; the factor list's tooltip; Browse for the new
// worksheet.

#include "frontend/dialogues/climatic/summary/summary_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic {

class dlg_Summary final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSummaryForm;
  explicit dlg_Summary(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  // The result columns proposed and explained (ProposeSummaryColumns).
  void ExplainOutputColumns();
  void FactorChosen();
  // The day lists: the data columns of one value for each column the data box names.
  void RefillDays();
};

}  // namespace tolvar::dialogues::climatic
