#pragma once
// The one-sample normal dialogue (normal1_form.h) and what its table cannot say: choosing the
// layout after an analysis of variance fills the error mean square and its degrees of freedom
// from the last analysis of variance the server reported (a value that is 0 leaves its box).

#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_Normal1 final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kNormal1Form;
  explicit dlg_Normal1(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::statistics
