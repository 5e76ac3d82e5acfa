/*
 * Reads cells of a laid-out table grid for charts and for level sorting. A cell is addressed by
 * factor and level pairs: the two functions that walk a factor write its levels into the caller's
 * `indecies` one after another, so the other factors' entries are the caller's to set, and the
 * list comes back changed. Sorting reads the cell values first and only then sets the level order
 * and has the engine lay the grid out again, because the new layout moves the cells.
 */
#include "frontend/tables/window/model/table_data.h"

#include <charconv>

namespace tolvar::tables::window {
namespace {

// The number a shown text stands for; `missing` for an empty text or one that is no number.
double CellNumber(const std::string& text, double missing) {
  if (const std::optional<double> value = grid::ParseNumber(text)) return *value;
  return missing;
}

std::string CellText(TablesBackend& engine, const grid::GridModel& fg, const KeyValueList& indecies) {
  std::int32_t row = 0, col = 0;
  engine.FindCell(fg, indecies, row, col);
  // A position outside the grid gives an empty text, so callers treat it just like an empty cell.
  if (row < 0 || col < 0 || row >= fg.Rows() || col >= fg.Cols()) return {};
  return fg.DisplayedText(row, col);
}

}  // namespace

bool CheckValue(double currentValue, double newValue, std::int32_t sortType) {
  if (sortType == 0) return currentValue > newValue;
  if (sortType == 1) return currentValue < newValue;
  return false;
}

std::vector<std::string> SortLevelsByValue(const std::vector<std::pair<std::string, double>>& pairs,
                                           std::int32_t sortType) {
  std::vector<std::string> order;
  std::vector<bool> placed(pairs.size(), false);
  // Each round places the best level left. A candidate of pairs.size() means none yet, and only a
  // strictly better level replaces one. With a=3, b=1, c=1 and sort type 0 the rounds pick b, c,
  // a: b stays ahead of its equal c.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    std::size_t candidate = pairs.size();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      if (placed[k]) continue;
      if (candidate == pairs.size() || CheckValue(pairs[candidate].second, pairs[k].second, sortType)) candidate = k;
    }
    placed[candidate] = true;
    order.push_back(pairs[candidate].first);
  }
  return order;
}

bool SortSeriesByFactor(TablesBackend& engine, grid::GridModel& fg, const std::string& factorVar,
                        KeyValueList& indecies, std::int32_t sortType, double missingValue) {
  if (!engine.Factor->IsIndex(factorVar)) return false;
  const auto& factor = engine.Factor->Item(factorVar);
  const FrontLevels& levels = *factor->Level;
  std::vector<std::pair<std::string, double>> pairs;
  std::string marginLevel;
  bool hasMargin = false;
  for (std::int32_t i = 1; i <= levels.Count(); ++i) {
    const auto& level = levels.Item(i);
    if (level->IsMargin) {
      marginLevel = level->Name;
      hasMargin = true;
      continue;
    }
    SetListValue(indecies, factor->Name, level->Name);
    // With a `missingValue` of -9999 an empty cell sorts before a 5 in ascending order and after
    // it in descending order.
    pairs.emplace_back(level->Name, CellNumber(CellText(engine, fg, indecies), missingValue));
  }
  std::vector<std::string> order = SortLevelsByValue(pairs, sortType);
  if (hasMargin) order.push_back(marginLevel);
  factor->Level->SetOrder(order);
  engine.MakeTwoWayGrid(fg);
  return true;
}

void FillSeriesFromValues(TablesBackend& engine, const grid::GridModel& fg, ChartSeriesTarget& chart,
                          std::int32_t seriesNumber, const std::string& catVar, KeyValueList& indecies) {
  if (!engine.Factor->IsIndex(catVar)) return;
  const auto& factor = engine.Factor->Item(catVar);
  const FrontLevels& levels = *factor->Level;
  for (std::int32_t i = 0; i < levels.Count(); ++i) {
    const std::string key = levels.GetLevelIndex(i, 1);
    if (key.empty() || !levels.IsIndex(key)) continue;
    const auto& level = levels.Item(key);
    // A hidden level adds no point at all, while an empty cell adds a gap that keeps its label.
    if (level->Hidden) continue;
    SetListValue(indecies, factor->Name, level->Name);
    const std::string text = CellText(engine, fg, indecies);
    chart.AddValueToSeries(seriesNumber, grid::ParseNumber(text), level->Name);
  }
}

bool FillSeriesWithData(TablesBackend& engine, const grid::GridModel& fg, ChartSeriesTarget& chart,
                        std::int32_t& seriesNumber, const KeyValueList& indecies, const std::string& seriesTitle) {
  std::int32_t row = 0, col = 0;
  engine.FindCell(fg, indecies, row, col);
  if (row < 0 || col < 0 || row >= fg.Rows() || col >= fg.Cols()) return false;
  const std::string data = fg.CellData(row, col);
  // The cell data reads number, comma, columns, semicolon, levels: "2,5;1" gives 2, "5" and "1".
  // Splitting at the first comma leaves further commas to the columns.
  const std::size_t comma = data.find(',');
  const std::size_t semicolon = data.find(';');
  if (comma == std::string::npos || semicolon == std::string::npos || semicolon < comma) return false;
  std::int32_t statIndex = 0;
  const auto parsed = std::from_chars(data.data(), data.data() + comma, statIndex);
  // The number must fill everything up to the comma, so "2x,5;1" is refused.
  if (parsed.ec != std::errc() || parsed.ptr != data.data() + comma) return false;
  const std::string columns = data.substr(comma + 1, semicolon - comma - 1);
  const std::string levels = data.substr(semicolon + 1);
  std::vector<std::int32_t> rows, missing;
  bool fillMissing = false;
  if (!engine.FillRowArray(levels, statIndex, columns, rows, missing, fillMissing) || rows.empty()) return false;
  const std::vector<double> values = engine.GetSortedValueList(statIndex, columns, rows);
  if (values.size() < 2) return false;
  // The series is added only after the last check, so a false return leaves the chart and
  // `seriesNumber` as they were.
  seriesNumber = chart.AddSeries(kBoxPlotSeriesClass, seriesTitle);
  chart.SetSeriesValues(seriesNumber, values);
  return true;
}

}  // namespace tolvar::tables::window
