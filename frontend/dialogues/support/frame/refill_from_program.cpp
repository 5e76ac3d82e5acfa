// The host rule RefillFromProgram: a list box or combo box that offers what the worksheet and
// the program give for the form's values (the candidates of a kind chosen, the factors of a
// column's length).

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues {
namespace {

// The item a list box or drop-down list chooses among its new items: the kept value's item (when
// one has it), else the offer's `select` (kKeepChoice: the item matching `previous`).
int ChosenAfterRefill(const std::vector<std::string>& items, const ListOffer& offer, const std::string& previous,
                      const std::optional<std::string>& kept) {
  if (kept)
    if (const int at = FindListIndex(items, *kept); at >= 0) return at;
  if (offer.select == ListFill::kKeepChoice) return FindListIndex(items, previous);
  return offer.select >= 0 && offer.select < static_cast<int>(items.size()) ? offer.select : -1;
}

// The list emptied and filled with the offer, choosing as FillElementList does after clearing.
void RefillListBoxWithOffer(ui::ListBox& list, const ListOffer& offer, const std::optional<std::string>& kept) {
  const std::string previous = list.Text();
  list.Clear();
  if (offer.items.empty()) return;
  for (const std::string& item : offer.items)
    if (!item.empty()) list.AddItem(item);
  list.SetListIndex(ChosenAfterRefill(GetListItems(list), offer, previous, kept));
}

void RefillComboWithOffer(ui::ComboBox& combo, const ListOffer& offer, const std::optional<std::string>& kept) {
  const bool editable = combo.Style() != ui::ComboStyle::DropDownList;
  // An editable box got its kept text back with the kept values: it keeps that.
  const std::string previous = kept && editable ? *kept : combo.Text();
  combo.Clear();
  if (editable) combo.SetText(previous);
  if (!offer.items.empty()) {
    std::optional<int> select;  // an editable box: the item matching its text
    if (!editable) {
      // A drop-down list reads nothing once emptied: its choice is found among the new items.
      std::vector<std::string> items;
      for (const std::string& item : offer.items)
        if (!item.empty()) items.push_back(item);
      if (offer.addBlank) items.emplace_back();
      select = ChosenAfterRefill(items, offer, previous, kept);
    } else if (!kept && offer.select != ListFill::kKeepChoice) {
      select = offer.select;
    }
    FillListControl(combo, offer.items, select, offer.addBlank);
  }
  if (offer.blankInEditable && editable) combo.AddItem("");
  if (offer.text && !kept && editable) combo.SetText(*offer.text);
}

void RefillWithOffer(ui::Control& list, const ListOffer& offer, const std::optional<std::string>& kept,
                     const std::string& form) {
  if (auto* listBox = dynamic_cast<ui::ListBox*>(&list)) RefillListBoxWithOffer(*listBox, offer, kept);
  else if (auto* combo = dynamic_cast<ui::ComboBox*>(&list)) RefillComboWithOffer(*combo, offer, kept);
  else throw std::logic_error(form + ": " + ControlKeyOf(list) + " is no list to fill");
}

}  // namespace

void Dialogue::WireRefillFromProgram(const FormRule& rule) {
  (void)NamedControl(rule.target);  // the list is there
  // After a change of a source: what the list reads now is what it keeps.
  OnEachClickOrChange(rule.source, [this, rule] {
    const std::optional<ListOffer> offer =
        WithInputs(CurrentValues(), HostFunction<ProgramOfferFunction>(rule.hostData));
    if (offer) RefillWithOffer(NamedControl(rule.target), *offer, std::nullopt, Name());
  });
}

// At opening, once the kept values are back.
void Dialogue::RefillFromProgram(const FormRule& rule) {
  const std::optional<ListOffer> offer =
      WithInputs(CurrentValues(), HostFunction<ProgramOfferFunction>(rule.hostData));
  if (!offer) return;
  ui::Control& list = NamedControl(rule.target);
  std::optional<std::string> kept;
  if (offer->keptAtOpening && std::ranges::find(form_.kept, rule.target) != form_.kept.end()) {
    // The kept values came back as Reset brings them back: while they belong to what StateOwner says.
    const DialogueState& state = KeptState();
    const std::optional<std::string> owner = StateOwner();
    if (!owner || (!state.worksheet.empty() && state.worksheet == *owner)) kept = state.values.Find(ControlKeyOf(list));
  }
  RefillWithOffer(list, *offer, kept, Name());
}

}  // namespace tolvar::dialogues
