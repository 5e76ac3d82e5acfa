// The host rule RefillFromProgram: a list box or combo box that offers what the worksheet and
// the program give for the form's values (the candidates of a kind chosen, the factors of a
// column's length).

#include <optional>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues {
namespace {

// The list emptied and filled with the offer, choosing as FillElementList does after clearing.
void RefillListBoxWithOffer(ui::ListBox& list, const ListOffer& offer) {
  const std::string previous = list.Text();
  list.Clear();
  if (offer.items.empty()) return;
  for (const std::string& item : offer.items)
    if (!item.empty()) list.AddItem(item);
  if (offer.select == ListFill::kKeepChoice) list.SetListIndex(FindListIndex(list, previous));
  else list.SetListIndex(offer.select >= 0 && offer.select < list.ListCount() ? offer.select : -1);
}

void RefillComboWithOffer(ui::ComboBox& combo, const ListOffer& offer) {
  const std::string previous = combo.Text();
  combo.Clear();
  if (combo.Style() != ui::ComboStyle::DropDownList) combo.SetText(previous);
  if (!offer.items.empty()) {
    const std::optional<int> select =
        offer.select == ListFill::kKeepChoice ? std::nullopt : std::optional<int>(offer.select);
    FillListControl(combo, offer.items, select, offer.addBlank);
  }
  if (offer.text && combo.Style() != ui::ComboStyle::DropDownList) combo.SetText(*offer.text);
}

}  // namespace

void Dialogue::WireRefillFromProgram(const FormRule& rule) {
  (void)NamedControl(rule.target);  // the list is there
  OnEachClickOrChange(rule.source, [this, rule] { RefillFromProgram(rule); });
}

void Dialogue::RefillFromProgram(const FormRule& rule) {
  const std::optional<ListOffer> offer =
      WithInputs(CurrentValues(), static_cast<const ProgramOffer*>(rule.hostData)->offer);
  if (!offer) return;
  ui::Control& list = NamedControl(rule.target);
  if (auto* listBox = dynamic_cast<ui::ListBox*>(&list)) RefillListBoxWithOffer(*listBox, *offer);
  else if (auto* combo = dynamic_cast<ui::ComboBox*>(&list)) RefillComboWithOffer(*combo, *offer);
  else throw std::logic_error(Name() + ": " + ControlKeyOf(list) + " is no list to fill");
}

}  // namespace tolvar::dialogues
