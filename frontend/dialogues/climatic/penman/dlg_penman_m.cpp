/*
 * Fills the dialogue's boxes from the column names of the worksheet. A click on an option and the
 * loading of the dialogue both go through Offer, which finds the form in the conversion table and
 * writes the matching columns into its boxes. Loading ends with one ApplyRules, after the options
 * and boxes have settled, and HostHolds answers the condition that the rule table leaves to this
 * class.
 */
#include "frontend/dialogues/climatic/penman/dlg_penman_m.h"

#include "frontend/dialogues/climatic/common/column_roles.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::climatic {
namespace {

// The columns that open the dialogue on a form needing no conversion, the first found of each
// quantity.
struct NamedForm {
  PenmanQuantity quantity;
  std::string_view name;
  int option;
};
// AfterLoad stops at the first match, so order counts within a quantity: with both mjo and suh
// present, radiation opens on option 2.
constexpr NamedForm kNamedForms[] = {
    {kPenmanRadiation, "mjo", 2}, {kPenmanRadiation, "suh", 0}, {kPenmanWind, "msc", 2},
    {kPenmanTemperature, "tmean", 1}, {kPenmanHumidity, "ed", 4},
};

}  // namespace

void dlg_Penman_M::Offer(PenmanQuantity quantity, int option) {
  for (const PenmanConversion& form : PenmanConversions()) {
    if (form.quantity != quantity || form.option != option) continue;
    for (int box = 0; box < PenmanBoxesInUse(form); ++box) {
      const std::string item = NamedColumnItem(Worksheet(), form.looksFor[box]);
      // For the other quantities an empty item is still written, which clears a column left from
      // the form chosen before.
      if (item.empty() && quantity == kPenmanTemperature) continue;
      Named<ui::ComboBox>(PenmanBoxName(quantity), PenmanBoxIndex(quantity, box)).SetText(item);
    }
  }
}

void dlg_Penman_M::WireControls() {
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const auto quantity = static_cast<PenmanQuantity>(q);
    OnClick(PenmanOptionArray(quantity), [this, quantity](int index) { Offer(quantity, index); });
  }
}

void dlg_Penman_M::AfterLoad() {
  for (int q = 0; q < kPenmanQuantities; ++q) {
    const auto quantity = static_cast<PenmanQuantity>(q);
    const std::string_view options = PenmanOptionArray(quantity);
    // This fills the boxes for the loaded option; a named column found below then replaces both
    // option and text.
    Offer(quantity, PenmanChosen(CurrentValues(), quantity).option);
    for (const NamedForm& named : kNamedForms) {
      if (named.quantity != quantity || NamedColumnItem(Worksheet(), named.name).empty()) continue;
      Named<ui::OptionButton>(options, named.option).SetValue(true);
      Offer(quantity, named.option);
      break;
    }
  }
  ApplyRules();
}

bool dlg_Penman_M::HostHolds(const Condition& condition, const ControlValues& values) const {
  // Conditions with another number belong to the base class.
  if (condition.hostTest != kPenmanNamesToChange) return Dialogue::HostHolds(condition, values);
  for (const bool needed : PenmanRenameNeeded(values, Worksheet()))
    if (needed) return true;
  return false;
}

}  // namespace tolvar::dialogues::climatic
