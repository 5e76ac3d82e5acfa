#pragma once
// The two-sample normal dialogue (normal2_form.h) and what its table cannot say: choosing a
// layout that follows an analysis of variance fills the residual mean square and its degrees of
// freedom from the last one the server reported (a value it reported as 0 leaves its box as it
// is); the mean square is written with "." whatever the locale, as the s box reads it.

#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_Normal2 final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kNormal2Form;
  explicit dlg_Normal2(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
