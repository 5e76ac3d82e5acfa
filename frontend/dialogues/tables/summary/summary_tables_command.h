#pragma once
// The Summary Tables dialogue without its form: control values in, the table request out.
//
// The statistics enter in the order Counts, then the ticked boxes chkStats0..9 by index (not
// by their place on screen), each for the whole list of summary columns:
//   0 Totals (Sum)  1 Means  2 Minima  3 Lower Quartiles (percentile 0.25)  4 Medians
//   5 Upper Quartiles (0.75)  6 Maxima  7 St. Deviations  8 Variances  9 %'s of total
// The summary columns form a factor of their own ("Treat data columns as a separate factor")
// only in the request for OK.

#include <cstdint>

#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr int kSummaryStatisticBoxes = 10;

// The request while the user edits (forOk false) or at OK.
TableRequest SummaryTablesRequest(const ControlValues& values, bool forOk);

// OK enabled: a factor (or the summary columns as a factor), a summary column and a ticked
// statistic box; "Counts" alone does not enable it.
bool SummaryTablesOkEnabled(const ControlValues& values);

// The factors named in the factor box, and whether there is one: the column factors' spinner
// runs up to their number.
std::int32_t SummaryFactorCount(const ControlValues& values);
bool SummaryHasFactors(const ControlValues& values);

// OK's checks, then the request: "Not enough factors for twoway display", "Must have no more
// column factors than factors overall", "Filter column name not recognised".
TableOutcome SummaryTablesOk(const ControlValues& values);
// The form's builder: OK's refusal, else no command (OK makes the table).
CommandOutcome SummaryTablesCommand(const CommandInputs& in);

// The column-factor count the dialogue proposes until the user moves a spinner: "0" for two or
// more statistics in the engine without the data-columns factor, else "1".
std::string ProposedColumnFactors(const ControlValues& values, std::int32_t engineStatistics);
// The same for the statistics the values give the engine: Counts one, each ticked box one for
// every summary column.
std::string ProposedColumnFactors(const ControlValues& values);

// The one-way preview of the values: the table built on `engine` and laid out one way in `grid`;
// an empty grid while the choices make no table (no factor, no statistic, or data the engine
// cannot tabulate). False when the grid is left empty.
bool FillOneWayPreview(TablesBackend& engine, const ControlValues& values, grid::GridModel& grid);

}  // namespace tolvar::dialogues::tables
