#include "frontend/dialogues/tables/frequency/dlg_frequency_tables.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/factor_choices.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr int kButtonTop = 2850;

}  // namespace

void dlg_FreqTables::WireControls() {
  OnChange("txtData", [this] { FactorsChanged(); });
  OnClick("optPercent", [this](int index) { PercentChosen(index); });
  OnClick("cboWeights", [this] { PercentChosen(ChosenOption(CurrentValues(), "optPercent", 3)); });
}

void dlg_FreqTables::AfterLoad() {
  FactorsChanged();
}

void dlg_FreqTables::LayOutStandardButtons() {
  // Help, Reset, Cancel and OK in a row at the bottom right.
  int left = ScaleWidth() - 4 * 1210;
  for (ui::CommandButton* button : {cmdHelp, cmdReset, cmdCancel, cmdOkay}) {
    button->Move(left, kButtonTop, 1100, 360);
    left += 1210;
  }
}

// The factors offered for "Percentages of factor" follow the factor box; the position chosen
// there is chosen again while it exists.
void dlg_FreqTables::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtData").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstData"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, true);
}

// "Percentages of factor" chooses the first factor offered; the other options empty the box.
void dlg_FreqTables::PercentChosen(int index) {
  auto& total = Named<ui::ComboBox>("cboTotal");
  if (index != 2) {
    total.SetText("");
    return;
  }
  if (total.ListCount() > 0) total.SetListIndex(0);
}

}  // namespace tolvar::dialogues::tables
