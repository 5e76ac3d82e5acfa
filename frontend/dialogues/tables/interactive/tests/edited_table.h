#pragma once
// The interactive editor's tests: a stand-in table window holding Sex (X1) by Site (X2) with
// the mean of Yield (X3), laid out with Site and the statistics as column factors, margins on;
// and what its grid shows.

#include <string>
#include <vector>

#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/engine/statistics.h"

namespace tolvar::dialogues::tables::testing {

struct EditedTable : StandInWindow {
  EditedTable() {
    tolvar::tables::TablesBackend& e = Engine();
    e.AddFactors("X1 X2");
    e.AddStatistics("X3", tolvar::tables::kMean, "", -1, 0, false);
    e.NumColFac = 1;
    e.bMargins = true;
    EXPECT_TRUE(e.FillTwoWayGrid(table.fg));
  }
  // The headings of the grid's shown body rows (first fixed column) and shown body columns
  // (the fixed row next to the body), each as one text.
  std::string ShownRows() {
    std::string shown;
    const grid::GridModel& g = table.fg;
    for (std::int32_t r = g.FixedRows(); r < g.Rows(); ++r) {
      if (g.RowHidden(r)) continue;
      shown += (shown.empty() ? "" : "|");
      for (std::int32_t c = 0; c < g.FixedCols(); ++c) shown += (c ? " " : "") + g.TextMatrix(r, c);
    }
    return shown;
  }
  std::string ShownColumns() {
    std::string shown;
    const grid::GridModel& g = table.fg;
    for (std::int32_t c = g.FixedCols(); c < g.Cols(); ++c) {
      if (g.ColHidden(c)) continue;
      shown += (shown.empty() ? "" : "|");
      for (std::int32_t r = 0; r < g.FixedRows(); ++r) shown += (r ? " " : "") + g.TextMatrix(r, c);
    }
    return shown;
  }
  std::string Cell(const std::string& sex, const std::string& site) {
    return table.At({{"Sex", sex}, {"Site", site}, {"Summary", "Mean Yield"}});
  }
  // The same as the grid shows it, through its column's number format.
  std::string Shown(const std::string& sex, const std::string& site) {
    std::int32_t r = 0, c = 0;
    if (!Engine().FindCell(table.fg, {{"Sex", sex}, {"Site", site}, {"Summary", "Mean Yield"}}, r, c)) return "<none>";
    return table.fg.DisplayedText(r, c);
  }
};

}  // namespace tolvar::dialogues::tables::testing
