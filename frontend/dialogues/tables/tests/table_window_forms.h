#pragma once
// Helpers of the driver tests of the table window's dialogues: a stand-in window holding Sex x
// Site of Yield laid out, that keeps its dialogues' saved values as the family of table
// windows does; the bench over the same worksheet; and the state of the table, compared
// whole to show that nothing changed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables::testing {

// With one column factor, Sex in the rows and Site x statistic in the columns; with none, Sex x
// Site in the rows (Site's margins within Sex are inner ones).
struct WindowWithTable : StandInWindow {
  std::map<std::string, DialogueState, std::less<>> kept;
  DialogueState* KeptDialogueState(std::string_view form) override { return &kept[std::string(form)]; }

  explicit WindowWithTable(const std::vector<std::int32_t>& codes = {tolvar::tables::kMean, tolvar::tables::kSum},
                           std::int32_t columnFactors = 1) {
    tolvar::tables::TablesBackend& e = Engine();
    e.AddFactors("X1 X2");
    for (const std::int32_t code : codes) e.AddStatistics("X3", code, "", -1, 0, false);
    e.NumColFac = columnFactors;
    e.bMargins = true;
    EXPECT_TRUE(e.FillTwoWayGrid(Grid()));
  }
  // The shown text of a body cell; "<none>" when the table has no such cell.
  std::string At(const tolvar::tables::KeyValueList& levels) { return table.At(levels); }
  // Whether the cell's row or column is hidden.
  bool Hidden(const tolvar::tables::KeyValueList& levels) {
    std::int32_t r = 0, c = 0;
    if (!Engine().FindCell(Grid(), levels, r, c)) return false;
    return Grid().RowHidden(r) || Grid().ColHidden(c);
  }
};

// The dialogue's grid "fg".
inline ui::FlexGrid& GridOf(const ui::Form& dialogue) { return *dialogue.Find<ui::FlexGrid>("fg"); }

// What the table window shows and what its engine holds that these dialogues change.
struct TableState {
  std::vector<std::string> cells;  // every cell's text, then "h" for each hidden row or column
  bool hideRowOuter = false, hideColumnOuter = false;
  std::vector<bool> marginHidden;
  std::vector<std::int32_t> weights, responseWeights;
  std::vector<double> scales, origins;
  std::int32_t filter = 0;
  std::vector<bool> omits;
  friend bool operator==(const TableState&, const TableState&) = default;
};

inline TableState StateOf(StandInWindow& w) {
  TableState s;
  const grid::GridModel& g = w.Grid();
  for (std::int32_t r = 0; r < g.Rows(); ++r) {
    for (std::int32_t c = 0; c < g.Cols(); ++c) s.cells.push_back(g.TextMatrix(r, c));
    if (g.RowHidden(r)) s.cells.push_back("h" + std::to_string(r));
  }
  for (std::int32_t c = 0; c < g.Cols(); ++c)
    if (g.ColHidden(c)) s.cells.push_back("hc" + std::to_string(c));
  tolvar::tables::TablesBackend& e = w.Engine();
  s.hideRowOuter = e.HideRowOuterMargins;
  s.hideColumnOuter = e.HideColumnOuterMargins;
  for (const auto& factor : *e.Factor) s.marginHidden.push_back(factor->IsMarginHidden());
  for (std::int32_t i = 0; i < e.NumStatistics; ++i) {
    s.weights.push_back(e.GetWeights(i));
    s.responseWeights.push_back(e.GetResponsesWeights(i));
    s.scales.push_back(e.GetScalingValue(i));
    s.origins.push_back(e.GetOriginValue(i));
  }
  s.filter = e.FilterColumn;
  for (int k = 0; k < 3; ++k) s.omits.push_back(e.MissingData.Omits(k));
  return s;
}

// The dialogue bench over the worksheet the stand-in's engine reads: Sex and Site factors,
// Yield, Rain and Weight variates, 12 rows each.
inline worksheet::Worksheet CropsWorksheet() {
  return dialogues::testing::WorksheetWithColumns({{"Sex", 12, 0, worksheet::kFactor},
                                                   {"Site", 12, 0, worksheet::kFactor},
                                                   {"Yield", 12},
                                                   {"Rain", 12},
                                                   {"Weight", 12}});
}

class TableWindowForm : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(CropsWorksheet(), "crops.wor"); }
  dialogues::testing::DialogueBench bench;
  WindowWithTable window;
};

}  // namespace tolvar::dialogues::tables::testing
