#pragma once
// Generate polynomial terms (polynomial_form.h): what the table cannot say. The chosen column
// sets how far the order steps (a factor's levels, a short column's length), each order proposes
// its free columns, and for orthogonal polynomials of a factor the values and weights boxes
// offer the columns that fit the factor. Nothing is echoed to the output window.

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
  bool EchoesCaption() const override { return false; }

 private:
  // The column chosen: the order's limit, the proposed columns and, for orthogonal
  // polynomials, the values box; `refill` refills the values and weights boxes.
  void ColumnChosen(bool refill);
  void ProposeTermColumns();
  void RefillWeights();
};

}  // namespace tolvar::dialogues::statistics
