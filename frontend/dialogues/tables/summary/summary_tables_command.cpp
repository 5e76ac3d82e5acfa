/*
 * Turns the dialogue's control values into a table request, and a request into the one-way
 * preview. SummaryTablesOk makes its checks first and then has SummaryTablesRequest build the
 * request with forOk true. The preview and the proposed column-factor count use the same builder
 * with forOk false, which skips those checks and leaves out the data-columns factor and its
 * margin.
 */
#include "frontend/dialogues/tables/summary/summary_tables_command.h"

#include <array>
#include <stdexcept>

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

struct Box {
  std::int32_t code;
  double requiredValue;
};
// Entry i belongs to chkStats(i), so changing the order changes what a box computes. The two
// kPercentile entries differ just in requiredValue: box 3 asks for 0.25, box 5 for 0.75.
constexpr std::array<Box, kSummaryStatisticBoxes> kBoxes = {{
    {kSum, 0}, {kMean, 0}, {kMin, 0}, {kPercentile, 0.25}, {kMedian, 0.5},
    {kPercentile, 0.75}, {kMax, 0}, {kStdDev, 0}, {kVar, 0}, {kPercent, 0},
}};

std::string Weight(const ControlValues& v) {
  // A weight is used just when the box names exactly one column; none or several give the same ""
  // as an unticked ChkWeights.
  if (!v.Ticked("ChkWeights") || dialogues::CountElements(v.Text("cboWeights")) != 1) return {};
  return Trimmed(v.Text("cboWeights"));
}

bool AnyStatisticBox(const ControlValues& v) {
  for (int i = 0; i < kSummaryStatisticBoxes; ++i) {
    if (v.Ticked("chkStats", i)) return true;
  }
  return false;
}

// A whole number typed into a box ("1", " 2 "); 0 for anything else.
std::int32_t WholeNumber(std::string_view text) {
  std::int32_t n = 0;
  return ParseWholeNumber(text, n) ? n : 0;
}

}  // namespace

TableRequest SummaryTablesRequest(const ControlValues& v, bool forOk) {
  TableRequest r;
  r.factors = dialogues::ElementNames(v.Text("txtFactor"));
  const std::string weight = Weight(v);
  // Counts has no columns of its own and is added even when txtData is blank, so it can make a
  // request by itself.
  if (v.Ticked("chkCounts")) r.statistics.push_back({"", kCount, weight, -1, 0, false});
  const std::string& data = v.Text("txtData");
  if (!Trimmed(data).empty()) {
    const bool dataAsFactor = forOk && v.Ticked("chkDataAsFactor");
    for (int i = 0; i < kSummaryStatisticBoxes; ++i) {
      // One entry holds the whole column list: two columns with Sum and Means ticked make two
      // entries, not four.
      if (v.Ticked("chkStats", i)) r.statistics.push_back({data, kBoxes[i].code, weight, -1, kBoxes[i].requiredValue, dataAsFactor});
    }
  }
  // An unrecognised filter becomes 0 here without an error. SummaryTablesOk refuses it before
  // calling, but the preview goes on with 0.
  r.filterColumn = FilterColumnOf(v, "Chkfilter", "CboFilter").value_or(0);
  r.decimals = DecimalPlacesFormat(v.Text("txtDecimal"));
  r.columnFactors = WholeNumber(v.Text("txtNumColFac"));
  r.margins = v.Ticked("chkMargin");
  r.dataColumnMargin = forOk && v.Ticked("chkDataColumnWithMargin") && v.Ticked("chkDataAsFactor");
  return r;
}

bool SummaryTablesOkEnabled(const ControlValues& v) {
  const bool factor = !Trimmed(v.Text("txtFactor")).empty() || v.Ticked("chkDataAsFactor");
  return factor && dialogues::CountElements(Trimmed(v.Text("txtData"))) > 0 && AnyStatisticBox(v);
}

std::int32_t SummaryFactorCount(const ControlValues& v) { return dialogues::CountElements(v.Text("txtFactor")); }
bool SummaryHasFactors(const ControlValues& v) { return SummaryFactorCount(v) >= 1; }

TableOutcome SummaryTablesOk(const ControlValues& v) {
  TableOutcome out;
  const bool dataAsFactor = v.Ticked("chkDataAsFactor");
  const std::int32_t factors = dialogues::CountElements(v.Text("txtFactor"));
  if (factors < 1 && !dataAsFactor) {
    return out.Refuse("Not enough factors for twoway display", "txtFactor");
  }
  // Text without a numeric value becomes 1e300, so the next check refuses it instead of letting it
  // through as 0.
  const double columnFactors = conv::TypedValue(v.Text("txtNumColFac")).value_or(1e300);
  // The data columns can add one factor. With 2 factors, 3 column factors pass if chkDataAsFactor
  // is ticked and are refused if not; 4 are refused either way.
  if (columnFactors > factors + 1 || (columnFactors > factors && !dataAsFactor)) {
    return out.Refuse("Must have no more column factors than factors overall", "txtNumColFac");
  }
  // This tests whether there is a result, not whether it is 0, so a column of 0 passes.
  if (!FilterColumnOf(v, "Chkfilter", "CboFilter")) {
    return out.Refuse(std::string(kFilterNotRecognised), "CboFilter");
  }
  out.request = SummaryTablesRequest(v, true);
  return out;
}

CommandOutcome SummaryTablesCommand(const CommandInputs& in) { return TableCommandOutcome(SummaryTablesOk(in.values)); }

std::string ProposedColumnFactors(const ControlValues& v, std::int32_t engineStatistics) {
  return !v.Ticked("chkDataAsFactor") && engineStatistics >= 2 ? "0" : "1";
}

std::string ProposedColumnFactors(const ControlValues& v) {
  std::int32_t statistics = 0;
  // Counts plus Means over two columns gives 1 + 2 = 3 statistics, so "0" is proposed unless
  // chkDataAsFactor is ticked.
  for (const StatisticRequest& statistic : SummaryTablesRequest(v, false).statistics)
    statistics += statistic.columns.empty() ? 1 : dialogues::CountElements(statistic.columns);
  return ProposedColumnFactors(v, statistics);
}

bool FillOneWayPreview(TablesBackend& engine, const ControlValues& v, grid::GridModel& grid) {
  // Emptied before anything can fail, so the early returns below do not leave the previous preview
  // on show.
  grid.SetRows(0);
  grid.SetCols(0);
  const TableRequest request = SummaryTablesRequest(v, false);
  // Tested before BuildTable, so choices that make no table leave the engine as it was.
  if (request.factors.empty() || request.statistics.empty()) return false;
  try {
    BuildTable(engine, request);
  } catch (const tolvar::tables::TooManyCells&) {
    return false;  // no preview of a table past the cell limit; OK says why
  }
  if (!engine.ConsistentData()) return false;
  std::int32_t second = 0, number = 0;
  // With a length below 1, number 5 still goes on to the grid and number 6 ends the preview; a
  // length of 1 or more goes on whatever the number.
  std::string message;
  // The engine's first errors (no worksheet open) do not stop a preview.
  if (engine.GetLength(second, message, number) < 1 && number > 5) return false;
  if (!engine.FillOneWayGrid(grid)) return false;
  engine.FillOneWayTotals(grid);
  // Sized again now that the totals are in: the layout sized the columns to their headings alone.
  grid.AutoSizeColumns(0, grid.Cols() - 1);
  return true;
}

}  // namespace tolvar::dialogues::tables
