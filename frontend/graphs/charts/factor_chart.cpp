/*
 * Turns one message line into a chart of one statistic per factor level. ParseFactorMessage reads
 * the items into a FactorRequest, CreateFactorPlot resolves its references to column numbers,
 * GroupRows sorts the worksheet rows into cells in one pass, and CellValue reduces each cell to a
 * point or a gap. Drawing happens on a copy of the caller's chart that is moved back as the last
 * step before the caption is returned, so a failure on the way leaves the chart untouched.
 * Failures travel as exceptions up to HandleFactorPlotCommand, which turns them into the outcome's
 * error text.
 */
#include "frontend/graphs/charts/factor_chart.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/message_items.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/model/series_kinds.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs::charts {

namespace {

// Named because this code alone needs the total weight that CreateFactorPlot sums before the cells
// are valued.
constexpr std::int32_t kPercentOfAll = 2;

// The FPL message: references as the upper-cased items give them, the title as it arrived.
struct FactorRequest {
  // An empty cluster, weight, filter or data means that the item was not given; ColumnInUse maps
  // an empty reference to column 0.
  std::string category, cluster, weight, filter, data, title;
  // 0 matches no case in CellValue, so a message without a statistic item draws gaps.
  std::int32_t statistic = 0;
  SeriesKind kind = SeriesKind::Line;  // a message without a kind item draws a line
};

// The text after the item's first blank, trimmed; ChartError when there is no blank.
std::string ValueAfterBlank(std::string_view item) {
  // The caller passes a trimmed item, so the first blank ends the key: "WEI  X3" gives "X3", while
  // "WEI" alone is refused.
  const std::size_t blank = item.find(' ');
  if (blank == std::string_view::npos) throw ChartError("an item without a value (" + std::string(item) + ")");
  return std::string(TrimBlanks(item.substr(blank + 1)));
}

// The text may still carry the data column, as in "4,X2". An overflow is rethrown as a ChartError
// so that the user sees the offending text.
std::int32_t StatisticCode(std::string_view text) {
  try {
    return conv::CLng(conv::Val(text));
  } catch (const std::overflow_error&) {
    throw ChartError("a statistic code out of range (STA " + std::string(text) + ")");
  }
}

// Items may come in any order, a later one overwrites an earlier one of the same key, and unknown
// keys are ignored. "FPL X5;BY X6;STA 4,X2;BAR" gives category X5, cluster X6, statistic 4, data
// X2 and bars.
FactorRequest ParseFactorMessage(std::string_view line) {
  FactorRequest request;
  for (const std::string& arrived : SplitItems(line)) {
    const std::string item = conv::AsciiUpper(TrimBlanks(arrived));
    // A shorter item gives a shorter key and matches nothing. A bare "BY" is such a case: trimming
    // removes the blank that the key "BY " needs.
    const std::string key = item.substr(0, 3);
    if (key == "FPL") {
      request.category = ValueAfterBlank(item);
    } else if (key == "BY ") {
      request.cluster = std::string(TrimBlanks(std::string_view(item).substr(2)));
    } else if (key == "WEI") {
      request.weight = ValueAfterBlank(item);
    } else if (key == "FIL") {
      request.filter = ValueAfterBlank(item);
    } else if (key == "STA") {
      const std::string s = ValueAfterBlank(item);
      request.statistic = StatisticCode(s);
      // The data column follows the comma: "4,X2" gives "X2". Without a comma the data reference
      // is cleared, even if an earlier STA item had set it.
      const std::size_t comma = s.find(',');
      request.data = comma == std::string::npos ? "" : std::string(TrimBlanks(std::string_view(s).substr(comma + 1)));
    } else if (key == "TIT") {
      // Read from the item as it arrived, because the upper-cased copy would change the title's
      // letters.
      const std::optional<std::string> title = QuotedTitle(arrived);
      if (!title) throw ChartError("a title item without two double quotes (" + std::string(TrimBlanks(arrived)) + ")");
      request.title = *title;
    } else if (key == "BAR") {
      request.kind = SeriesKind::Bar;
    } else if (key == "HBA") {
      request.kind = SeriesKind::HorizontalBar;
    } else if (key == "PIE") {
      request.kind = SeriesKind::Pie;
    } else if (key == "LIN" || key == "POI") {
      request.kind = SeriesKind::Line;
    }
  }
  return request;
}

// The message numbers its statistics differently from ChartBuilder::AddValueToSeriesFromData,
// where 1 is a sum; here 1 is a count and 3 a sum. These cases must stay in step with the switch
// in CellValue.
std::string StatisticCaption(std::int32_t code) {
  switch (code) {
    case 1: return "Count";
    case 2: return "%";
    case 3: return "Sum";
    case 4: return "Mean";
    case 5: return "Median";
    case 6: return "Minimum";
    case 7: return "Maximum";
    case 8: return "Variance";
    case 9: return "Std Deviation";
    default: return {};
  }
}

// Codes 1 and 2 work on the weights of the rows alone, so they need no data column.
bool NeedsDataColumn(std::int32_t code) { return code >= 3 && code <= 9; }

// The column a non-empty reference names; ChartError when it names none in use. 0 for "".
std::int32_t ColumnInUse(const worksheet::WorksheetView& view, const std::string& reference) {
  if (reference.empty()) return 0;
  const std::int32_t column = worksheet::ElementNumberFromReference(view, reference);
  if (column < 1 || view.GetElementLength(3, column) < 1)
    throw ChartError("a reference to no column in use (" + reference + ")");
  return column;
}

// The level (0-based) that a factor value stands for; -1 for none.
std::int32_t LevelOf(double value, std::size_t levels) {
  // The negated range test also turns NaN away, and it runs before the cast so that no huge value
  // is converted. With 3 levels, 3 gives 2, while 0, 4 and 2.5 give -1.
  if (!(value >= 1 && value <= static_cast<double>(levels)) || value != std::floor(value)) return -1;
  return static_cast<std::int32_t>(value) - 1;
}

// Column 0 means that the role is not used. One cluster is the default, so the cell index level *
// clusters + cluster also holds for an unclustered chart.
struct CellLayout {
  std::int32_t category = 0, cluster = 0, data = 0, filter = 0;
  std::size_t levels = 0, clusters = 1;
};

// Every row of the category column into its (category level, cluster level) cell, in one pass.
std::vector<std::vector<std::int32_t>> GroupRows(const tables::DataView& data, const CellLayout& c) {
  // Cells lie level by level: with 3 clusters, level 1 and cluster 2 (both 0-based) share index 5.
  // CreateFactorPlot reads them back with the same formula.
  std::vector<std::vector<std::int32_t>> cells(c.levels * c.clusters);
  const auto categories = data.Column(c.category);
  const auto clusters = c.cluster > 0 ? data.Column(c.cluster) : std::span<const double>();
  const auto filter = c.filter > 0 ? data.Column(c.filter) : std::span<const double>();
  const auto values = c.data > 0 ? data.Column(c.data) : std::span<const double>();
  const auto rows = static_cast<std::int32_t>(categories.size());
  // Row numbers are 1-based, as the engine's row lists expect; only the direct index into the span
  // subtracts 1.
  for (std::int32_t row = 1; row <= rows; ++row) {
    const std::int32_t level = LevelOf(categories[static_cast<std::size_t>(row) - 1], c.levels);
    if (level < 0) continue;
    const std::int32_t cluster = c.cluster > 0 ? LevelOf(tables::DataView::At(clusters, row), c.clusters) : 0;
    if (cluster < 0) continue;
    if (c.filter > 0) {
      const double f = tables::DataView::At(filter, row);
      if (f != 1 && f != -1) continue;
    }
    // Applies to counts too: "STA 1,X2" counts the rows where X2 is present.
    if (c.data > 0 && data.IsMissing(tables::DataView::At(values, row))) continue;
    cells[static_cast<std::size_t>(level) * c.clusters + static_cast<std::size_t>(cluster)].push_back(row);
  }
  return cells;
}

// A cell's value; nothing for a cell without rows or without the statistic.
std::optional<double> CellValue(const tables::DataView& data, tables::RowList rows, std::int32_t code,
                                std::int32_t column, const std::string& weight, double totalWeight) {
  // Settled before the engine is called, so that it never gets an empty row list or column 0 for a
  // statistic that needs data.
  if (rows.empty() || (NeedsDataColumn(code) && column < 1)) return std::nullopt;
  double value = 0;
  switch (code) {
    case 1: value = tables::WeightedCount(data, rows, weight); break;
    // Rows weighing 5 out of a total of 20 give 25. CreateFactorPlot has already refused a total
    // that is not above 0.
    case kPercentOfAll: value = tables::WeightedCount(data, rows, weight) * 100 / totalWeight; break;
    case 3: value = tables::WeightedSum(data, rows, column, weight); break;
    case 4: value = tables::WeightedMean(data, rows, column, weight); break;
    case 5: value = tables::WeightedMedian(data, rows, column, weight); break;
    case 6: value = tables::WeightedMinimum(data, rows, column, weight); break;
    case 7: value = tables::WeightedMaximum(data, rows, column, weight); break;
    case 8: value = tables::WeightedVariance(data, rows, column, weight); break;
    case 9: value = tables::WeightedStdDev(data, rows, column, weight); break;
    default: return std::nullopt;
  }
  // NaN becomes a gap, which keeps the label's place on the axis.
  if (std::isnan(value)) return std::nullopt;
  return value;
}

// The weight column as the engine reads it ("X" and its number), checked for negative weights.
std::string WeightReference(const worksheet::WorksheetView& view, const tables::DataView& data,
                            const std::string& reference) {
  const std::int32_t column = ColumnInUse(view, reference);
  if (column == 0) return {};
  // Missing weights are passed over first, because a missing code can itself be negative, like the
  // -9999 in the test worksheets.
  for (const double w : data.Column(column))
    if (w < 0 && !data.IsMissing(w))
      throw ChartError("negative weights in the weight column (" + reference + "); weights must be 0 or more");
  return "X" + std::to_string(column);
}

std::string CreateFactorPlot(const FactorRequest& request, const ChartSources& sources,
                             const std::string& baseCaption, Chart& chart) {
  const worksheet::WorksheetView& view = sources.view;
  const tables::DataView data(sources.columns);
  CellLayout layout;
  // Not checked by ColumnInUse: FactorLabels returns no labels for a column below 1 or one without
  // factor values, and the test below refuses both.
  layout.category = worksheet::ElementNumberFromReference(view, request.category);
  const std::vector<std::string> categoryLabels = FactorLabels(view, layout.category);
  if (categoryLabels.empty())
    throw ChartError("a category column that is not a factor (" + request.category + ")");
  layout.levels = categoryLabels.size();
  const bool clustered = !request.cluster.empty();
  std::vector<std::string> clusterLabels;
  if (clustered) {
    layout.cluster = worksheet::ElementNumberFromReference(view, request.cluster);
    clusterLabels = FactorLabels(view, layout.cluster);
    if (clusterLabels.empty()) throw ChartError("a cluster column that is not a factor (" + request.cluster + ")");
    layout.clusters = clusterLabels.size();
  }
  layout.data = ColumnInUse(view, request.data);
  layout.filter = ColumnInUse(view, request.filter);
  const std::string weight = WeightReference(view, data, request.weight);

  double totalWeight = 0;
  if (request.statistic == kPercentOfAll) {
    // Of every row of the category column, whatever its level, filter or data value.
    const tables::RowWeights rowWeight(data, weight);
    // Because filtered rows still count here, the points need not add up to 100: if the kept rows
    // weigh 10 of 20, they add up to 50.
    for (std::int32_t row = 1; row <= sources.columns.Length(layout.category); ++row) totalWeight += rowWeight(row);
    if (!(totalWeight > 0)) throw ChartError("a total weight of 0, of which no percentage can be taken");
  }
  const auto cells = GroupRows(data, layout);
  const auto cell = [&](std::size_t level, std::size_t cluster) {
    return CellValue(data, cells[level * layout.clusters + cluster], request.statistic, layout.data, weight,
                     totalWeight);
  };

  // Work on a copy, so that an exception in any later step leaves the caller's chart as it was.
  Chart draft = chart;
  SetDefaults(draft, false, sources.presentationMode);
  ChartBuilder builder(draft);
  const auto kind = static_cast<std::int32_t>(request.kind);
  if (!clustered) {
    const std::int32_t s = builder.AddSeries(kind, request.category);
    for (std::size_t level = 0; level < layout.levels; ++level)
      builder.AddValueToSeries(s, cell(level, 0), categoryLabels[level]);
  } else {
    // Each category level becomes a series with one point per cluster level: 2 levels by 3
    // clusters give 2 series of 3 points. Empty cells are added as gaps, so the series stay
    // aligned.
    for (std::size_t level = 0; level < layout.levels; ++level) {
      const std::int32_t s = builder.AddSeries(kind, categoryLabels[level]);
      for (std::size_t cluster = 0; cluster < layout.clusters; ++cluster)
        builder.AddValueToSeries(s, cell(level, cluster), clusterLabels[cluster]);
    }
  }
  draft.left.valueFormat = "0.###";

  const std::string categoryName = ColumnNameEx(view, layout.category);
  std::string graphTitle = "Factor plot of " + categoryName;
  std::string xTitle = categoryName;
  std::string yTitle = StatisticCaption(request.statistic);
  if (layout.data > 0 && NeedsDataColumn(request.statistic)) yTitle += " of " + ColumnNameEx(view, layout.data);
  if (request.title.empty() && clustered) {
    const std::string clusterName = ColumnNameEx(view, layout.cluster);
    graphTitle += " by " + clusterName;
    xTitle = clusterName;
  }
  // The titles are exchanged here for kinds with categories on the left, so SetCaptionAndTitle
  // gets false for `horizontal`; passing true as well would swap them back.
  if (KindRow(request.kind).categoriesOnLeft) std::swap(xTitle, yTitle);
  builder.SetCaptionAndTitle(request.title, xTitle, yTitle, false);
  SetLegend(draft, clustered ? 1 : 0);
  if (KindRow(request.kind).placement == SeriesPlacement::Slices) draft.legend.listsSlices = true;
  chart = std::move(draft);
  return baseCaption + ": " + graphTitle;
}

}  // namespace

ChartOutcome HandleFactorPlotCommand(std::string_view line, const ChartSources& sources,
                                     const std::string& baseCaption, Chart& chart) {
  ChartOutcome outcome;
  // Parsing is inside the try too, so a malformed item is reported like a drawing failure. The
  // caption then stays empty, as its assignment is never reached.
  try {
    outcome.caption = CreateFactorPlot(ParseFactorMessage(line), sources, baseCaption, chart);
  } catch (const std::exception& e) {  // ChartError, and the engine's own failures
    outcome.error = CommandErrorMessage(e.what());
  }
  return outcome;
}

}  // namespace tolvar::graphs::charts
