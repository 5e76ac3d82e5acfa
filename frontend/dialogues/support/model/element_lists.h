#pragma once
// The worksheet's elements as the dialogues' lists show them, without the list controls.
//
// List item text: the reference, and for a data column with a name the name in parentheses
// right after it: X3 and the name Height give X3(Height). The element tokenizer passes over the
// parenthesised part, so item texts read as element lists too. The list controls that show
// these items are filled by list_controls.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/forms/control_values.h"

namespace tolvar::dialogues {

// Which elements a list offers; an absent filter does not filter.
struct ElementFilters {
  std::optional<bool> withData{};     // length above 0 exactly when true (false: only empty ones)
  std::optional<std::int32_t> length{};  // 0: any length; else exactly this length
  std::optional<bool> variate{};      // type "V" exactly when true
  std::optional<bool> factor{};       // type "F" or "I" exactly when true
  std::optional<bool> interaction{};  // type "I" exactly when true
  std::optional<bool> locked{};       // lock value above 0 exactly when true
  std::string exclude{};            // an element list whose references are left out
};

// "X3" or "X3(Height)"; "K2", "V1" for the other kinds.
std::string ListItemText(const WorksheetView& ws, int dataType, std::int32_t elementNo);

// The item texts of the elements of the kind that pass every given filter, in ascending
// order of number (the matrix: at most V1). Empty without a worksheet.
std::vector<std::string> CollectElementNames(const WorksheetView& ws, int dataType, const ElementFilters& filters);

// The filters leaving out, besides what they left out, the elements that the text names: its
// references and list items as they read, and each name in apostrophes as the column bearing it.
ElementFilters LeavingOut(const WorksheetView& ws, ElementFilters filters, std::string_view named);
// The filters narrowed to the data columns as long as the column whose number the text holds
// (X2, X2(Height)), that column left out; unchanged when it holds no column number.
ElementFilters OfLengthOf(const WorksheetView& ws, ElementFilters filters, std::string_view item);
// The number of levels of the factor column that the text names (X4, X4(Dir), 'Dir'); nothing
// for any other text.
std::optional<std::int32_t> FactorLevels(const WorksheetView& ws, std::string_view item);

// The level labels of the factor column that the text names, in level order (the factor's
// text split at its line ends, up to the first empty label); none for any other text.
std::vector<std::string> FactorLevelLabels(const WorksheetView& ws, std::string_view item);
// The number of the level `label` of that factor, counted from 1; 0 when it is none of its labels.
std::int32_t LevelNumber(const WorksheetView& ws, std::string_view factorItem, std::string_view label);

// The elements an element list names, in order and with repeats (ranges one by one, X2.X3 as
// X2 and X3), as list items: a data column with a name as X3(block), anything else as written.
std::vector<std::string> ElementItemsOf(const WorksheetView& ws, std::string_view text);

// The data columns that hold data, as item texts.
std::vector<std::string> ColumnListItems(const WorksheetView& ws);
// The data columns, then the constants, that hold data, as item texts (the data in use).
std::vector<std::string> DataInUseItems(const WorksheetView& ws);

// The index of the first item equal to `text` or whose part before its first "(" equals it
// (exact case); -1 when none. X3 and X3(Height) both find the item X3(Height).
using ui::FindListIndex;
// The index of the first item whose number (from its second character up to "(") equals
// `elementNo`, whatever its letter; -1 when none.
std::int32_t FindListIndexOfElement(std::span<const std::string> items, std::int32_t elementNo);

// True when the element list names `reference` (its part before "(" compared exactly, so it
// must be in upper case).
bool IsElementInList(std::string_view list, std::string_view reference);

// X3(Height) gives 'Height' (also without the closing parenthesis); an item without "(" comes
// back unchanged. This is how a chosen column goes into a command: a named one by its name.
std::string NameFromListItem(std::string_view item);
// The part before the first "(": X3(Height) gives X3.
std::string ElementFromListItem(std::string_view item);

// What "<" takes from a list:
//   a single-choice list box: NameFromListItem of the chosen item;
//   a multiple-choice list box: the chosen items joined and compressed (X1-X3, X7);
//   a combo box: ElementFromListItem of its text.
enum class ListKind { SingleChoice, MultipleChoice, Combo };
std::string SelectionText(ListKind kind, std::span<const std::string> chosen);

// The text that replaces a text box's selection when `insert` goes in at the caret with
// `separator` ("," and a blank for elements): `insert` alone when it is empty, the box is empty
// or all of its text is selected; `insert` and the separator when the selection starts at the
// beginning; else the separator and `insert`. Positions count characters.
std::string InsertionAtCaret(std::string_view boxText, std::int32_t selStart, std::int32_t selLength,
                             std::string_view insert, std::string_view separator);

// The positions (from 1) of the chosen items, each with a blank before and after, the last
// character dropped: chosen indexes 0 and 2 give " 1  3".
std::string ItemPositionsText(std::span<const std::int32_t> chosenIndexes);

// True when the text names an element (each member of a range counted) that is neither an
// item of the list nor the part before "(" of one; a text box holding it is emptied.
bool NamesUnknownElement(std::string_view text, std::span<const std::string> items);
// True when the list offers every element the text names: as an item, the part before "(" of
// one, or, for a name in apostrophes, the name an item bears ('coef' for X6(coef), letter case
// aside), as a pick from a single-choice list writes it.
bool OffersEveryElement(std::span<const std::string> items, std::string_view text);

// The data columns recorded with the matrix: "x3 x5 x7 " (lower-case x, a blank after each).
std::string SelectedColumnsList(const WorksheetView& ws);
// Whether the list's items name, in order, the columns recorded with the matrix (the record
// may hold more); the regression dialogues keep their model terms only then.
bool ListMatchesSelectedColumns(std::span<const std::string> items, const WorksheetView& ws);

}  // namespace tolvar::dialogues
