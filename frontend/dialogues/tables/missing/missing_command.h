#pragma once
// The Missing-data dialogue's builder ("Options for Missing values"): which of the three
// missing-value kinds it offers, its boxes at opening, and the actions Apply stores. Opening
// changes nothing; Apply and OK store the actions of the boxes shown (then the window rebuilds).

#include <array>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kMissingExplanation =
    "When checked the row (case) is omitted if any variate is missing.\r\nOtherwise each variate is treated separately.";

// Kind 0 always; kind 2 when codes 1 and 2 differ (kind 1 then too); kind 1 alone when codes 0
// and 1 differ.
std::array<bool, 3> MissingKindsShown(const std::array<double, 3>& codes);

// The kinds the worksheet's missing-value codes distinguish.
std::array<bool, 3> MissingKindsShown(const WorksheetView& worksheet);

// chkMissOpt0..2 checked where the engine omits the row for that kind.
ControlValues MissingOpeningValues(const TablesBackend& engine);

// Stores the action of every kind shown; the others stay as they were.
void ApplyMissing(TablesBackend& engine, const ControlValues& values, const std::array<bool, 3>& shown);

// Stores the actions and rebuilds the window's table (nothing without an engine).
CommandOutcome MissingCommand(const CommandInputs& in);


// ---- The form on its window (missing_form.cpp) ----

// A box and its label for each kind the worksheet distinguishes, the boxes ticked as the
// engine holds them (with an engine).
WindowOpening MissingOpening(const CommandInputs& in);
// OK and Apply for a table with an engine; a table that fails the engine's check keeps Apply.
WindowOffer MissingOffer(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
