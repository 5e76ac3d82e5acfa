// The host rules MoveSelection, CopySelection and RemoveSelection: the items chosen in list boxes
// go to another list box, or out of theirs, by a button and a double click.

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues {
namespace {

// The chosen items of each list, list after list, put at the end of `to` (those it lacks), each
// unselected or, unless `keep`, taken out of its list.
void MoveChosenItems(const std::vector<ui::ListBox*>& from, ui::ListBox* to, bool keep) {
  for (ui::ListBox* list : from) {
    for (int i = 0; i < list->ListCount();) {
      if (!list->Selected(i)) {
        ++i;
        continue;
      }
      const std::string item = list->List(i);
      if (to && FindListIndex(*to, item) < 0) to->AddItem(item);
      if (keep) {
        list->SetSelected(i, false);
        ++i;
      } else {
        list->RemoveItem(i);
      }
    }
  }
}

// The same by a list's own rule of adding (CopySelectionBy): the chosen items are unselected and
// `add` appends to `to`'s items those it takes.
void CopyChosenItemsBy(const std::vector<ui::ListBox*>& from, ui::ListBox& to, ListAdding add) {
  std::vector<std::string> chosen;
  for (ui::ListBox* list : from)
    for (int i = 0; i < list->ListCount(); ++i) {
      if (!list->Selected(i)) continue;
      chosen.push_back(list->List(i));
      list->SetSelected(i, false);
    }
  std::vector<std::string> items = GetListItems(to);
  const std::size_t before = items.size();
  add(items, chosen);
  for (std::size_t i = before; i < items.size(); ++i) to.AddItem(items[i]);
}

}  // namespace

void Dialogue::WireSelectionMove(const FormRule& rule) {
  std::vector<ui::ListBox*> from;
  ui::ForEachName(rule.source, [&](std::string_view name) {
    for (ui::Control* each : NamedControls(name)) {
      auto* list = dynamic_cast<ui::ListBox*>(each);
      if (!list) throw std::logic_error(Name() + ": " + ControlKeyOf(*each) + " is no list box to move items from");
      from.push_back(list);
    }
  });
  if (from.empty()) throw std::logic_error(Name() + ": no list box to move items from");
  ui::ListBox* to = rule.hostRule == kRemoveSelection ? nullptr : &Named<ui::ListBox>(rule.target);
  const bool keep = rule.hostRule == kCopySelection;
  const ListAdding add = rule.hostData ? HostFunction<ListAdding>(rule.hostData) : nullptr;
  const auto move = [from, to, keep, add] {
    if (add && to) CopyChosenItemsBy(from, *to, add);
    else MoveChosenItems(from, to, keep);
    if (to) to->RaiseChange();
    if (!keep)
      for (ui::ListBox* list : from) list->RaiseChange();
    from.front()->SetFocus();
  };
  if (!rule.button.empty()) OnClick(rule.button, move);
  ui::ForEachName(rule.controls, [&](std::string_view name) { OnDblClick(name, [move](int) { move(); }); });
}

}  // namespace tolvar::dialogues
