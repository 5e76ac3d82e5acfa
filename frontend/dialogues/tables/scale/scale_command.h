#pragma once
// The Scale dialogue's builder ("Scaling of data in table"). Each statistic i is shown
// as value x scale(i) + origin(i). "Overall" (OptNumStats0) gives every statistic the scale of
// TxtScale and, with ChkOrigin, the origin of TxtOrigin; "For individual statistics" takes a
// scale and an origin per row of the grid, each row naming its statistic. The grid's cells are
// checked as the text boxes are: "Scaling value is not numeric", "Origin value is not numeric",
// and nothing is stored then; the refusal names the row it found, the scale before the origin. Opening changes nothing; only Apply and OK store.

#include <vector>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kScaleNotNumeric = "Scaling value is not numeric";
inline constexpr std::string_view kOriginNotNumeric = "Origin value is not numeric";

// A grid row as the user left it.
struct ScaleRow {
  std::string name;
  std::string origin;
  std::string scale;
  std::int32_t statistic = 0;  // the row's statistic index
  friend bool operator==(const ScaleRow&, const ScaleRow&) = default;
};

// The grid at opening: one row per statistic in the display order, with its origin and scale.
std::vector<ScaleRow> ScaleRows(const TablesBackend& engine);

// The controls at opening: "Overall", scale "1", origin "0"; for a single statistic its own
// scale and origin, and "For individual statistics" is then not offered.
ControlValues ScaleOpeningValues(const TablesBackend& engine);

struct ScaleSetting {
  std::int32_t statistic = 0;
  double scale = 1;
  std::optional<double> origin;  // nothing: the origin stays
  friend bool operator==(const ScaleSetting&, const ScaleSetting&) = default;
};

struct ScaleChange {
  std::vector<ScaleSetting> settings;
  std::string refusal;
  std::int32_t refusedRow = -1;  // the grid row (from 0) of a refused cell; -1 for a text box
  bool refusedScale = false;     // the refused entry is a scale (else an origin)
  bool Refused() const { return !refusal.empty(); }
};

ScaleChange ScalingChange(const ControlValues& values, const std::vector<ScaleRow>& rows, std::int32_t statistics);

void ApplyScaling(TablesBackend& engine, const ScaleChange& change);

// The grid "fg" as the user left it: a row per statistic, in the order of ScaleRows.
inline constexpr std::int32_t kOriginCol = 1;
inline constexpr std::int32_t kScaleCol = 2;
std::vector<ScaleRow> ScaleGridRows(const ControlValues& values, const TablesBackend& engine);

// Stores the scales and origins and rebuilds the window's table (nothing without an engine); a
// refused cell gets the grid's cursor.
CommandOutcome ScaleCommand(const CommandInputs& in);


// ---- The form on its window (scale_form.cpp), each a function of the window's engine ----

// The boxes as ScaleOpeningValues gives them; "For individual statistics" not offered for a
// single statistic. Nothing without an engine.
WindowOpening ScaleOpening(const CommandInputs& in);
// The grid: a row per statistic (ScaleRows) with its origin and scale, the first origin chosen.
std::optional<GridFill> ScaleGrid(const CommandInputs& in);
// OK and Apply only for a table that passes the engine's check.
WindowOffer ScaleOffer(const CommandInputs& in);
// After OK the engine reports the scaling to the output window.
void ReportScaling(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
