/*
 * Shows or hides the values label and its box as a pair. A click or change on the column, a click
 * on the type and the reset hook lead to one test that reads the controls afresh, so no state is
 * kept here.
 */
#include "frontend/dialogues/statistics/regression/polynomial/dlg_polynomial.h"

#include <string>

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {

void dlg_Polynomial::WireControls() {
  OnClick("cboData", [this] { ShowValues(); });
  OnChange("cboData", [this] { ShowValues(); });
  OnClick("optType", [this](int /*index*/) { ShowValues(); });
}

void dlg_Polynomial::AfterReset() { ShowValues(); }

void dlg_Polynomial::ShowValues() {
  const std::string column = Named<ui::ComboBox>("cboData").Text();
  const bool values = Ticked("optType", 2) && PolynomialFactorLevels(Worksheet(), column) >= 1;
  NamedControl("lblValues").SetVisible(values);
  NamedControl("cboValues").SetVisible(values);
}

}  // namespace tolvar::dialogues::statistics
