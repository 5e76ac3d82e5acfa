#pragma once
// General analysis of variance (general_anova_form.h): what the table cannot say. Ticking
// "Perform dummy analysis" offers every factor and every column again, as the response no longer
// narrows them (what the boxes read stays); unticking "Covariates" empties both covariate boxes
// and unticking "Contrasts" the contrast, so that they do not come back unasked.

#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_GeneralAnova final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kGeneralAnovaForm;
  explicit dlg_GeneralAnova(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
