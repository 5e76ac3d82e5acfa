#pragma once
// The Weights and filter dialogue's builder ("Weights or Filters for current table ").
// "Overall weights" (OptNumStats0) gives every statistic the weight column of cboWeights,
// "Separate weights" takes one per row of the grid, "Filter" sets the filter column of
// cboFilter. For a table whose responses are rows of a separate table, CboRWeights (the
// response-level weights) is stored for every statistic too. Opening changes nothing; only
// Apply and OK store. A filter text that names no column is refused ("Filter column name not
// recognised"): nothing is stored and the dialogue stays open, OK included.

#include <functional>
#include <vector>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

// "x 5(yield)": x, the number with a leading blank, the name in brackets when there is one;
// "" for a number below 1.
std::string ColumnDisplayText(std::int32_t column, std::string_view name);

// The grid row of a statistic: its name, the weight column's text, its index.
struct WeightRow {
  std::string name;
  std::string weight;
  std::int32_t statistic = 0;
  friend bool operator==(const WeightRow&, const WeightRow&) = default;
};

// What the dialogue shows of a table at opening.
struct WeightsOpening {
  ControlValues values;            // OptNumStats0..2, cboWeights, cboFilter, CboRWeights
  std::vector<WeightRow> rows;
  bool separateOffered = true;     // "Separate weights": several statistics, no multiple responses
  bool respondentWeighting = false;  // responses in a separate table: the response-level list shows
};
// `columnName` gives a data column's name ("" for none).
WeightsOpening WeightsOpeningOf(const TablesBackend& engine, const std::function<std::string(std::int32_t)>& columnName);

struct WeightsChange {
  std::vector<std::pair<std::int32_t, std::string>> weights;           // statistic, weight text
  std::vector<std::pair<std::int32_t, std::string>> responseWeights;   // statistic, weight text
  std::optional<std::int32_t> filterColumn;
  std::string refusal;
  bool Refused() const { return !refusal.empty(); }
};

WeightsChange WeightsFilterChange(const ControlValues& values, const std::vector<WeightRow>& rows,
                                  std::int32_t statistics, bool respondentWeighting);

void ApplyWeightsFilter(TablesBackend& engine, const WeightsChange& change);

// The engine's weights, response-level weights and filter as a change that puts them back
// (Apply restores them when the table's check refuses what it stored).
WeightsChange WeightsFilterOf(const TablesBackend& engine);

// The opening of the window's table, its columns named as the worksheet names them.
WeightsOpening WeightsOpeningIn(const TablesBackend& engine, const WorksheetView& worksheet);

// The grid "fg" as the user left it: a row per statistic, in the order of the opening's rows.
inline constexpr std::int32_t kWeightCol = 1;
std::vector<WeightRow> WeightGridRows(const ControlValues& values, const WeightsOpening& opening);

// Stores the weights or the filter and rebuilds the window's table (nothing without an engine).
CommandOutcome WeightsCommand(const CommandInputs& in);


// ---- The form on its window (weights_form.cpp), each a function of the window's engine ----

// The weight label's caption and the response-level list shown for a table of responses kept in
// a separate table; "Separate weights" offered as WeightsOpening says. Nothing without an engine.
WindowOpening WeightsOpeningShown(const CommandInputs& in);
// Whatever was kept: the engine's weights, its filter when it has one, and "Overall weights" in
// place of a kept "Separate weights" the table does not offer.
ControlValues WeightsAsTheTableHas(const CommandInputs& in);
// OK and Apply only for a table that passes the engine's check.
WindowOffer WeightsOffer(const CommandInputs& in);
// After OK the engine reports the weights, or the filter, to the output window.
void ReportWeights(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
