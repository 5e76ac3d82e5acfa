#pragma once
// The Log-linear models dialogue (loglinear_form.h): all table but for Reset, which also
// empties the factor box when it names a column the factor list does not offer.

#include "frontend/dialogues/statistics/regression/loglinear/loglinear_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_LogLinear final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kLogLinearForm;
  explicit dlg_LogLinear(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterReset() override;
};

}  // namespace tolvar::dialogues::statistics
