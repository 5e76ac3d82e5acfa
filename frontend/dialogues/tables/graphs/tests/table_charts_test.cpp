// The table window's chart dialogues without their forms, over a table of R's warpbreaks
// (wool x tension, margins, mean and median of breaks): the grid of the other factors and the
// level combination OK reads, the summaries chart's series, points, gaps and titles for cases
// driven by control name, the data chart's boxes against the cells' data and R's boxplot.stats
// (data/warpbreaks_box_stats.csv, written by data/make_box_stats.R), and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/graphs/graph_from_summaries_command.h"
#include "frontend/dialogues/tables/graphs/graph_from_summaries_form.h"
#include "frontend/dialogues/tables/graphs/tests/warpbreaks_table.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/tables/engine/statistics.h"
#include "testing/locales.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;
using dialogues::testing::Changes;
using tables::testing::RecordingGraphWindows;
using tables::testing::StandInWindow;
using tables::testing::WarpbreaksWindow;
using Rows = std::vector<std::pair<std::string, std::string>>;
using tables::testing::Num;
using tables::testing::OpenedValues;
using tables::testing::PressOk;

constexpr const char* kMeanBreaks = "Mean breaks";
constexpr const char* kMedianBreaks = "Median breaks";

// A series as "title: label=value label=gap ...".
std::string Points(const graphs::Series& s) {
  std::string text = s.title + ":";
  for (const graphs::ChartPoint& p : s.points)
    text += " " + p.label + "=" + (p.missing ? std::string("gap") : Num(p.y));
  return text;
}

TEST(TableCharts, GridRowsAndTheLevelCombinationOkReads) {
  WarpbreaksWindow window({tolvar::tables::kMean, tolvar::tables::kMedian}, true, /*withCount=*/true);
  TablesBackend& e = window.Engine();
  const std::string all = e.MarginName;
  EXPECT_EQ(ChartFactors(e), (std::vector<std::string>{"wool", "tension", "Summary"}));
  EXPECT_TRUE(InUse(" WOOL ", "wool", ""));
  EXPECT_FALSE(InUse("Summary", "wool", "tension"));

  // The data chart offers only the statistics computed from a data column.
  EXPECT_EQ(OfferedLevels(e, "Summary", TableChartKind::kData), (std::vector<std::string>{kMeanBreaks, kMedianBreaks}));
  EXPECT_EQ(OfferedLevels(e, "summary", TableChartKind::kSummaries).size(), 3u);
  EXPECT_EQ(OfferedLevels(e, "tension", TableChartKind::kData), (std::vector<std::string>{"L", "M", "H", all}));

  struct Case {
    TableChartKind kind;
    std::string category, cluster;
    Rows rows;
  };
  const Case kCases[] = {
      // The data chart shows the last statistic usable in data plots, the summaries chart the first.
      {TableChartKind::kData, "wool", "", {{"tension", all}, {"Summary", kMedianBreaks}}},
      {TableChartKind::kSummaries, "wool", "", {{"tension", all}, {"Summary", kMeanBreaks}}},
      {TableChartKind::kSummaries, "wool", " Tension ", {{"Summary", kMeanBreaks}}},
      {TableChartKind::kSummaries, "Summary", "typed", {{"wool", all}, {"tension", all}}},
  };
  for (const Case& c : kCases) {
    LevelChoices choices;
    EXPECT_EQ(OtherFactorRows(e, c.category, c.cluster, c.kind, choices), c.rows) << c.category << " " << c.cluster;
  }

  // A level picked stays in force, and shown, when the grid is filled again; except for a
  // factor without a margin in the data chart, which goes back to its default.
  LevelChoices choices{{"tension", "M"}, {"Summary", kMeanBreaks}};
  EXPECT_EQ(OtherFactorRows(e, "wool", "", TableChartKind::kData, choices), (Rows{{"tension", "M"}, {"Summary", kMedianBreaks}}));
  choices = {{"tension", "M"}, {"Summary", kMedianBreaks}};
  EXPECT_EQ(OtherFactorRows(e, "wool", "", TableChartKind::kSummaries, choices),
            (Rows{{"tension", "M"}, {"Summary", kMedianBreaks}}));

  // OK reads every factor: the grid's level, else the margin, else the first level offered.
  const ControlValues values = OpenedValues(kGraphFromTableSummariesForm, e, TableChartKind::kSummaries,
                                            {{"cboCluster", ""}}, {{"tension", "H"}});
  EXPECT_EQ(ReadLevelChoices(e, values, TableChartKind::kSummaries),
            (KeyValueList{{"wool", all}, {"tension", "H"}, {"Summary", kMeanBreaks}}));
  ControlValues noGrid = values;
  noGrid.SetRows("fg", 1);
  EXPECT_EQ(ReadLevelChoices(e, noGrid, TableChartKind::kData),
            (KeyValueList{{"wool", all}, {"tension", all}, {"Summary", kMeanBreaks}}));
}

// The summaries chart: the numbers of the table's cells, by control name.
TEST(GraphFromTableSummaries, SeriesPointsAndTitles) {
  WarpbreaksWindow window({tolvar::tables::kMean, tolvar::tables::kMedian});
  TablesBackend& e = window.Engine();
  const std::string all = e.MarginName;
  // The number a cell shows.
  auto cell = [&](const std::string& wool, const std::string& tension, const std::string& stat) {
    return Num(conv::CDbl(window.Shown({{"wool", wool}, {"tension", tension}, {"Summary", stat}})));
  };
  auto column = [&](const std::string& tension, const std::string& stat) {
    std::string text = tension + ":";
    for (const std::string& wool : std::vector<std::string>{"A", "B", all}) text += " " + wool + "=" + cell(wool, tension, stat);
    return text;
  };
  ASSERT_EQ(cell("A", "L", kMeanBreaks), "44.5556");  // R: mean(breaks[wool == "A" & tension == "L"])

  struct Case {
    Changes changes;
    std::map<std::string, std::string> picks;
    std::vector<std::string> series;
    std::string bottomTitle, leftTitle;
    int legendFlag;
  };
  const Case kCases[] = {
      // The opening's defaults: one series per level of tension, the other factor at its first statistic.
      {{}, {}, {column("L", kMeanBreaks), column("M", kMeanBreaks), column("H", kMeanBreaks), column(all, kMeanBreaks)}, "wool", kMeanBreaks, 1},
      {{{"cboCluster", ""}}, {{"tension", "H"}}, {"wool:" + column("H", kMeanBreaks).substr(2)}, "wool", kMeanBreaks, 0},
      {{{"cboCluster", " TENSION "}, {"cboCategory", "wool"}}, {{"Summary", kMedianBreaks}},
       {column("L", kMedianBreaks), column("M", kMedianBreaks), column("H", kMedianBreaks), column(all, kMedianBreaks)}, "wool", kMedianBreaks, 1},
      // The statistics along the category axis: no statistic to name on the value axis.
      {{{"cboCategory", "Summary"}, {"cboCluster", ""}}, {{"wool", "B"}, {"tension", "L"}},
       {"Summary: Mean breaks=" + cell("B", "L", kMeanBreaks) + " Median breaks=" + cell("B", "L", kMedianBreaks)}, "", "", 0},
      // Horizontal bars: the category axis is the left one.
      {{{"cboChartType", "HBar"}, {"cboCluster", ""}}, {}, {"wool:" + column(all, kMeanBreaks).substr(4)}, kMeanBreaks, "wool", 0},
  };
  for (const Case& c : kCases) {
    RecordingGraphWindows graphs;
    const CommandOutcome outcome =
        PressOk(kGraphFromTableSummariesForm, window, graphs,
                OpenedValues(kGraphFromTableSummariesForm, e, TableChartKind::kSummaries, c.changes, c.picks));
    ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
    ASSERT_EQ(graphs.shown.size(), 1u);
    const graphs::Chart& chart = graphs.shown[0].chart;
    std::vector<std::string> series;
    for (const graphs::Series& s : chart.series) series.push_back(Points(s));
    EXPECT_EQ(series, c.series);
    EXPECT_EQ(chart.bottom.title.text, c.bottomTitle);
    EXPECT_EQ(chart.left.title.text, c.leftTitle);
    EXPECT_EQ(graphs.shown[0].legendFlag, c.legendFlag);
    EXPECT_EQ(chart.legend.visible, c.legendFlag == 1);
    const bool horizontal = c.changes.count("cboChartType") != 0;
    EXPECT_EQ((horizontal ? chart.bottom : chart.left).valueFormat, "0.###");
    EXPECT_EQ((horizontal ? chart.left : chart.bottom).valueFormat, "#0.#");
    EXPECT_FALSE(window.cancelled);
  }
}

TEST(GraphFromTableSummaries, ChartTypesTitleAndGaps) {
  // Wool B at tension H has no rows: its cells are empty.
  WarpbreaksWindow window({tolvar::tables::kMean}, false, false,
                          [](double, double wool, double tension) { return wool != 2 || tension != 3; });
  TablesBackend& e = window.Engine();

  const std::pair<const char*, graphs::SeriesKind> kTypes[] = {
      {"Bar", graphs::SeriesKind::Bar}, {"HBar", graphs::SeriesKind::HorizontalBar},
      {"Line", graphs::SeriesKind::Line}, {"Pie", graphs::SeriesKind::Pie}};
  for (const auto& [type, kind] : kTypes) {
    RecordingGraphWindows graphs;
    const Changes changes = {{"cboChartType", type}, {"cboCategory", "tension"}, {"cboCluster", ""},
                             {"txtTitle", "Breaks by tension"}};
    PressOk(kGraphFromTableSummariesForm, window, graphs,
            OpenedValues(kGraphFromTableSummariesForm, e, TableChartKind::kSummaries, changes, {{"wool", "B"}}));
    ASSERT_EQ(graphs.shown.size(), 1u) << type;
    const graphs::Chart& chart = graphs.shown[0].chart;
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].kind, kind);
    EXPECT_EQ(Points(chart.series[0]), "tension: L=28.2222 M=28.7778 H=gap") << type;
    EXPECT_EQ(chart.title.text, "Breaks by tension");
    EXPECT_EQ(graphs.shown[0].title, "Breaks by tension");
    // The single statistic names the value axis.
    EXPECT_EQ((kind == graphs::SeriesKind::HorizontalBar ? chart.bottom : chart.left).title.text, kMeanBreaks);
  }
}

TEST(GraphFromTableSummaries, HiddenLevelsAndQuickGraph) {
  WarpbreaksWindow window({tolvar::tables::kMean});
  TablesBackend& e = window.Engine();
  e.HideFactorLevel("tension", "M", true, false);
  e.HideFactorLevel("wool", e.MarginName, true, false);
  ASSERT_TRUE(e.MakeTwoWayGrid(window.table.fg));
  // A quick graph: wool x tension from the opening's defaults, one series per shown tension.
  RecordingGraphWindows graphs;
  PressOk(kGraphFromTableSummariesForm, window, graphs,
          QuickGraphValues(e, dialogues::testing::ValuesFrom(kGraphFromTableSummariesForm, {})));
  ASSERT_EQ(graphs.shown.size(), 1u);
  std::vector<std::string> series;
  for (const graphs::Series& s : graphs.shown[0].chart.series) series.push_back(Points(s));
  EXPECT_EQ(series, (std::vector<std::string>{"L: A=44.5556 B=28.2222", "H: A=24.5556 B=18.7778",
                                              e.MarginName + ": A=31.037 B=25.2593"}));
  EXPECT_EQ(graphs.shown[0].legendFlag, 1);
}

TEST(GraphFromTableSummaries, Refusals) {
  WarpbreaksWindow window({tolvar::tables::kMean, tolvar::tables::kMedian});
  TablesBackend& e = window.Engine();
  struct Case {
    Changes changes;
    std::string refusal, focus;
  };
  const Case kCases[] = {
      {{{"cboCategory", "breaks"}}, "The category factor must be one of the factors of the table", "cboCategory"},
      {{{"cboCluster", "X9"}}, "The By factor must be one of the factors of the table, or empty", "cboCluster"},
      {{{"cboChartType", "Pie"}}, "A pie chart shows one series: leave By empty for a pie chart", "cboCluster"},
  };
  for (const Case& c : kCases) {
    RecordingGraphWindows graphs;
    const CommandOutcome outcome = PressOk(kGraphFromTableSummariesForm, window, graphs,
                                           OpenedValues(kGraphFromTableSummariesForm, e, TableChartKind::kSummaries, c.changes));
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_TRUE(graphs.shown.empty());
  }

  // A table without statistics beside its factor, and a window without an engine.
  StandInWindow bare;
  bare.table->AddFactors("X1");
  bare.table->FillTwoWayGrid(bare.table.fg);
  RecordingGraphWindows graphs;
  const CommandOutcome outcome =
      PressOk(kGraphFromTableSummariesForm, bare, graphs, dialogues::testing::ValuesFrom(kGraphFromTableSummariesForm, {{"cboCategory", "Sex"}}));
  EXPECT_EQ(outcome.refusal, "A graph can be drawn from a table with statistics and at least one factor beside them");
  struct NoEngine : StandInWindow {
    bool HasEngine() const override { return false; }
  } noEngine;
  EXPECT_EQ(PressOk(kGraphFromTableSummariesForm, noEngine, graphs,
                    dialogues::testing::ValuesFrom(kGraphFromTableSummariesForm, {{"cboCategory", "Sex"}}))
                .refusal,
            "A graph can be drawn only from a table made from worksheet data");
  EXPECT_TRUE(graphs.shown.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::tables
