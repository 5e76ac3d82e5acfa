#pragma once
// The time-series correlations dialogue (ts_correlations_form.h): what the table cannot say.
// Giving a second column greys "Partial correlations" (it does not apply to cross-correlations);
// emptying it clears the box. Nothing is echoed to the output window.

#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_TsCorrelations final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kTsCorrelationsForm;
  explicit dlg_TsCorrelations(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::statistics
