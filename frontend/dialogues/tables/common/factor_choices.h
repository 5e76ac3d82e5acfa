#pragma once
// Lists of factors that the table-making forms keep in step with their text boxes.

#include <string_view>

#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::ui {
class ComboBox;
class ListBox;
}  // namespace tolvar::ui

namespace tolvar::dialogues::tables {

// An emptied factor box offers every factor column in use again in its list.
void OfferFactorsAgain(ui::ListBox& list, std::string_view boxText, const WorksheetView& ws);

// The combo box holds one item per factor the list names (ranges expanded); with
// `keepPosition`, the position chosen before (or of the item its text names) is chosen again
// while it exists.
void OfferNamedFactors(ui::ComboBox& combo, std::string_view factors, bool keepPosition);

}  // namespace tolvar::dialogues::tables
