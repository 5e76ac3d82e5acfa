#pragma once
// The Margins dialogue's builder. Opening reads the engine and changes nothing; the choices
// become a MarginChange that only Apply and OK hand to the engine (ApplyMargins, then the
// window's ApplyHide), so Cancel leaves the table as it was.
//
// Simple view (OptDisplay0), optMargin0..2: "All" shows every margin, "Outside" only the two
// outer margins, "None" none. Detailed view: chkRowMargins, chkColMargins and one row per
// factor with margins, shown or not.

#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

struct MarginRow {
  std::string key;  // the factor's key in the engine's Factor collection, also its shown name
  bool shown = true;
  friend bool operator==(const MarginRow&, const MarginRow&) = default;
};

// The detailed view's rows: each factor with margin levels, in the engine's order.
std::vector<MarginRow> MarginRows(const TablesBackend& engine);

// The controls at opening: the simple view with "Outside", the outer-margin checks as the
// engine holds them.
ControlValues MarginsOpeningValues(const TablesBackend& engine);

struct MarginChange {
  std::optional<bool> hideAllInner;  // the simple view's HideAllMargins
  bool hideRowOuter = false;
  bool hideColumnOuter = false;
  std::vector<MarginRow> rows;       // the detailed view's factors
  friend bool operator==(const MarginChange&, const MarginChange&) = default;
};

MarginChange MarginsChange(const ControlValues& values, const std::vector<MarginRow>& rows);

// Hands the change to the engine; rows whose key holds a "," are passed over.
void ApplyMargins(TablesBackend& engine, const MarginChange& change);

// The detailed view's cells as the user left them: "True" in the grid's second column shows
// the margin of the factor its row names.
inline constexpr std::string_view kMarginShown = "True";
inline constexpr std::string_view kMarginHidden = "False";
inline constexpr std::string_view kMarginChoices = "True|False";  // the grid's pick list: shown, hidden
std::vector<MarginRow> MarginGridRows(const ControlValues& values);

// The change of the window's margins (nothing without an engine).
CommandOutcome MarginsCommand(const CommandInputs& in);

// ---- The form on its window (margins_form.cpp), each a function of the window's engine ----

// The controls as the engine holds them (MarginsOpeningValues); nothing without an engine.
WindowOpening MarginsOpening(const CommandInputs& in);
// The detailed view's grid: a row per factor with margins, its cell "True" or "False", the first
// row's cell chosen; the grid stays empty without an engine.
std::optional<GridFill> MarginsGrid(const CommandInputs& in);
// OK and Apply for a table with an engine, whatever the engine's check says.
WindowOffer MarginsOffer(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
