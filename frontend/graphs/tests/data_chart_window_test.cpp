// The graph windows of the server's BOX, FPL and ROS messages: each opens a shown window with
// the chart drawn from the current worksheet, a chart that cannot be drawn is a message and no
// window, and any other line is Load Graph. The box series take the fill and line editors.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/graphs/model/chart_edits.h"
#include "frontend/graphs/model/series_style_edits.h"
#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::graphs {
namespace {

using ui::Reply;
using ui::test::ScriptedPrompts;

class DataChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet_.columns.AddVariate(1, "Yield", {4, 5, 6, 7, 2, 3, 9, 8});
    sheet_.columns.AddVariate(2, "Weight", {40, 50, 60, 70, 20, 30, 90, 80});
    sheet_.columns.AddFactor(3, "Site", {1, 1, 1, 1, 2, 2, 2, 2}, {"North", "South"});
    sheet_.columns.AddVariate(4, "Dir", {0, 90, 180, 270, 10, 100, 190, 280});
    sheet_.columns.AddFactor(5, "Speed", {1, 2, 1, 2, 1, 2, 1, 2}, {"Low", "High"});
    frame_.Show();
    family_ = std::make_unique<GraphWindowFamily>(GraphWindowServices{
        frame_, prompts_, [] { return nullptr; }, {}, {},
        [](ui::Form& window, int, bool) { window.Move(0, 0, 9000, 6000); }, {}, {}, [] { return std::string(); },
        {}, {}, {}, {},
        [this]() -> const worksheet::WorksheetView* { return worksheetOpen_ ? &sheet_.view : nullptr; },
        [this]() -> const worksheet::ColumnSource* { return worksheetOpen_ ? &sheet_.columns : nullptr; }});
  }
  void TearDown() override {
    EXPECT_EQ(prompts_.Unanswered(), 0u);
    family_.reset();
  }
  // The one window a message opened.
  frmGraph& Opened(const std::string& line) {
    const std::size_t before = family_->Windows().size();
    family_->OpenGraphWindow(line);
    EXPECT_EQ(family_->Windows().size(), before + 1) << line;
    frmGraph& window = *family_->Windows().back();
    EXPECT_TRUE(window.IsShown()) << line;
    return window;
  }
  static std::vector<std::string> Titles(const Chart& chart) {
    std::vector<std::string> titles;
    for (const Series& s : chart.series) titles.push_back(s.title);
    return titles;
  }

  charts::testing::MemoryWorksheet sheet_;
  bool worksheetOpen_ = true;
  ui::test::EmptyMainFrame frame_;
  ScriptedPrompts prompts_;
  std::unique_ptr<GraphWindowFamily> family_;
};

TEST_F(DataChartWindowTest, EachMessageOpensAShownWindowWithItsChart) {
  frmGraph& box = Opened("  box X1,X2;BY X3");
  EXPECT_EQ(box.Caption(), "Box Plot of Yield, Weight by Site: Graph1");
  EXPECT_EQ(Titles(box.CurrentChart()),
            (std::vector<std::string>{"North - Yield", "North - Weight", "South - Yield", "South - Weight"}));
  for (const Series& s : box.CurrentChart().series) EXPECT_EQ(s.kind, SeriesKind::BoxPlot);
  EXPECT_EQ(box.BoxPlot().counts, (std::vector<std::int32_t>{4, 4, 4, 4}));

  frmGraph& bars = Opened("FPL X3;STA 4,X1;PIE");
  EXPECT_EQ(bars.Caption(), "Graph2: Factor plot of Site");
  ASSERT_EQ(bars.CurrentChart().series.size(), 1u);
  EXPECT_EQ(bars.CurrentChart().series[0].kind, SeriesKind::Pie);
  EXPECT_EQ(bars.CurrentChart().series[0].points.size(), 2u);
  EXPECT_TRUE(bars.BoxPlot().counts.empty());

  frmGraph& rose = Opened("ROS X4;BY X5;SEC 4");
  EXPECT_EQ(rose.Caption(), "Graph3: Windrose of Dir by Speed");
  EXPECT_EQ(Titles(rose.CurrentChart()), (std::vector<std::string>{"High", "Low"}));
  for (const Series& s : rose.CurrentChart().series) EXPECT_EQ(s.kind, SeriesKind::WindRose);

  // Undo goes back to the chart as it was drawn.
  const Chart drawn = rose.CurrentChart();
  rose.MutableChart().series.clear();
  rose.UndoChanges();
  EXPECT_TRUE(rose.CurrentChart() == drawn);
}

TEST_F(DataChartWindowTest, AChartThatCannotBeDrawnIsAMessageAndNoWindow) {
  const std::pair<const char*, const char*> cases[] = {
      {"BOX X1;WID20", "An error in the command has caused "},
      {"FPL X1;STA 1;BAR", "An error in the command has caused "},  // not a factor
      {"ROS X4;SEC 0", "An error in the command has caused "},
  };
  for (const auto& [line, message] : cases) {
    prompts_.Answer(Reply::Ok, message);
    family_->OpenGraphWindow(line);
    EXPECT_TRUE(family_->Windows().empty()) << line;
    EXPECT_EQ(family_->openCount, 0) << line;
    EXPECT_EQ(family_->captionCounter, 1) << line;
  }
  // A refused chart takes no caption number.
  EXPECT_EQ(Opened("ROS X4").Caption(), "Graph1: Windrose of Dir");
  prompts_.Answer(Reply::Ok, "An error in the command has caused ");
  family_->OpenGraphWindow("ROS X4;SEC 0");
  EXPECT_EQ(Opened("ROS X4").Caption(), "Graph2: Windrose of Dir");
  // A closed window's number is not given again.
  family_->Windows().back()->Unload();
  EXPECT_EQ(Opened("ROS X4").Caption(), "Graph3: Windrose of Dir");

  worksheetOpen_ = false;
  prompts_.Answer(Reply::Ok, "An error in the command has caused no worksheet is open");
  const std::size_t open = family_->Windows().size();
  family_->OpenGraphWindow("BOX X1");
  EXPECT_EQ(family_->Windows().size(), open);
}

// 36 graphs tiled in a main window: each small window still holds its whole chart (what the
// charts write at that size is the painter test's); with TOLVAR_SCREENSHOTS set, a picture.
TEST_F(DataChartWindowTest, ThirtySixTiledGraphsKeepTheirCharts) {
  frame_.Move(0, 0, 1280 * 15, 960 * 15);
  ui::test::ProcessEvents();
  const char* lines[] = {"BOX X1,X2;BY X3", "ROS X4;BY X5;SEC 8", "FPL X3;STA 4,X1;PIE", "FPL X3;STA 1,X1;BAR"};
  for (int k = 0; k < 36; ++k) Opened(lines[k % 4]);
  ui::test::ProcessEvents();
  // As Tile arranges them: a grid of six by six over the main window's inner area.
  const QSize inner = frame_.MdiArea()->viewport()->size();
  const int w = inner.width() / 6 * 15, h = inner.height() / 6 * 15;  // twips
  for (int k = 0; k < 36; ++k) family_->Windows()[static_cast<std::size_t>(k)]->Move((k % 6) * w, (k / 6) * h, w, h);
  ui::test::ProcessEvents();
  for (frmGraph* window : family_->Windows()) {
    EXPECT_EQ(ui::test::LayoutFindings(*window), std::vector<std::string>{}) << window->BaseCaption();
    EXPECT_TRUE(window->Window()->rect().contains(window->FindControl("MSChart1")->Widget()->geometry()));
  }
  const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  frame_.Window()->grab().save(folder + "/frmMain_tiled_36_graphs.png");
}

TEST_F(DataChartWindowTest, OtherLinesAreLoadGraph) {
  // ROS counts only as it arrived; BOX and FPL trimmed and in any case.
  for (const char* line : {"", " ROS X4", "ros X4", "PLO X1"}) {
    prompts_.AnswerFile(std::nullopt);
    family_->OpenGraphWindow(line);
    EXPECT_TRUE(family_->Windows().empty()) << line;
  }
  EXPECT_EQ(prompts_.Questions().size(), 4u);
}

TEST_F(DataChartWindowTest, TheFillAndLineEditorsReachABoxsFillAndOutline) {
  frmGraph& window = Opened("BOX X1;BY X3");
  const Chart& chart = window.CurrentChart();
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(EditorFor(EditItem::FillStyle, chart, 1), (SeriesEdit{SeriesEditor::Fill, SeriesPart::Fill}));
  EXPECT_EQ(EditorFor(EditItem::LineStyle, chart, 1), (SeriesEdit{SeriesEditor::Pen, SeriesPart::Outline}));
  // The fill editor opens on the box's own colour, cyan for one factor and one column.
  const std::optional<BrushChoice> fill = BrushChoiceOf(chart.series[1], SeriesPart::Fill);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->colour, (Rgb{0, 255, 255}));
  ASSERT_TRUE(ApplyBrushChoice(window.MutableChart().series[1], SeriesPart::Fill, {fill->style, Rgb{255, 0, 0}, true}));
  ASSERT_TRUE(ApplyPenChoice(window.MutableChart().series[1], SeriesPart::Outline, {true, 0, "1", Rgb{0, 0, 128}, false}));
  EXPECT_EQ(chart.series[1].fillColour, (Rgb{255, 0, 0}));
  EXPECT_EQ(chart.series[1].outlineColour, (Rgb{0, 0, 128}));

  // The painted box: red inside, its side in navy (blended with the fill where it is smoothed).
  QImage picture(800, 500, QImage::Format_RGB32);
  QPainter painter(&picture);
  const ChartLayout layout = PaintChart(chart, painter, QRectF(0, 0, 800, 500), 96);
  painter.end();
  const auto placed = std::find_if(layout.series.begin(), layout.series.end(),
                                   [](const PlacedSeries& p) { return p.series == 1; });
  ASSERT_NE(placed, layout.series.end());
  ASSERT_EQ(placed->boxes.size(), 1u);
  const PlacedBox& box = placed->boxes[0];
  const int middle = static_cast<int>((box.lowerHinge + box.median) / 2);
  EXPECT_EQ(picture.pixel(static_cast<int>(box.centre + box.halfWidth / 2), middle), qRgb(255, 0, 0));
  const int side = static_cast<int>(std::floor(box.centre - box.halfWidth));
  EXPECT_GE(std::max(qBlue(picture.pixel(side, middle)), qBlue(picture.pixel(side + 1, middle))), 64);
}

}  // namespace
}  // namespace tolvar::graphs
