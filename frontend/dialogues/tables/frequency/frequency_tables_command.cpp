/*
 * Reads the form's control values into a TableRequest with a single statistic. FrequencyTablesOk
 * checks the filter first and then builds the request; FrequencyTablesCommand wraps that outcome
 * for the form. The functions work from the values passed in and keep nothing between calls.
 */
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

// The whole text of the weight box (X3 (Wt)) when it is ticked and names something before "(".
std::string WeightOption(const ControlValues& v) {
  if (!v.Ticked("ChkWeights") || Trimmed(ElementFromListItem(v.Text("cboWeights"))).empty()) return {};
  return v.Text("cboWeights");
}

}  // namespace

TableRequest FrequencyTablesRequest(const ControlValues& v) {
  TableRequest r;
  r.factors = dialogues::ElementNames(v.Text("txtData"));
  const int option = ChosenOption(v, "optPercent", 3);
  std::int32_t factorIndex = -1;
  if (option == 2) {
    // The engine's index of the factor cboTotal names: its place in the factor list.
    const std::int32_t column = dialogues::ElementNumber(v.Text("cboTotal"));
    // With factors numbered 3, 5 and 8 and cboTotal naming 5, factorIndex becomes 1. It stays -1
    // when cboTotal gives no positive number or names a column outside the list.
    for (std::size_t i = 0; i < r.factors.size() && column > 0; ++i) {
      if (dialogues::ElementNumber(r.factors[i]) == column) {
        factorIndex = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  // Options 1 and 2 are both kPercent; factorIndex tells them apart, -1 standing for no factor.
  r.statistics.push_back({"", option == 0 ? kCount : kPercent, WeightOption(v), factorIndex, 0, false});
  r.filterColumn = FilterColumnOf(v, "Chkfilter", "CboFilter").value_or(0);
  r.decimals = DecimalPlacesFormat(v.Text("txtDecimal"));
  std::int32_t columns = 1;
  // Text that is not a whole number counts as one column factor.
  r.columnFactors = ParseWholeNumber(v.Text("txtNumColFac"), columns) ? columns : 1;
  r.margins = v.Ticked("chkMargin");
  return r;
}

TableOutcome FrequencyTablesOk(const ControlValues& v) {
  TableOutcome out;
  // This must come before the request is built, which turns an unrecognised filter into column 0.
  if (!FilterColumnOf(v, "Chkfilter", "CboFilter")) {
    return out.Refuse(std::string(kFilterNotRecognised), "CboFilter");
  }
  out.request = FrequencyTablesRequest(v);
  return out;
}

CommandOutcome FrequencyTablesCommand(const CommandInputs& in) {
  return TableCommandOutcome(FrequencyTablesOk(in.values));
}

bool FrequencyTablesOkEnabled(const ControlValues& v) { return dialogues::CountElements(v.Text("txtData")) >= 1; }

}  // namespace tolvar::dialogues::tables
