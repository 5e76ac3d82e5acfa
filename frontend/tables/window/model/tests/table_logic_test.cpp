// The table window's logic without widgets: value-tip menu states, tooltips over the kinds of
// cells, the level sort and chart data, and the window's size for its table.

#include <gtest/gtest.h>

#include "frontend/tables/tests/table_test_support.h"
#include "frontend/tables/window/model/table_data.h"
#include "frontend/tables/window/model/value_tips.h"
#include "frontend/tables/window/model/window_size.h"

namespace tolvar::tables::window {
namespace {

using tables::testing::SmallTable;

TEST(ValueTips, TheTwoEntriesMoveTogetherWithTheMode) {
  ValueTipState s;
  s.ChooseSortedValues();
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.sortedCaption, kSortedAscending);
  s.ChooseSortedValues();
  EXPECT_EQ(s.mode, 3);
  EXPECT_EQ(s.sortedCaption, kSortedDescending);
  EXPECT_TRUE(s.sortedChecked);
  s.ChooseSortedValues();
  EXPECT_EQ(s.mode, 0);
  EXPECT_FALSE(s.sortedChecked);
  EXPECT_EQ(s.sortedCaption, kSortedValues);

  s.ChooseSortedValues();
  s.ChooseShowValues();
  EXPECT_EQ(s.mode, 1);
  EXPECT_TRUE(s.showChecked);
  EXPECT_FALSE(s.sortedChecked);
  EXPECT_EQ(s.sortedCaption, kSortedAscending) << "the caption is left as it was";
  // The caption still says ascending, yet the result is mode 2 and not 3, because
  // ChooseSortedValues tests sortedChecked before it looks at the caption.
  s.ChooseSortedValues();
  EXPECT_EQ(s.mode, 2) << "an unchecked entry starts at ascending again";
  EXPECT_FALSE(s.showChecked);
  s.Reset();
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.sortedCaption, kSortedValues);
}

// Sex down the rows; the statistics across: mean Yield weighted by Weight, with a filter column.
struct Tipped : SmallTable {
  // Column 6 is added before FilterColumn names it, and the filter and margins are set before the
  // fill. Keep is 1 in eleven rows and 0 in the twelfth.
  Tipped() {
    ws.AddVariate(6, "Keep", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    engine->Setup("X1", "X3", kMean, "X5", "", false, -1, 0, false);
    engine->FilterColumn = 6;
    engine->bMargins = true;
    EXPECT_TRUE(engine->FillTwoWayGrid(fg));
  }
  // The first cell whose data text is `data`.
  std::pair<std::int32_t, std::int32_t> CellWithData(std::string_view data) {
    for (std::int32_t r = 0; r < fg.Rows(); ++r)
      for (std::int32_t c = 0; c < fg.Cols(); ++c)
        if (fg.CellData(r, c) == data) return {r, c};
    return {-1, -1};
  }
};

TEST(CellTooltips, HeadingsOfStatisticsBodyCellsByModeOtherHeadingsNothing) {
  Tipped t;
  // Starts as true so that the check below proves that CellTooltip clears the flag itself.
  bool failed = true;
  // The heading of the weighted, filtered statistic.
  std::pair<std::int32_t, std::int32_t> heading{-1, -1};
  for (std::int32_t r = 0; r < t.fg.FixedRows(); ++r)
    for (std::int32_t c = 0; c < t.fg.Cols(); ++c)
      if (t.fg.CellData(r, c).starts_with("Summary,")) heading = {r, c};
  // The position stays at -1 when no heading cell carries the data, and the test stops here rather
  // than ask for a tooltip there.
  ASSERT_GE(heading.first, 0);
  // Mode 0 still gives this text, because CellTooltip answers for headings before it looks at the
  // mode.
  EXPECT_EQ(CellTooltip(*t, t.fg, heading.first, heading.second, 0, failed), "Mean Yield Weight: X5 Filter: X6");
  EXPECT_FALSE(failed);

  // The heading of a level of Sex, and the margin "All": no tooltip.
  for (std::int32_t r = t.fg.FixedRows(); r < t.fg.Rows(); ++r) {
    // Mode 1 is on, so an empty answer comes from the heading rule and not from the mode.
    EXPECT_EQ(CellTooltip(*t, t.fg, r, 0, 1, failed), "") << t.fg.TextMatrix(r, 0);
  }
  const std::int32_t body = t.fg.FixedRows();
  const std::int32_t col = t.fg.FixedCols();
  EXPECT_EQ(CellTooltip(*t, t.fg, body, col, 0, failed), "") << "mode 0: no values";
  const std::string values = CellTooltip(*t, t.fg, body, col, 1, failed);
  const std::string ascending = CellTooltip(*t, t.fg, body, col, 2, failed);
  const std::string descending = CellTooltip(*t, t.fg, body, col, 3, failed);
  EXPECT_FALSE(values.empty());
  EXPECT_NE(ascending, descending);
  EXPECT_EQ(CellTooltip(*t, t.fg, t.fg.Rows(), col, 1, failed), "") << "beyond the last row";
}

TEST(LevelSort, StableByValueMarginLastOtherSortTypesKeepTheOrder) {
  const std::vector<std::pair<std::string, double>> pairs{{"a", 3}, {"b", 1}, {"c", 3}, {"d", 2}};
  // Equal values keep their given order in both directions: a and c, both 3, stay a then c.
  // Descending is therefore not the ascending list reversed, which would be c, a, d, b.
  EXPECT_EQ(SortLevelsByValue(pairs, 0), (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_EQ(SortLevelsByValue(pairs, 1), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(SortLevelsByValue(pairs, 5), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(CheckValue(2, 2, 0));
  EXPECT_FALSE(CheckValue(2, 2, 1));

  SmallTable t;
  t->Setup("X2", "X3", kSum, "", "", false, -1, 0, false);
  t->bMargins = true;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  KeyValueList cell{{"Summary", "Sum Yield"}};
  // Sorts the levels of Site by their sum of Yield, descending. The chart test below has 34 for c
  // and 18 for a; the margin All stays last although its sum covers them all.
  ASSERT_TRUE(SortSeriesByFactor(*t, t.fg, "Site", cell, 1, -9999));
  EXPECT_EQ(t->Factor->Item("Site")->Level->DisplayOrder, (std::vector<std::string>{"c", "b", "a", "All"}));
  std::vector<std::string> rows;
  for (std::int32_t r = t.fg.FixedRows(); r < t.fg.Rows(); ++r) rows.push_back(t.fg.TextMatrix(r, 0));
  EXPECT_EQ(rows, (std::vector<std::string>{"c", "b", "a", "All"})) << "laid out again";
  EXPECT_FALSE(SortSeriesByFactor(*t, t.fg, "Nothing", cell, 0, -9999));
}

class RecordingChart : public ChartSeriesTarget {
 public:
  // The cast to int drops any fraction, so 18.0 is recorded as 18; a missing value is recorded as
  // a gap.
  void AddValueToSeries(std::int32_t series, std::optional<double> value, const std::string& label) override {
    points.push_back(std::to_string(series) + " " + label + "=" +
                     (value ? std::to_string(static_cast<int>(*value)) : std::string("gap")));
  }
  std::int32_t AddSeries(std::int32_t seriesClass, const std::string& title) override {
    series.push_back(std::to_string(seriesClass) + " " + title);
    return static_cast<std::int32_t>(series.size()) - 1;
  }
  void SetSeriesValues(std::int32_t, const std::vector<double>& v) override { values = v; }
  std::vector<std::string> points, series;
  std::vector<double> values;
};

TEST(ChartData, LevelValuesSkipHiddenLevelsAndCellDataGiveSortedValues) {
  SmallTable t;
  t->Setup("X2", "X3", kSum, "", "", false, -1, 0, false);
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  t->HideFactorLevel("Site", "b", true, false);
  ASSERT_TRUE(t->MakeTwoWayGrid(t.fg));
  RecordingChart chart;
  KeyValueList cell{{"Summary", "Sum Yield"}};
  // Site is left out of the cell list, so the call walks its levels and adds one point for each
  // shown level; 4 is the series number handed on to the chart.
  FillSeriesFromValues(*t, t.fg, chart, 4, "Site", cell);
  EXPECT_EQ(chart.points, (std::vector<std::string>{"4 a=18", "4 c=34"}));

  std::int32_t series = -1;
  SetListValue(cell, "Site", "c");
  // Adding Site to the list narrows it to one cell, whose values 5, 6, 11 and 12 add up to the 34
  // recorded above. The series number -1 has a new series added, and its index 0 is written back.
  ASSERT_TRUE(FillSeriesWithData(*t, t.fg, chart, series, cell, "Site c"));
  EXPECT_EQ(series, 0);
  EXPECT_EQ(chart.series, (std::vector<std::string>{"27 Site c"}));
  EXPECT_EQ(chart.values, (std::vector<double>{5, 6, 11, 12}));
}

TEST(WindowSize, VisiblePartsPlusFrameAndMarginAtMostTheMainArea) {
  grid::GridModel g(3, 3, 1, 1);
  for (int c = 0; c < 3; ++c) g.SetColWidth(c, 1000);
  for (int r = 0; r < 3; ++r) g.SetRowHeight(r, 300);
  const FrameTwips frame{5000, 4000, 4880, 3500, 10000, 8000};
  // (5000 + 3000 - 4880 + 90) = 3210 of 10000; (4000 + 900 - 3500 + 90) = 1490 of 8000, 1862.5.
  EXPECT_EQ(SpanForTable(g, frame), (TableWindowSpan{3210, 1862})) << "halves to the even neighbour";
  g.SetColHidden(1, true);
  g.SetRowHidden(2, true);
  // Two columns and two rows are left: 5000 + 2000 - 4880 + 90 = 2210 of 10000, and 4000 + 600 -
  // 3500 + 90 = 1190 of 8000, which is 1487.5 and goes to the even 1488.
  EXPECT_EQ(SpanForTable(g, frame), (TableWindowSpan{2210, 1488}));
  for (int c = 0; c < 3; ++c) g.SetColWidth(c, 9000);
  // Column 1 is still hidden, so 5000 + 18000 - 4880 + 90 = 18210 is cut to 10000, the full share.
  EXPECT_EQ(SpanForTable(g, frame).width, 10000) << "never wider than the main window's area";
}

}  // namespace
}  // namespace tolvar::tables::window
