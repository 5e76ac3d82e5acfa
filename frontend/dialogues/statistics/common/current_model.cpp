/*
 * Turns the response number recorded in the worksheet into the matching item of a variate list
 * collected afresh on each call.
 */
#include "frontend/dialogues/statistics/common/current_model.h"

#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {

std::string CurrentModelResponse(const CommandInputs& in) {
  const std::int32_t response = WsGetCValue(in.worksheet);
  if (response == 0) return {};
  ElementFilters variates;
  variates.withData = true;
  variates.variate = true;
  const std::vector<std::string> items = CollectElementNames(in.worksheet, kColumns, variates);
  // A factor or a column without data is not among the items, so the index can be negative.
  const std::int32_t index = FindListIndexOfElement(items, response);
  return index >= 0 ? items[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace tolvar::dialogues::statistics
