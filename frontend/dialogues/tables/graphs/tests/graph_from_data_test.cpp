// The data chart of the table window (Create Graph from Data...) without its form, over a table
// of R's warpbreaks (wool x tension, margins, mean and median of breaks): each box holds the
// data behind its cell, and draws R's boxplot.stats of it (data/warpbreaks_box_stats.csv,
// written once by data/make_box_stats.R); labels, group colours, titles and legend by control
// name; the width texts and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "frontend/dialogues/tables/graphs/graph_from_data_command.h"
#include "frontend/dialogues/tables/graphs/graph_from_data_form.h"
#include "frontend/dialogues/tables/graphs/tests/warpbreaks_table.h"
#include "frontend/graphs/model/box_statistics.h"
#include "frontend/graphs/model/house_style.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::Changes;
using tables::testing::OpenedValues;
using tables::testing::PressOk;
using tables::testing::RecordingGraphWindows;
using tables::testing::WarpbreaksWindow;

TEST(TableCharts, WidthTexts) {
  // A blank text takes the default 15. A number is rounded half to even, so 12.5 gives 12 and 13.5
  // gives 14, and it may be followed by other text. A text with no leading number counts as 0. The
  // range is checked after rounding: 32767.6 would become 32768 and so has no value, like -32769
  // and a number too large for a double.
  const std::pair<const char*, std::optional<std::int32_t>> kCases[] = {
      {"", 15}, {"  ", 15}, {"12.5", 12}, {"13.5", 14}, {"20px", 20}, {"wide", 0}, {"-4", -4},
      {"32767", 32767}, {"32767.6", std::nullopt}, {"-32769", std::nullopt}, {"1e400", std::nullopt},
  };
  for (const auto& [text, width] : kCases) EXPECT_EQ(MaxBoxWidth(text), width) << text;
}

// The breaks behind each cell (wool, tension; "All" for a margin), ascending, from the fixture.
std::map<std::pair<std::string, std::string>, std::vector<double>> CellData() {
  std::map<std::pair<std::string, std::string>, std::vector<double>> cells;
  // The fixture codes the levels from 1, so index 0 holds an empty placeholder and a code can be
  // used as the index directly.
  const char* wool[] = {"", "A", "B"};
  const char* tension[] = {"", "L", "M", "H"};
  for (const auto& r : tolvar::tables::testing::ReadPeerCsv("warpbreaks.csv")) {
    const double breaks = conv::CDbl(r[0]);
    const std::string w = wool[conv::CInt(r[1])], t = tension[conv::CInt(r[2])];
    // Each row counts in four cells: its own, the two margins and the grand margin. A row of wool
    // A at tension L goes to (A, L), (A, All), (All, L) and (All, All), so the 54 rows give 9
    // values in a plain cell and 54 in the grand one.
    for (const std::string& cw : {w, std::string("All")})
      for (const std::string& ct : {t, std::string("All")}) cells[{cw, ct}].push_back(breaks);
  }
  // The tests compare whole vectors with the values of a box, so the order matters as much as the
  // numbers.
  for (auto& [cell, values] : cells) std::sort(values.begin(), values.end());
  return cells;
}

// R's boxplot.stats by (wool, tension).
std::map<std::pair<std::string, std::string>, graphs::BoxStatistics> RBoxStatistics() {
  std::map<std::pair<std::string, std::string>, graphs::BoxStatistics> stats;
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/dialogues/tables/graphs/tests/data/warpbreaks_box_stats.csv");
  // A missing file does not stop here but leaves the map empty; the caller's check for 12 entries
  // then ends the test before any lookup.
  EXPECT_TRUE(in);
  std::string line;
  // The first line holds the column names and is dropped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // A cell without outliers ends its line in a comma, and getline then yields no ninth field.
    // Padding to nine makes f[8] an empty text, which gives no outliers below.
    f.resize(9);
    // The five numbers fill the members by position, so the columns of the file must stay in the
    // order in which BoxStatistics declares them. The third column, f[2], is not read.
    graphs::BoxStatistics s{conv::CDbl(f[3]), conv::CDbl(f[4]), conv::CDbl(f[5]), conv::CDbl(f[6]), conv::CDbl(f[7]), {}, {}};
    // The outliers share one field, separated by semicolons. R does not divide them into mild and
    // extreme, so they all go to mild and extreme stays empty.
    std::stringstream outliers(f[8]);
    for (std::string x; std::getline(outliers, x, ';');) s.mild.push_back(conv::CDbl(x));
    stats[{f[0], f[1]}] = s;
  }
  return stats;
}

TEST(GraphFromTableData, EachBoxHoldsItsCellsDataAndDrawsRsBoxplotStats) {
  WarpbreaksWindow window({tolvar::tables::kMean, tolvar::tables::kMedian});
  tolvar::tables::TablesBackend& e = window.Engine();
  // CellData and the file of R's statistics both use the literal "All" as the key of a margin, so
  // the lookups below hold only while the engine uses that name too.
  ASSERT_EQ(e.MarginName, "All");
  const auto data = CellData();
  const auto r = RBoxStatistics();
  // Three wool levels by four tension levels, margins included.
  ASSERT_EQ(r.size(), 12u);

  RecordingGraphWindows graphs;
  const CommandOutcome outcome =
      PressOk(kGraphFromTableDataForm, window, graphs,
              OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData,
                           {{"cboCategory", "tension"}, {"cboCluster", "wool"}, {"txtTitle", "Warp breaks"}},
                           {{"Summary", "Mean breaks"}}));
  ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
  ASSERT_EQ(graphs.shown.size(), 1u);
  const graphs::Chart& chart = graphs.shown[0].chart;
  // The chart may hold further series after the boxes; the loop relies on the boxes coming first.
  ASSERT_GE(chart.series.size(), 12u);
  ASSERT_EQ(chart.bottom.customLabels.size(), 12u);
  std::int32_t k = 0;
  const std::string wools[] = {"A", "B", "All"}, tensions[] = {"L", "M", "H", "All"};
  // The By factor varies slowest: k is 4 * c plus the place of the tension level, so the box of
  // wool B at tension M is number 5. Each wool level has one colour, from palette entry 8 for A to
  // 10 for All.
  for (int c = 0; c < 3; ++c) {
    for (const std::string& t : tensions) {
      const graphs::Series& box = chart.series[static_cast<std::size_t>(k)];
      const std::string& w = wools[c];
      EXPECT_EQ(box.kind, graphs::SeriesKind::BoxPlot);
      EXPECT_EQ(box.title, w + " - " + t);
      EXPECT_EQ(box.fillColour, graphs::PaletteColour(c + 8)) << box.title;
      EXPECT_EQ(chart.bottom.customLabels[static_cast<std::size_t>(k)].text, w + "\r" + t);
      EXPECT_EQ(chart.bottom.customLabels[static_cast<std::size_t>(k)].value, k);
      const std::vector<double> values = graphs::BoxValues(box);
      EXPECT_EQ(values, data.at({w, t})) << box.title;
      graphs::BoxStatistics s = graphs::ComputeBoxStatistics(values, box.box.whiskerLength);
      // Our statistics keep mild and extreme outliers apart while R's list has them together, so
      // they are merged and sorted before the comparison.
      s.mild.insert(s.mild.end(), s.extreme.begin(), s.extreme.end());
      s.extreme.clear();
      std::sort(s.mild.begin(), s.mild.end());
      EXPECT_EQ(s, r.at({w, t})) << box.title;
      ++k;
    }
  }
  EXPECT_EQ(chart.bottom.title.text, "tension and wool");
  EXPECT_EQ(chart.title.text, "Warp breaks");
  EXPECT_EQ(graphs.shown[0].title, "Warp breaks");
  EXPECT_EQ(graphs.shown[0].legendFlag, 1);
  EXPECT_TRUE(chart.legend.visible);
  EXPECT_FALSE(window.cancelled);
}

TEST(GraphFromTableData, ColoursLabelsAndTitlesByCase) {
  WarpbreaksWindow window({tolvar::tables::kMean});
  tolvar::tables::TablesBackend& e = window.Engine();
  // Wool A hidden: the groups B and All keep the colours of their places.
  e.HideFactorLevel("wool", "A", true, false);
  // The grid is made again after the level is hidden, so all the cases below run on a table that
  // shows only wool B and All.
  ASSERT_TRUE(e.MakeTwoWayGrid(window.table.fg));
  const graphs::Rgb cyan{0, 255, 255};
  struct Case {
    Changes changes;
    std::vector<std::string> labels;
    std::vector<graphs::Rgb> colours;
    std::string bottomTitle, leftTitle;
    int legendFlag;
  };
  // Without a By factor every box is cyan and there is no legend. With wool as By, B and All keep
  // entries 9 and 10 although the hidden A leaves 8 unused. "TENSION " finds the factor despite
  // its case and trailing blank, and the title shows the table's own spelling.
  const Case kCases[] = {
      {{{"cboCategory", "tension"}}, {"L", "M", "H", "All"}, {cyan, cyan, cyan, cyan}, "tension", "", 0},
      {{{"cboCategory", "TENSION "}, {"cboCluster", "wool"}},
       {"B\rL", "B\rM", "B\rH", "B\rAll", "All\rL", "All\rM", "All\rH", "All\rAll"},
       {graphs::PaletteColour(9), graphs::PaletteColour(9), graphs::PaletteColour(9), graphs::PaletteColour(9),
        graphs::PaletteColour(10), graphs::PaletteColour(10), graphs::PaletteColour(10), graphs::PaletteColour(10)},
       "tension and wool", "", 1},
      // Shown wool levels only as the category.
      {{{"cboCategory", "wool"}, {"chkOutliers", "0"}, {"txtWidth", "12.5"}}, {"B", "All"}, {cyan, cyan}, "wool", "", 0},
  };
  for (const Case& c : kCases) {
    RecordingGraphWindows graphs;
    const CommandOutcome outcome = PressOk(kGraphFromTableDataForm, window, graphs,
                                           OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData, c.changes));
    ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
    ASSERT_EQ(graphs.shown.size(), 1u);
    const graphs::Chart& chart = graphs.shown[0].chart;
    std::vector<std::string> labels;
    for (const graphs::CustomLabel& label : chart.bottom.customLabels) labels.push_back(label.text);
    EXPECT_EQ(labels, c.labels);
    std::vector<graphs::Rgb> colours;
    // Only the box series are counted, since a chart can hold series of other kinds beside them.
    for (const graphs::Series& s : chart.series)
      if (s.kind == graphs::SeriesKind::BoxPlot) colours.push_back(s.fillColour);
    EXPECT_EQ(colours, c.colours);
    EXPECT_EQ(chart.bottom.title.text, c.bottomTitle);
    EXPECT_EQ(chart.left.title.text, c.leftTitle);
    EXPECT_EQ(graphs.shown[0].legendFlag, c.legendFlag);
  }

  // Horizontal boxes: the categories and their title up the left axis.
  RecordingGraphWindows graphs;
  PressOk(kGraphFromTableDataForm, window, graphs,
          OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData, {{"cboCategory", "tension"}, {"chkHoriz", "1"}}));
  ASSERT_EQ(graphs.shown.size(), 1u);
  EXPECT_EQ(graphs.shown[0].chart.left.title.text, "tension");
  EXPECT_EQ(graphs.shown[0].chart.bottom.title.text, "");
  EXPECT_EQ(graphs.shown[0].chart.series[0].kind, graphs::SeriesKind::HorizontalBoxPlot);
}

TEST(GraphFromTableData, Refusals) {
  WarpbreaksWindow window({tolvar::tables::kMean});
  tolvar::tables::TablesBackend& e = window.Engine();
  struct Case {
    Changes changes;
    std::map<std::string, std::string> picks;
    std::string refusal, focus;
  };
  // Each case spoils one control and leaves the others as at opening, so the refusal and the focus
  // can come only from that control. "breaks" is a column of the data but no factor of the table.
  const Case kCases[] = {
      {{{"cboCategory", "breaks"}}, {}, "The category factor must be one of the factors of the table", "cboCategory"},
      {{{"cboCluster", "loom"}}, {}, "The By factor must be one of the factors of the table, or empty", "cboCluster"},
      {{{"txtWidth", "40000"}}, {}, "The maximum box width must be a number from -32768 to 32767", "txtWidth"},
  };
  for (const Case& c : kCases) {
    RecordingGraphWindows graphs;
    const CommandOutcome outcome = PressOk(kGraphFromTableDataForm, window, graphs,
                                           OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData, c.changes, c.picks));
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_TRUE(graphs.shown.empty());
  }
}

// A cell with one value gives no box; a chart without any box is refused, nothing shown.
TEST(GraphFromTableData, CellsOfOneValueGiveNoBox) {
  // The first row of each wool x tension cell only.
  std::set<std::pair<double, double>> seen;
  // insert reports true only for a pair not met before, so one row of each of the six cells
  // passes. The answer depends on the earlier calls: asking twice about the same row would drop
  // it.
  WarpbreaksWindow window({tolvar::tables::kMean}, true, false, [&seen](double, double wool, double tension) {
    return seen.insert({wool, tension}).second;
  });
  tolvar::tables::TablesBackend& e = window.Engine();

  RecordingGraphWindows graphs;
  // Wool A: one value at each tension, three over them all.
  PressOk(kGraphFromTableDataForm, window, graphs,
          OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData, {{"cboCategory", "tension"}}, {{"wool", "A"}}));
  ASSERT_EQ(graphs.shown.size(), 1u);
  // The boxes for L, M and H are left out together with their labels, so no empty place remains on
  // the axis.
  ASSERT_EQ(graphs.shown[0].chart.bottom.customLabels.size(), 1u);
  EXPECT_EQ(graphs.shown[0].chart.bottom.customLabels[0].text, "All");

  // With the margin hidden, only the cells of one value each are left, so nothing can be drawn.
  e.HideFactorLevel("tension", "All", true, false);
  ASSERT_TRUE(e.MakeTwoWayGrid(window.table.fg));
  const CommandOutcome outcome = PressOk(
      kGraphFromTableDataForm, window, graphs,
      OpenedValues(kGraphFromTableDataForm, e, TableChartKind::kData, {{"cboCategory", "tension"}}, {{"wool", "A"}}));
  EXPECT_EQ(outcome.refusal, "No box can be drawn: no cell of the levels chosen holds two or more values of a data column");
  // The recorder is the one used above, so the count of 1 is the earlier chart and the refused OK
  // added none.
  EXPECT_EQ(graphs.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
