#include "frontend/dialogues/statistics/regression/polynomial/dlg_polynomial.h"

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr int kOrthogonal = 2;

// Refills the combo box with the items; a choice that is still offered stays.
void RefillKeepingChoice(ui::ComboBox& combo, const std::vector<std::string>& items) {
  const std::string chosen = combo.Text();
  combo.Clear();
  FillListControl(combo, items, -1, true);
  if (!chosen.empty() && FindListIndex(items, chosen) >= 0) combo.SetText(chosen);
}

}  // namespace

void dlg_Polynomial::WireControls() {
  OnClick("cboData", [this] { ColumnChosen(true); });
  OnChange("cboData", [this] { ColumnChosen(true); });
  OnClick("optType", [this](int /*index*/) { ColumnChosen(true); });
  OnClick("cboValues", [this] { RefillWeights(); });
  OnChange("cboValues", [this] { RefillWeights(); });
  OnChange("txtOrder", [this] { ProposeTermColumns(); });
  // An unticked box forgets its column; a ticked one offers the columns afresh.
  OnClick("chkWeights", [this] {
    if (Named<ui::CheckBox>("chkWeights").Value() == 1) RefillWeights();
    else Named<ui::ComboBox>("cboWeights").Clear();
  });
}

void dlg_Polynomial::AfterReset() {
  ColumnChosen(false);
  ProposeTermColumns();
}

void dlg_Polynomial::ColumnChosen(bool refill) {
  const std::string column = Named<ui::ComboBox>("cboData").Text();
  Named<ui::UpDown>("UpDown8", 2).SetMax(LargestPolynomialOrder(Worksheet(), column));
  if (refill) ProposeTermColumns();

  const std::int32_t levels = PolynomialFactorLevels(Worksheet(), column);
  const bool orthogonal = Ticked("optType", kOrthogonal);
  const bool values = orthogonal && levels >= 1;
  Named<ui::Label>("lblValues").SetVisible(values);
  auto& valuesBox = Named<ui::ComboBox>("cboValues");
  valuesBox.SetVisible(values);
  if (!orthogonal || !refill) return;
  if (values) {
    std::vector<std::string> items = CollectElementNames(Worksheet(), kColumns, {.withData = true, .length = levels});
    for (std::string& item : CollectElementNames(Worksheet(), kLabelColumns, {.withData = true, .length = levels}))
      items.push_back(std::move(item));
    RefillKeepingChoice(valuesBox, items);
  }
  RefillWeights();
}

void dlg_Polynomial::ProposeTermColumns() {
  Named<ui::TextBox>("txtInto").SetText(ProposedTermColumns(Worksheet(), Named<ui::TextBox>("txtOrder").Text()));
}

void dlg_Polynomial::RefillWeights() {
  const std::string column = Named<ui::ComboBox>("cboData").Text();
  const std::int32_t number = ElementNumber(column);
  const std::int32_t length = number > 0 ? WsGetElementLength(Worksheet(), kColumns, number) : 0;
  const std::int32_t levels = PolynomialFactorLevels(Worksheet(), column);
  std::vector<std::string> items;
  if (length > 0) items = CollectElementNames(Worksheet(), kColumns, {.withData = true, .length = length});
  // With values for the factor's levels, weights may be given per level as well.
  if (!Named<ui::ComboBox>("cboValues").Text().empty() && levels > 0 && levels != length)
    for (std::string& item : CollectElementNames(Worksheet(), kColumns, {.withData = true, .length = levels}))
      items.push_back(std::move(item));
  RefillKeepingChoice(Named<ui::ComboBox>("cboWeights"), items);
}

}  // namespace tolvar::dialogues::statistics
