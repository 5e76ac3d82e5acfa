#pragma once
// The summary of daily data dialogue (summary_form.h) with what its table cannot say: the result
// box's tooltip says what the columns proposed will hold; the layout "Period" captioned after
// the factor; the factor list's tooltip; Browse for the new worksheet.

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
  // The result box's tooltip explains the columns proposed (ProposeSummaryColumns).
  void ExplainOutputColumns();
  void FactorChosen();
};

}  // namespace tolvar::dialogues::climatic
