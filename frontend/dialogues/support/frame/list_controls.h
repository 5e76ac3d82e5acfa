#pragma once
// Filling the dialogues' list boxes and combo boxes with worksheet elements, and the element
// pickers: a list, a "<" button and a text box that receives the chosen elements at its caret.
// The items and their filters are element_lists.h's; this file puts them into controls.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::ui {
class ComboBox;
class CommandButton;
class ListBox;
class TextBox;
}  // namespace tolvar::ui

namespace tolvar::dialogues {

struct FillOptions {
  bool clearFirst = false;  // remove the items first (else the new ones are appended)
  bool addBlank = true;     // a drop-down list combo box gets one empty item after them
  int selectIndex = -1;     // combo boxes: the item chosen afterwards (-1 or beyond the items: none)
};

// Fills the list with the elements of one kind that pass the filters, as item texts (X3,
// X3(Height)). The list's text is kept: an editable combo box gets it back; a list box chooses
// the item that matches it again. Without a worksheet or a passing element nothing is added.
void FillElementList(ui::ListBox& list, const WorksheetView& ws, int dataType, const ElementFilters& filters = {},
                     const FillOptions& options = {});
void FillElementList(ui::ComboBox& combo, const WorksheetView& ws, int dataType, const ElementFilters& filters = {},
                     const FillOptions& options = {});

// Appends the non-empty items. A drop-down list combo box gets an empty item with `addBlank`.
// Then a combo box chooses item `selectIndex` (none when it is beyond the items), or, without
// one, the item matching its previous text; a list box always chooses the item matching its
// previous text (X3 matches X3(Height)).
void FillListControl(ui::ListBox& list, const std::vector<std::string>& items);
void FillListControl(ui::ComboBox& combo, const std::vector<std::string>& items,
                     std::optional<int> selectIndex = std::nullopt, bool addBlank = true);

// Appends the data columns that hold data.
void FillColumnList(ui::ListBox& list, const WorksheetView& ws);
void FillColumnList(ui::ComboBox& combo, const WorksheetView& ws);

std::vector<std::string> GetListItems(const ui::ListBox& list);
std::vector<std::string> GetListItems(const ui::ComboBox& combo);
int FindListIndex(const ui::ListBox& list, std::string_view text);
int FindListIndex(const ui::ComboBox& combo, std::string_view text);

// "<": the list's choice goes into the text box at the caret, replacing its selection, with
// ", " between it and the text around (element_lists.h, SelectionText and InsertionAtCaret).
// Nothing happens when nothing is chosen.
void AddSelectionToTextBox(const ui::ListBox& list, ui::TextBox& box);
void AddSelectionToTextBox(const ui::ComboBox& combo, ui::TextBox& box);
// The positions (from 1) of the chosen items, blank-separated (factor level numbers).
void AddItemPositionsToTextBox(const ui::ListBox& list, ui::TextBox& box);

// Empties the text box (raising its Change) when it names an element the list does not offer.
void RemoveUnknownElements(const ui::ListBox& list, ui::TextBox& box);
void RemoveUnknownElements(const ui::ComboBox& combo, ui::TextBox& box);
// Empties what a text box or combo box reads (another control stays as it is).
void EmptyBoxText(ui::Control& box);

// Lays a text box out with its list (twips): a list box goes right under the 315-high text box
// at its left edge, the text box as wide as the list, or 315 narrower with the 315 x 315 button
// at its right end; over a combo box the text box covers the edit field and leaves the arrow
// free. Then RemoveUnknownElements.
void PlaceListUnderTextBox(ui::ListBox& list, ui::TextBox& box, ui::CommandButton* button = nullptr);
void PlaceListUnderTextBox(ui::ComboBox& combo, ui::TextBox& box);

}  // namespace tolvar::dialogues
