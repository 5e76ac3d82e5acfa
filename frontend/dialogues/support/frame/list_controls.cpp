/*
 * Copies element names from the worksheet into list and combo boxes, and carries the user's choice
 * from there into a text box. Filling follows one order: read the control's text, clear it if
 * asked, append the new items, then choose an item by index or by the earlier text. Picking
 * gathers the chosen items, lets the element model turn them into text and inserts that at the
 * caret. The controls hold all the state, so a list must be filled before a text box is checked
 * against it.
 */
#include "frontend/dialogues/support/frame/list_controls.h"

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues {
namespace {

constexpr int kPickerHeight = 315;  // twips: the text box's height and the "<" button's size
constexpr std::string_view kElementSeparator = ", ";

// A template because ListBox and ComboBox are read through the same calls.
template <class List>
std::vector<std::string> Items(const List& list) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(list.ListCount()));
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// Empty items are skipped, so positions can shift against the source: {"X1", "", "X3"} puts X3 at
// index 1 of an empty list.
template <class List>
void AppendItems(List& list, const std::vector<std::string>& items) {
  for (const std::string& item : items)
    if (!item.empty()) list.AddItem(item);
}

void Insert(ui::TextBox& box, const std::string& text, std::string_view separator) {
  if (text.empty()) return;
  // The whole text and the selection go in so that separators can be fitted to the neighbouring
  // text; only the selection is replaced.
  box.SetSelText(InsertionAtCaret(box.Text(), box.SelStart(), box.SelLength(), text, separator));
}

// A list box chooses again the item that matches the text it had before it was filled.
void FillAndChoose(ui::ListBox& list, const std::vector<std::string>& items, const std::string& previous) {
  AppendItems(list, items);
  // The search covers the whole list, including items that were there before this fill.
  list.SetListIndex(FindListIndex(Items(list), previous));
}

}  // namespace

void FillListControl(ui::ListBox& list, const std::vector<std::string>& items) { FillAndChoose(list, items, list.Text()); }


void FillListControl(ui::ComboBox& combo, const std::vector<std::string>& items, std::optional<int> selectIndex,
                     bool addBlank) {
  const std::string previous = combo.Text();
  AppendItems(combo, items);
  // The blank goes last so that it shifts no index. It still counts in ListCount: after three
  // items, selectIndex 3 chooses the blank and 4 chooses nothing.
  if (combo.Style() == ui::ComboStyle::DropDownList && addBlank) combo.AddItem("");
  if (!selectIndex) combo.SetListIndex(FindListIndex(Items(combo), previous));
  else combo.SetListIndex(*selectIndex >= 0 && *selectIndex < combo.ListCount() ? *selectIndex : -1);
}

void FillElementList(ui::ListBox& list, const WorksheetView& ws, int dataType, const ElementFilters& filters,
                     const FillOptions& options) {
  // Read before Clear, which would take the chosen text away. Of the options, a list box uses only
  // clearFirst.
  const std::string previous = list.Text();
  if (options.clearFirst) list.Clear();
  const std::vector<std::string> items = CollectElementNames(ws, dataType, filters);
  if (!items.empty()) FillAndChoose(list, items, previous);
}

void FillElementList(ui::ComboBox& combo, const WorksheetView& ws, int dataType, const ElementFilters& filters,
                     const FillOptions& options) {
  const std::string previous = combo.Text();
  if (options.clearFirst) combo.Clear();
  if (combo.Style() != ui::ComboStyle::DropDownList) combo.SetText(previous);
  const std::vector<std::string> items = CollectElementNames(ws, dataType, filters);
  // options.selectIndex is a plain int, so the optional arrives filled even at -1: that chooses
  // nothing, instead of searching for the previous text.
  if (!items.empty()) FillListControl(combo, items, options.selectIndex, options.addBlank);
}

void FillColumnList(ui::ListBox& list, const WorksheetView& ws) { FillListControl(list, ColumnListItems(ws)); }

void FillColumnList(ui::ComboBox& combo, const WorksheetView& ws) {
  FillListControl(combo, ColumnListItems(ws), std::nullopt, true);
}

std::vector<std::string> GetListItems(const ui::ListBox& list) { return Items(list); }
std::vector<std::string> GetListItems(const ui::ComboBox& combo) { return Items(combo); }
// These overloads hand the items to the model's FindListIndex, which works on a vector, so
// controls and plain lists match by the same rule.
int FindListIndex(const ui::ListBox& list, std::string_view text) { return FindListIndex(Items(list), text); }
int FindListIndex(const ui::ComboBox& combo, std::string_view text) { return FindListIndex(Items(combo), text); }

void AddSelectionToTextBox(const ui::ListBox& list, ui::TextBox& box) {
  std::vector<std::string> chosen;
  ListKind kind = ListKind::SingleChoice;
  if (list.GetMultiSelect() == ui::MultiSelect::None) {
    // Without a choice the vector stays empty; Insert then leaves the box alone once the resulting
    // text is empty.
    if (list.ListIndex() >= 0) chosen.push_back(list.Text());
  } else {
    kind = ListKind::MultipleChoice;
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Selected(i)) chosen.push_back(list.List(i));
  }
  Insert(box, SelectionText(kind, chosen), kElementSeparator);
}

void AddSelectionToTextBox(const ui::ComboBox& combo, ui::TextBox& box) {
  // Takes the combo box's text, not its ListIndex, so text typed into an editable box counts too.
  Insert(box, SelectionText(ListKind::Combo, std::vector<std::string>{combo.Text()}), kElementSeparator);
}

void AddItemPositionsToTextBox(const ui::ListBox& list, ui::TextBox& box) {
  std::vector<std::int32_t> chosen;
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) chosen.push_back(i);
  Insert(box, ItemPositionsText(chosen), " ");
}

void RemoveUnknownElements(const ui::ListBox& list, ui::TextBox& box) {
  if (NamesUnknownElement(box.Text(), Items(list))) box.SetText("");
}

void RemoveUnknownElements(const ui::ComboBox& combo, ui::TextBox& box) {
  if (NamesUnknownElement(box.Text(), Items(combo))) box.SetText("");
}

void PlaceListUnderTextBox(ui::ListBox& list, ui::TextBox& box, ui::CommandButton* button) {
  // For a list 2000 wide and a text box at top 100, the button leaves the text box 1685 wide; the
  // list goes to top 415.
  const int width = button ? list.Width() - kPickerHeight : list.Width();
  box.Move(box.Left(), box.Top(), width, kPickerHeight);
  list.Move(box.Left(), box.Top() + kPickerHeight);
  if (button) button->Move(box.Left() + width, box.Top(), kPickerHeight, kPickerHeight);
  RemoveUnknownElements(list, box);
}

void PlaceListUnderTextBox(ui::ComboBox& combo, ui::TextBox& box) {
  box.Move(combo.Left(), combo.Top(), combo.Width() - kPickerHeight, box.Height());
  RemoveUnknownElements(combo, box);
}

void EmptyBoxText(ui::Control& box) {
  // Both types are tried in turn, because the caller holds only a Control; any other type falls
  // through unchanged.
  if (auto* text = dynamic_cast<ui::TextBox*>(&box)) text->SetText("");
  else if (auto* combo = dynamic_cast<ui::ComboBox*>(&box)) combo->SetText("");
}

}  // namespace tolvar::dialogues
