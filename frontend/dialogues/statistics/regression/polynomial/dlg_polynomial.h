#pragma once
// Generate polynomial terms (polynomial_form.h): what the table cannot say. The values box shows
// only for orthogonal polynomials of a factor, whose levels the worksheet tells.

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_Polynomial final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kPolynomialForm;
  explicit dlg_Polynomial(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterReset() override;

 private:
  void ShowValues();
};

}  // namespace tolvar::dialogues::statistics
