/*
 * Turns control values into the parts of a table request and carries a request out on an engine.
 * BuildTable must run first, since LayOutTable checks and lays out whatever specification the
 * engine then holds. The small readers above them share one convention: an empty optional means
 * text that cannot be used, while blank text has a valid result.
 */
#include "frontend/dialogues/tables/common/table_request.h"

#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"
#include "platform/grid/grid_model.h"

#include <cmath>

namespace tolvar::dialogues::tables {

// Only spaces are removed, not tabs. For "  a b " first is 2 and the last non-blank is 4, so 3
// characters from 2 give "a b".
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<StatisticLevel> StatisticLevels(const TablesBackend& engine) {
  std::shared_ptr<tolvar::tables::FrontFactor> statistics;
  for (const auto& factor : *engine.Factor) {
    // There is no break, so a later data factor replaces an earlier one.
    if (factor->IsData) statistics = factor;
  }
  std::vector<StatisticLevel> levels;
  if (!statistics) return levels;
  const auto& all = *statistics->Level;
  for (std::int32_t p = 0; p < all.Count(); ++p) {
    // p is a display position; GetLevelIndex turns it into the item's index, which keeps the
    // result in display order.
    const auto& level = all.Item(all.GetLevelIndex(p, 1));
    levels.push_back({level->Name, level->LevelIndex(0)});
  }
  return levels;
}

std::optional<double> TypedNumber(std::string_view text, double blank) {
  const std::string t = Trimmed(text);
  if (t.empty()) return blank;
  // "1,5" is 1.5, as the numeric test reads it, not the 1 of the leading number.
  const std::optional<double> value = conv::ParseNumber(t);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

int ChosenOption(const ControlValues& values, std::string_view name, int count, int fallback) {
  for (int i = 0; i < count; ++i) {
    if (values.Ticked(name, i)) return i;
  }
  return fallback;
}

std::optional<std::int32_t> FilterColumnOf(const ControlValues& values, std::string_view box, std::string_view combo) {
  if (!values.Ticked(box)) return 0;
  const std::string text = Trimmed(values.Text(combo));
  const std::int32_t column = ElementNumber(text);
  // ElementNumber gives 0 for a name it does not know, and 0 also means no filter, so only
  // non-empty text with 0 is refused.
  if (!text.empty() && column == 0) return std::nullopt;
  return column;
}

void BuildTable(TablesBackend& engine, const TableRequest& request) {
  // Both flags are cleared before their adds so that the request's factors and statistics replace
  // the engine's instead of joining them.
  engine.bFactors = false;
  for (const std::string& factor : request.factors) engine.AddFactors(factor, -1);
  engine.bStatistics = false;
  for (const StatisticRequest& s : request.statistics) {
    engine.AddStatistics(s.columns, s.code, s.weight, s.factorIndex, s.requiredValue, s.dataColumnFactor, -1, -1, -1,
                         false);
  }
  engine.FilterColumn = request.filterColumn;
  engine.DecPlace = request.decimals;
  // Kinds beyond the vector keep the engine's action: {true, false} sets kind 0 to -1 and kind 1
  // to 0 and leaves kind 2 alone. Entries past the third are ignored.
  for (std::size_t k = 0; k < request.omitMissing.size() && k < 3; ++k) {
    engine.MissingData.SetMissingAction(request.omitMissing[k] ? -1 : 0, static_cast<std::int32_t>(k));
  }
  if (request.tableNumberIncluded) {
    engine.TableNumberIncluded = *request.tableNumberIncluded;
    if (*request.tableNumberIncluded) engine.TableSubNumber = 0;
  }
}

std::string LayOutTable(TablesBackend& engine, const TableRequest& request, grid::GridModel& grid) {
  std::int32_t second = 0, number = 0;
  std::string message;
  // The check comes before the settings below, so a table refused here leaves the margins and
  // column factors as they were.
  if (engine.GetLength(second, message, number) < 1) return message.empty() ? "The table cannot be made" : message;
  if (request.dataColumnMargin) engine.ApplyDataColumnMargin();
  engine.NumColFac = request.columnFactors;
  engine.bMargins = request.margins;
  if (!engine.FillTwoWayGrid(grid)) return engine.ErrorMessage.empty() ? "The table cannot be made" : engine.ErrorMessage;
  // Hiding works on the filled grid, so it has to follow FillTwoWayGrid.
  engine.ApplyHide(grid);
  engine.ReportToOutputWindow(0, "");
  return {};
}

CommandOutcome TableCommandOutcome(const TableOutcome& ok) {
  if (!ok.Refused()) return {};
  CommandOutcome refusal = CommandOutcome::Refuse(ok.refusal);
  if (!ok.focus.empty()) refusal.FocusOn(ok.focus);
  return refusal;
}

}  // namespace tolvar::dialogues::tables
