#include "frontend/dialogues/tables/weights/weights_command.h"

#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {

std::string ColumnDisplayText(std::int32_t column, std::string_view name) {
  if (column < 1) return {};
  std::string text = "x" + conv::Str(column);
  if (!name.empty()) text += "(" + std::string(name) + ")";
  return text;
}

WeightsOpening WeightsOpeningOf(const TablesBackend& engine, const std::function<std::string(std::int32_t)>& columnName) {
  WeightsOpening o;
  const std::vector<StatisticLevel> levels = StatisticLevels(engine);
  const std::int32_t first = levels.empty() ? 0 : levels[0].statistic;
  const std::int32_t kind = engine.NumStatistics > 0 ? engine.GetMultiple(first) : 0;
  o.respondentWeighting = kind == 3;
  o.separateOffered = kind <= 0 && engine.NumStatistics >= 2;
  const auto display = [&](std::int32_t column) { return ColumnDisplayText(column, column > 0 ? columnName(column) : ""); };
  o.values = {{"OptNumStats0", "1"}, {"OptNumStats1", "0"}, {"OptNumStats2", "0"},
              {"cboWeights", engine.NumStatistics > 0 ? display(engine.GetWeights(first)) : ""},
              {"cboFilter", engine.FilterColumn > 0 ? "X" + conv::Str(engine.FilterColumn) : ""},
              {"CboRWeights", engine.NumStatistics > 0 ? display(engine.GetResponsesWeights(first)) : ""}};
  for (const StatisticLevel& level : levels) o.rows.push_back({level.name, display(engine.GetWeights(level.statistic)), level.statistic});
  return o;
}

WeightsChange WeightsFilterChange(const ControlValues& v, const std::vector<WeightRow>& rows, std::int32_t statistics,
                                  bool respondentWeighting) {
  WeightsChange change;
  if (v.Ticked("OptNumStats", 2)) {
    const std::string text = Trimmed(v.Text("cboFilter"));
    const std::int32_t f = ElementNumber(text);
    if (!text.empty() && f == 0) {
      change.refusal = kFilterNotRecognised;
      return change;
    }
    change.filterColumn = f;
    return change;
  }
  if (v.Ticked("OptNumStats", 1)) {
    for (const WeightRow& row : rows) change.weights.emplace_back(row.statistic, Trimmed(row.weight));
  } else {
    for (std::int32_t i = 0; i < statistics; ++i) change.weights.emplace_back(i, Trimmed(v.Text("cboWeights")));
  }
  // The response-level weights that the list shows are stored as chosen, for every statistic.
  if (respondentWeighting) {
    for (std::int32_t i = 0; i < statistics; ++i) change.responseWeights.emplace_back(i, Trimmed(v.Text("CboRWeights")));
  }
  return change;
}

void ApplyWeightsFilter(TablesBackend& engine, const WeightsChange& change) {
  if (change.Refused()) return;
  for (const auto& [statistic, weight] : change.weights) {
    if (statistic >= 0 && statistic < engine.NumStatistics) engine.SetWeights(statistic, weight);
  }
  for (const auto& [statistic, weight] : change.responseWeights) {
    if (statistic >= 0 && statistic < engine.NumStatistics) engine.SetResponsesWeights(statistic, weight);
  }
  if (change.filterColumn) engine.FilterColumn = *change.filterColumn;
}

WeightsChange WeightsFilterOf(const TablesBackend& engine) {
  const auto reference = [](std::int32_t column) { return column > 0 ? "X" + std::to_string(column) : std::string(); };
  WeightsChange change;
  for (std::int32_t i = 0; i < engine.NumStatistics; ++i) {
    change.weights.emplace_back(i, reference(engine.GetWeights(i)));
    change.responseWeights.emplace_back(i, reference(engine.GetResponsesWeights(i)));
  }
  change.filterColumn = engine.FilterColumn;
  return change;
}

}  // namespace tolvar::dialogues::tables
