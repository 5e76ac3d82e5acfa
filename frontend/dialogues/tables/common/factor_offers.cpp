/*
 * Works out what a factor list or combo box should offer from the form's current values, and
 * returns it without touching a control. An empty optional means there is nothing to offer or set.
 */
#include "frontend/dialogues/tables/common/factor_offers.h"

#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::tables {

std::optional<ListOffer> FactorColumnsWhenEmptied(const CommandInputs& in, std::string_view box) {
  if (!in.values.Text(box).empty()) return std::nullopt;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .factor = true}), .select = -1};
}

// The old position is found from the combo's text among its present items. With A, B, C offered, B
// shown and the box now naming A, D, position 1 is kept and the text becomes D; if the box names
// only A, selection and text are cleared.
std::optional<ListOffer> FactorsNamedKeepingPosition(const CommandInputs& in, std::string_view box,
                                                     std::string_view combo) {
  std::vector<std::string> before;
  for (const ListItem& item : in.values.Items(combo)) before.push_back(item.text);
  const std::int32_t position = ui::FindListIndex(before, in.values.Text(combo));
  std::vector<std::string> items = ElementNames(in.values.Text(box));
  const bool kept = position >= 0 && position < static_cast<std::int32_t>(items.size());
  std::string text = kept ? items[position] : std::string();
  return ListOffer{.items = std::move(items), .select = kept ? position : -1, .text = std::move(text)};
}

// An option not ticked gives an empty text, while a ticked one with an empty combo gives no value
// at all; callers must tell the two apart.
std::optional<std::string> FirstOfferedWhileChosen(const ControlValues& values, std::string_view options, int index,
                                                   std::string_view combo) {
  if (!values.Ticked(options, index)) return std::string();
  const std::vector<ListItem> offered = values.Items(combo);
  if (offered.empty()) return std::nullopt;
  return offered.front().text;
}

}  // namespace tolvar::dialogues::tables
