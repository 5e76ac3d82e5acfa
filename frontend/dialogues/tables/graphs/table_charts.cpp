/*
 * Supplies what both table chart dialogues share: the factors and levels to offer, the grid of the
 * remaining factors, the reading of the chosen levels, the checks, and the showing of the chart.
 * OtherFactorRows decides the level each row shows, both for the open form and for a quick graph's
 * values. ReadLevelChoices turns those rows back into a level for each factor, the starting point
 * of the chart builders. The chart kind passed along decides whether levels not marked
 * UsedInDataPlot are left out.
 */
#include "frontend/dialogues/tables/graphs/table_charts.h"

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/graphs/charts/graph_window_maker.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::tables {
namespace {

using tolvar::tables::FrontFactor;
using tolvar::tables::TablesBackend;

bool Offered(const tolvar::tables::FrontLevel& level, TableChartKind kind) {
  return kind == TableChartKind::kSummaries || level.UsedInDataPlot;
}

// The margin level's name when the factor has one (the table's margin name as a level key).
std::optional<std::string> MarginLevel(const TablesBackend& engine, const FrontFactor& factor) {
  if (factor.Level->IsIndex(engine.MarginName)) return factor.Level->Item(engine.MarginName)->Name;
  return std::nullopt;
}

std::string FirstOffered(const FrontFactor& factor, TableChartKind kind) {
  for (const auto& level : *factor.Level)
    if (Offered(*level, kind)) return level->Name;
  return {};
}

}  // namespace

std::vector<std::string> ChartFactors(const TablesBackend& engine) {
  std::vector<std::string> names;
  for (const auto& factor : *engine.Factor)
    if (!factor->Hidden) names.push_back(factor->Name);
  return names;
}

// Positions count from 1 and include hidden factors. Anything outside gives "", so a table with
// one factor leaves By blank at position 2.
std::string FactorAt(const TablesBackend& engine, std::int32_t n) {
  return n >= 1 && n <= engine.Factor->Count() ? engine.Factor->Item(n)->Name : std::string();
}

namespace {

// The chart factors, the table's factor at `position` in the box (none at 0).
std::optional<ListOffer> ChartFactorOffer(const CommandInputs& in, std::int32_t position) {
  ListOffer offer{.items = {}, .keptAtOpening = true};
  if (TableHost* window = WindowWithEngine(in)) {
    offer.items = ChartFactors(window->Engine());
    if (position > 0) offer.text = FactorAt(window->Engine(), position);
  }
  return offer;
}

}  // namespace

std::optional<ListOffer> ChartCategoryFactors(const CommandInputs& in) { return ChartFactorOffer(in, 1); }
std::optional<ListOffer> ChartDataClusterFactors(const CommandInputs& in) { return ChartFactorOffer(in, 0); }
std::optional<ListOffer> ChartSummariesClusterFactors(const CommandInputs& in) { return ChartFactorOffer(in, 2); }

bool InUse(std::string_view factor, std::string_view category, std::string_view cluster) {
  // Blanks around the text and the case of ASCII letters do not matter: a typed " region" takes
  // "Region" out of the grid.
  const std::string name = conv::AsciiUpper(Trimmed(factor));
  return name == conv::AsciiUpper(Trimmed(category)) || name == conv::AsciiUpper(Trimmed(cluster));
}

std::vector<std::string> OfferedLevels(const TablesBackend& engine, std::string_view factor, TableChartKind kind) {
  std::vector<std::string> names;
  if (!engine.Factor->IsIndex(factor)) return names;
  for (const auto& level : *engine.Factor->Item(factor)->Level)
    if (Offered(*level, kind)) names.push_back(level->Name);
  return names;
}

std::vector<std::pair<std::string, std::string>> OtherFactorRows(const TablesBackend& engine, std::string_view category,
                                            std::string_view cluster, TableChartKind kind, LevelChoices& choices) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& factor : *engine.Factor) {
    if (factor->Hidden || InUse(factor->Name, category, cluster)) continue;
    const std::optional<std::string> margin = MarginLevel(engine, *factor);
    // Adds an empty entry for a factor without a pick, and being a reference it lets the choice
    // below be recorded in the caller's map.
    std::string& chosen = choices[factor->Name];
    if (kind == TableChartKind::kData && !margin) {
      // The last level usable in data plots, recorded as picked; an earlier pick gives way.
      chosen.clear();
      // Each usable level overwrites the one before: with Low and Mid usable and High not, Mid
      // stays. With none usable, chosen stays empty and the fallback below applies.
      for (const auto& level : *factor->Level)
        if (level->UsedInDataPlot) chosen = level->Name;
    }
    std::string shown = chosen;
    // A recorded choice comes first, then the margin level, then the first level, and "" for a
    // factor without levels. This fallback goes into the row but not into choices.
    if (shown.empty()) shown = margin ? *margin : factor->Level->Count() > 0 ? factor->Level->Item(1)->Name : "";
    rows.emplace_back(factor->Name, shown);
  }
  return rows;
}

namespace {

std::optional<GridFill> ChartGrid(const CommandInputs& in, TableChartKind kind) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return FactorLevelFill({});
  // The picks are read from the grid's present rows before the new fill replaces them; changes
  // made to this local map end with the call.
  LevelChoices choices = PickedInGrid(in.values, "fg");
  return FactorLevelFill(
      OtherFactorRows(window->Engine(), in.values.Text("cboCategory"), in.values.Text("cboCluster"), kind, choices));
}

std::string ChartLevelPicks(const CommandInputs& in, std::int32_t row, TableChartKind kind) {
  TableHost* window = WindowWithEngine(in);
  // Levels are joined by "|", as in Low|High; the factor's name is read from column 0 of the row.
  std::string list;
  if (window)
    for (const std::string& level : OfferedLevels(window->Engine(), in.values.Cell("fg", row, 0), kind))
      list += (list.empty() ? "" : "|") + level;
  return list;
}

}  // namespace

std::optional<GridFill> ChartDataGrid(const CommandInputs& in) { return ChartGrid(in, TableChartKind::kData); }
std::optional<GridFill> ChartSummariesGrid(const CommandInputs& in) { return ChartGrid(in, TableChartKind::kSummaries); }
std::string ChartDataLevelPicks(const CommandInputs& in, std::int32_t row) {
  return ChartLevelPicks(in, row, TableChartKind::kData);
}
std::string ChartSummariesLevelPicks(const CommandInputs& in, std::int32_t row) {
  return ChartLevelPicks(in, row, TableChartKind::kSummaries);
}

void SetFactorGridValues(const TablesBackend& engine, TableChartKind kind, ControlValues& values) {
  LevelChoices choices;
  const auto rows = OtherFactorRows(engine, values.Text("cboCategory"), values.Text("cboCluster"), kind, choices);
  // Row 0 holds the headings, so three other factors make four rows.
  values.SetRows("fg", static_cast<std::int32_t>(rows.size()) + 1);
  values.SetCell("fg", 0, 0, "Factor");
  values.SetCell("fg", 0, 1, "Level");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    values.SetCell("fg", static_cast<std::int32_t>(i) + 1, 0, rows[i].first);
    values.SetCell("fg", static_cast<std::int32_t>(i) + 1, 1, rows[i].second);
  }
}

tolvar::tables::KeyValueList ReadLevelChoices(const TablesBackend& engine, const ControlValues& values,
                                              TableChartKind kind) {
  std::map<std::string, std::string, std::less<>> shown;
  for (std::int32_t r = 1; r < values.Rows("fg"); ++r) shown[values.Cell("fg", r, 0)] = values.Cell("fg", r, 1);
  tolvar::tables::KeyValueList indecies;
  for (const auto& factor : *engine.Factor) {
    std::string level;
    if (const auto row = shown.find(factor->Name); row != shown.end()) level = row->second;
    // Reached for a factor without a row, such as the category, By or a hidden one, and for a
    // blank level cell. The By factor's level is only a start, since the chart builders overwrite
    // it level by level.
    if (level.empty()) level = MarginLevel(engine, *factor).value_or(FirstOffered(*factor, kind));
    indecies.emplace_back(factor->Name, level);
  }
  return indecies;
}

const FrontFactor* NamedFactor(const TablesBackend& engine, std::string_view name) {
  const std::string key = Trimmed(name);
  if (key.empty() || !engine.Factor->IsIndex(key)) return nullptr;
  // The pointer is borrowed: the engine's factor list keeps the ownership.
  return engine.Factor->Item(key).get();
}

std::optional<CommandOutcome> FactorNamesProblem(const TablesBackend& engine, const ControlValues& values) {
  if (!NamedFactor(engine, values.Text("cboCategory")))
    return CommandOutcome::Refuse("The category factor must be one of the factors of the table").FocusOn("cboCategory");
  if (!Trimmed(values.Text("cboCluster")).empty() && !NamedFactor(engine, values.Text("cboCluster")))
    return CommandOutcome::Refuse("The By factor must be one of the factors of the table, or empty")
        .FocusOn("cboCluster");
  return std::nullopt;
}

// ShowTableChart and the commands use both pointers without testing them, so this has to pass
// first.
std::optional<CommandOutcome> TableChartServicesProblem(const CommandInputs& in) {
  if (!WindowWithEngine(in))
    return CommandOutcome::Refuse("A graph can be drawn only from a table made from worksheet data",
                                  BoxStyle::kInformation);
  if (!in.program.graphWindows) return CommandOutcome::Refuse("No graph window can be opened", BoxStyle::kInformation);
  return std::nullopt;
}

CommandOutcome ShowTableChart(const CommandInputs& in, TableChart chart) {
  TableHost* window = in.program.table;
  graphs::charts::GraphWindowMaker* graphs = in.program.graphWindows;
  // The work is put off until the outcome is carried out, so the chart is moved into the function,
  // while the window and graph maker are held as plain pointers that must still be alive then.
  return CommandOutcome::ChangeWindow([window, graphs, chart = std::move(chart)]() -> std::optional<std::string> {
    // Lifts the cancelled state that the CancelledUntilOk rule holds while the dialogue is open.
    window->SetCancelled(false);
    graphs->ShowChart(chart.chart, chart.title, chart.legendFlag);
    return std::nullopt;
  });
}

}  // namespace tolvar::dialogues::tables
