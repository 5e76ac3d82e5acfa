/*
 * Works out what the level-sorting dialogue shows and what its OK asks of the window. The grid
 * rows and OK's table are both built from the engine's factor list and both take their levels from
 * LevelOf, so they agree on picks and defaults. On OK, the control values are read at once and
 * packed into a closure that does the sorting when it is run.
 */
#include "frontend/dialogues/tables/sort/sort_factor_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::tables {
namespace {

std::string DefaultLevel(const TablesBackend& engine, const tolvar::tables::FrontFactor& f) {
  if (f.Level->IsIndex(engine.MarginName)) return engine.MarginName;
  // The list counts from 1, and the count is tested first so that Item(1) is not asked of an empty
  // list.
  return f.Level->Count() > 0 ? f.Level->Item(1)->Name : std::string();
}

// The level picked for the factor, else its default.
std::string LevelOf(const TablesBackend& engine, const tolvar::tables::FrontFactor& f, const LevelPicks& picks) {
  const auto picked = picks.find(f.Name);
  // An empty pick counts as none: with Site picked as "b" and Summary as "", Site is read at "b"
  // and Summary at its default.
  return picked != picks.end() && !picked->second.empty() ? picked->second : DefaultLevel(engine, f);
}

}  // namespace

std::vector<std::string> SortableFactors(const TablesBackend& engine) {
  std::vector<std::string> names;
  for (const auto& factor : *engine.Factor) {
    if (!factor->Hidden) names.push_back(factor->Name);
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> OtherFactorLevels(const TablesBackend& engine, std::string_view sorted,
                                                                   const LevelPicks& picks) {
  // Just the given name is trimmed; factor names are compared as they stand. " site " becomes
  // "SITE" and so leaves out Site.
  const std::string wanted = conv::AsciiUpper(Trimmed(sorted));
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& factor : *engine.Factor) {
    if (factor->Hidden || conv::AsciiUpper(factor->Name) == wanted) continue;
    rows.emplace_back(factor->Name, LevelOf(engine, *factor, picks));
  }
  return rows;
}

std::string LevelPickList(const TablesBackend& engine, std::string_view factor) {
  if (!engine.Factor->IsIndex(factor)) return {};
  std::string list;
  for (const auto& level : *engine.Factor->Item(factor)->Level) list += (list.empty() ? "" : "|") + level->Name;
  return list;
}

std::optional<GridFill> SortOtherFactorsGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  return FactorLevelFill(window ? OtherFactorLevels(window->Engine(), in.values.Text("cboFactor"), PickedInGrid(in.values, "fg"))
                                : std::vector<std::pair<std::string, std::string>>{});
}

std::string SortLevelPicks(const CommandInputs& in, std::int32_t row) {
  TableHost* window = WindowWithEngine(in);
  return window ? LevelPickList(window->Engine(), in.values.Cell("fg", row, 0)) : std::string();
}

std::vector<std::pair<std::string, std::string>> SortLevelTable(const TablesBackend& engine, const LevelPicks& choices) {
  std::vector<std::pair<std::string, std::string>> table;
  for (const auto& factor : *engine.Factor) table.emplace_back(factor->Name, LevelOf(engine, *factor, choices));
  return table;
}

int SortType(const ControlValues& values) { return values.Ticked("optAscending") ? 0 : 1; }

LevelPicks GridLevelChoices(const ControlValues& values) {
  LevelPicks choices = PickedInGrid(values, "fg");
  // Row 0 is the heading. A level shown in a row replaces the earlier pick for that factor, while
  // a pick whose factor has no row now, such as the sorted one, is kept.
  for (std::int32_t r = 1; r < values.Rows("fg"); ++r) choices[values.Cell("fg", r, 0)] = values.Cell("fg", r, 1);
  return choices;
}

CommandOutcome SortFactorCommand(const CommandInputs& in) {
  TableHost* window = in.program.table;
  if (!window) return {};
  std::string factor = in.values.Text("cboFactor");
  std::optional<std::vector<std::pair<std::string, std::string>>> levels;
  // Without an engine or a known factor, levels stays unset, which the closure below takes as
  // nothing to sort.
  if (TableHost* withEngine = WindowWithEngine(in); withEngine && withEngine->Engine().Factor->IsIndex(factor))
    levels = SortLevelTable(withEngine->Engine(), GridLevelChoices(in.values));
  const int sortType = SortType(in.values);
  // The closure owns its factor and levels but holds a plain pointer to the window, which must
  // still exist when it runs.
  return CommandOutcome::ChangeWindow(
      [window, factor = std::move(factor), levels = std::move(levels), sortType]() -> std::optional<std::string> {
        // Cleared even when levels is unset, so OK with an unknown factor does not count as a
        // cancel.
        window->SetCancelled(false);
        if (levels) window->SortSeriesByFactor(factor, *levels, sortType);
        return std::nullopt;  // OK closes whether or not anything was sorted
      });
}

}  // namespace tolvar::dialogues::tables
