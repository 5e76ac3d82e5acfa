/*
 * Carries the weights and filter choice between a table's engine and the dialogue's controls. On
 * opening, the engine's state becomes control texts and grid rows. On Apply or OK, the controls
 * become a WeightsChange, which reaches the engine only inside the callback that WeightsCommand
 * returns. That callback first reads the old choice, so it can put it back when the table check
 * fails. Statistics are indexed from 0, while columns count from 1 and a number below 1 means no
 * column.
 */
#include "frontend/dialogues/tables/weights/weights_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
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
  // The first listed level stands for the whole table in the single boxes; its statistic need not
  // be the only one with a weight.
  const std::int32_t first = levels.empty() ? 0 : levels[0].statistic;
  // The engine is not asked about a statistic when it has none; kind is then 0. A table of kind 3
  // with four statistics gets the response-level list but not "Separate weights"; one of kind 0
  // with four gets the reverse.
  const std::int32_t kind = engine.NumStatistics > 0 ? engine.GetMultiple(first) : 0;
  o.respondentWeighting = kind == 3;
  o.separateOffered = kind <= 0 && engine.NumStatistics >= 2;
  const auto display = [&](std::int32_t column) { return ColumnDisplayText(column, column > 0 ? columnName(column) : ""); };
  o.values = {{"OptNumStats0", "1"}, {"OptNumStats1", "0"}, {"OptNumStats2", "0"},
              {"cboWeights", engine.NumStatistics > 0 ? display(engine.GetWeights(first)) : ""},
              {"cboFilter", engine.FilterColumn > 0 ? "X" + conv::Str(engine.FilterColumn) : ""},
              {"CboRWeights", engine.NumStatistics > 0 ? display(engine.GetResponsesWeights(first)) : ""}};
  // Each row keeps its statistic's own index, because a row's place in the list need not equal
  // that index.
  for (const StatisticLevel& level : levels) o.rows.push_back({level.name, display(engine.GetWeights(level.statistic)), level.statistic});
  return o;
}

// Filter and weights exclude each other: the filter mode returns with no weights, and the weight
// modes leave filterColumn unset, so the part not chosen stays as the engine has it.
WeightsChange WeightsFilterChange(const ControlValues& v, const std::vector<WeightRow>& rows, std::int32_t statistics,
                                  bool respondentWeighting) {
  WeightsChange change;
  if (v.Ticked("OptNumStats", 2)) {
    const std::string text = Trimmed(v.Text("cboFilter"));
    const std::int32_t f = ElementNumber(text);
    // Only a text that is not blank and gives no column number is refused. A blank box goes on,
    // since blank is how the user removes the filter.
    if (!text.empty() && f == 0) {
      change.refusal = kFilterNotRecognised;
      return change;
    }
    change.filterColumn = f;
    return change;
  }
  if (v.Ticked("OptNumStats", 1)) {
    // Blank cells are carried too, so that clearing a cell reaches the engine. A statistic without
    // a row is not listed and keeps its weight.
    for (const WeightRow& row : rows) change.weights.emplace_back(row.statistic, Trimmed(row.weight));
  } else {
    // One text goes to every index: with three statistics, the pairs are for 0, 1 and 2.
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
    // Indices outside the engine's present statistics are skipped, so a change made for a larger
    // table cannot write past the end.
    if (statistic >= 0 && statistic < engine.NumStatistics) engine.SetWeights(statistic, weight);
  }
  for (const auto& [statistic, weight] : change.responseWeights) {
    if (statistic >= 0 && statistic < engine.NumStatistics) engine.SetResponsesWeights(statistic, weight);
  }
  // An unset filterColumn means "leave the filter alone", which differs from a stored 0, meaning
  // no filter.
  if (change.filterColumn) engine.FilterColumn = *change.filterColumn;
}

WeightsChange WeightsFilterOf(const TablesBackend& engine) {
  // The engine returns weights as numbers but takes them as text, so column 5 becomes "X5" and no
  // column becomes a blank text.
  const auto reference = [](std::int32_t column) { return column > 0 ? "X" + std::to_string(column) : std::string(); };
  WeightsChange change;
  for (std::int32_t i = 0; i < engine.NumStatistics; ++i) {
    change.weights.emplace_back(i, reference(engine.GetWeights(i)));
    change.responseWeights.emplace_back(i, reference(engine.GetResponsesWeights(i)));
  }
  // Set even when there is no filter, so that restoring also removes a filter stored in between.
  change.filterColumn = engine.FilterColumn;
  return change;
}

WeightsOpening WeightsOpeningIn(const TablesBackend& engine, const WorksheetView& worksheet) {
  return WeightsOpeningOf(engine, [&worksheet](std::int32_t column) { return WsGetColumnName(worksheet, column); });
}

std::vector<WeightRow> WeightGridRows(const ControlValues& v, const WeightsOpening& opening) {
  std::vector<WeightRow> rows;
  // Row 0 is the heading, so grid row r belongs to opening row r - 1. A grid of 4 rows with 3
  // opening rows reads rows 1 to 3. The statistic comes from the opening because the grid does not
  // hold it.
  for (std::int32_t r = 1; r < v.Rows("fg") && static_cast<std::size_t>(r) <= opening.rows.size(); ++r)
    rows.push_back({v.Cell("fg", r, 0), v.Cell("fg", r, kWeightCol), opening.rows[static_cast<std::size_t>(r - 1)].statistic});
  return rows;
}

CommandOutcome WeightsCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  const TablesBackend& engine = window->Engine();
  const WeightsOpening opening = WeightsOpeningIn(engine, in.worksheet);
  // The refusal is decided here, before any callback exists, so unusable input never touches the
  // engine.
  WeightsChange change = WeightsFilterChange(in.values, WeightGridRows(in.values, opening), engine.NumStatistics,
                                             opening.respondentWeighting);
  if (change.Refused()) return CommandOutcome::Refuse(change.refusal, BoxStyle::kInformation);
  // The change is moved into the callback because it must outlive this call; the window is held by
  // plain pointer and must still exist when the callback runs.
  return CommandOutcome::ChangeWindow([window, change = std::move(change)]() -> std::optional<std::string> {
    TablesBackend& e = window->Engine();
    // Must come before ApplyWeightsFilter, or the snapshot would hold the new choice and nothing
    // could be restored.
    const WeightsChange before = WeightsFilterOf(e);
    ApplyWeightsFilter(e, change);
    std::string problem;
    if (TableLength(e, problem) < 1) {
      // A table the check refuses could not be opened again to mend it: the old choice stays.
      ApplyWeightsFilter(e, before);
      return problem;
    }
    if (!RebuildTable(*window)) return std::string();  // the engine said why
    return std::nullopt;
  });
}


WindowOpening WeightsOpeningShown(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  const WeightsOpening opening = WeightsOpeningIn(window->Engine(), in.worksheet);
  const bool respondent = opening.respondentWeighting;
  return {.visible = {{"lblweights1", respondent}, {"CboRWeights", respondent}},
          .enabled = {{"OptNumStats1", opening.separateOffered}},
          .captions = {{"lblweights0", respondent ? "Respondent level weights " : "Weight column"}}};
}

ControlValues WeightsAsTheTableHas(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  const WeightsOpening opening = WeightsOpeningIn(window->Engine(), in.worksheet);
  ControlValues settled;
  if (!opening.separateOffered && in.values.Ticked("OptNumStats", 1)) settled.Add("OptNumStats0", "1");
  if (window->Engine().FilterColumn > 0) settled.Add("cboFilter", opening.values.Text("cboFilter"));
  // Added even when blank, so a weight column kept from earlier gives way to a table that has
  // none.
  settled.Add("cboWeights", opening.values.Text("cboWeights"));
  return settled;
}

WindowOffer WeightsOffer(const CommandInputs& in) { return ChangesOfferedFor(in, FailedTable::kCancelOnly); }

void ReportWeights(const CommandInputs& in) {
  if (TableHost* window = WindowWithEngine(in))
    window->Engine().ReportToOutputWindow(in.values.Ticked("OptNumStats", 2) ? 2 : 1, "");
}

}  // namespace tolvar::dialogues::tables
