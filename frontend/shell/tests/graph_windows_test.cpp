// Graph windows end to end: the stand-in answers a plot command with a graph description and a
// PLO message, the link opens a graph window with the chart, and the window's exports carry the
// titles (read back with pdftotext and an XML reader). The chart takes its axis labels from the
// worksheet: the display format of the last plot's X column, a factor's level names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/graphs/model/layout.h"
#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::shell::test {
namespace {

using ui::Reply;

// A scatter with a fitted line, a reference line at 45 and its legend, as the server
// describes it; every line ends with CR LF.
constexpr const char* kScatter =
    "PLO\r\nTIT\tHeight\tWeight\tWeight of plants\r\nCOL\t1\t0\t4\t7\t12\t0\t8\r\nLEG\t1\r\nHRE\t45\r\n"
    "DAT\t8\tGrowth\r\nSYM\t11\t3\t64\r\nLIN\t1\t1\t64\r\n1.5\t20\r\n2\t31\r\n2.5\t40\r\n3\t38\r\n3.5\t60\r\n"
    "4\t52\r\n4.5\t71\r\n5\t66\r\n\r\nFUN\t2\tTrend\r\nSYM\t0\t0\t0\r\nLIN\t1\t2\t65\r\n1.5\t22\r\n5\t72\r\n\r\n";
constexpr const char* kHistogram =
    "HIS\r\nTIT\tRainfall (mm)\t\t\r\nCOL\t4\t0\t0\t7\t0\t0\t8\r\nDAT\t6\tRainfall\r\n0\t3\r\n10\t8\r\n20\t12\r\n"
    "30\t7\r\n40\t4\r\n50\t1\r\n\r\n";

// Starts the program with the stand-in answering by the fixture `rules`, the graph files they
// name (file name, description) beside them, and waits until the server is ready.
void StartWithFixtures(Installation& installation, ProgramRun& run, const std::string& rules,
                       std::initializer_list<std::pair<const char*, const char*>> graphFiles) {
  const std::filesystem::path folder = installation.environment.documentsFolder;
  std::filesystem::create_directories(folder);
  for (const auto& [name, description] : graphFiles) std::ofstream(folder / name, std::ios::binary) << description;
  std::ofstream(folder / "fixtures.txt") << rules;
  const std::string fixtures = (folder / "fixtures.txt").string();
  ::setenv("TLVSTART_FIXTURES", fixtures.c_str(), 1);
  run.Start();
  ::unsetenv("TLVSTART_FIXTURES");
  ASSERT_TRUE(run.WaitUntilReady());
  run.main->Move(0, 0, 15000, 11000);
}

// Submits a command that the stand-in answers with a graph, and waits for its window.
graphs::frmGraph& SubmitForGraph(ProgramRun& run, const std::string& command) {
  const std::size_t before = run.main->GraphWindows().Windows().size();
  run.main->Link()->SubmitCommand(command, false);
  EXPECT_TRUE(WaitFor([&] { return run.main->GraphWindows().Windows().size() > before; }));
  return *run.main->GraphWindows().Windows().back();
}

class GraphWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWithFixtures(installation_, run_,
                      "when PLOt X1 X2*\n  output Plot of X2 against X1\n  graph scatter.tgr\n  message PLO\nend\n"
                      "when HIStogram X3*\n  graph rain.tgr\n  message HIS\nend\n",
                      {{"scatter.tgr", kScatter}, {"rain.tgr", kHistogram}});
  }
  void TearDown() override { run_.main->GraphWindows().CloseAllGraphs(); }

  graphs::frmGraph& Submit(const std::string& command) { return SubmitForGraph(run_, command); }
  // Acts in `form` once it shows (a modal dialogue the code under test opens); the waiting ends
  // with the test.
  void WhenShown(ui::Form& form, std::function<void()> act, int tries = 0) {
    QTimer::singleShot(tries == 0 ? 0 : 10, &userSteps_, [this, &form, act = std::move(act), tries] {
      if (form.IsLoaded() && form.IsShown()) act();
      else if (tries < 300) WhenShown(form, act, tries + 1);
      else ADD_FAILURE() << form.Name() << " never showed";
    });
  }

  Installation installation_;
  ProgramRun run_{installation_};
  QObject userSteps_;
};

QStringList SvgTexts(const QString& path) {
  QFile file(path);
  QStringList texts;
  if (!file.open(QIODevice::ReadOnly)) return texts;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
  return texts;
}

// A plot dialogue's COL line changes the server's settings: the Options dialogue then shows
// them, so applying it cannot send the old colours back.
TEST_F(GraphWindowsTest, TheServersColourSettingsReachTheOptions) {
  run_.main->Link()->SubmitCommand("COL;HIS 5;PAL 2", false);
  ASSERT_TRUE(WaitFor([&] { return run_.main->Link()->GraphTableSettings()[0] == 5; }));
  const config::GraphTableSettings shown = run_.main->Program().Settings().graphTableSettings.current;
  EXPECT_EQ(shown, run_.main->Link()->GraphTableSettings());
  EXPECT_EQ(shown[1], 2);
}

TEST_F(GraphWindowsTest, APlotMessageOpensAGraphWindowWhoseExportsCarryTheTitles) {
  graphs::frmGraph& scatter = Submit("PLOT X1 X2");
  EXPECT_EQ(scatter.Caption(), "Graph1: Weight of plants");
  EXPECT_TRUE(scatter.IsShown());
  EXPECT_EQ(scatter.CurrentChart().series.size(), 3u);
  EXPECT_TRUE(run_.main->Families().graphWindows.Contains("Graph1"));
  // The link deletes the description once the window has it.
  EXPECT_TRUE(WaitFor([&] {
    for (const auto& entry : std::filesystem::directory_iterator(installation_.TransferFolder()))
      if (entry.path().filename().string().rfind("I", 0) == 0) return false;
    return true;
  }));
  ui::test::ProcessEvents();
  EXPECT_EQ(run_.main->ActiveChild(), &scatter);
  EXPECT_EQ(run_.main->ShownMenuBar(), scatter.OwnMenuBar());
  EXPECT_TRUE(run_.main->ToolBar().Button("cmbZoom")->Visible());
  EXPECT_TRUE(run_.main->ToolBar().Button("Undo")->Visible());

  const QString folder = QString::fromStdString(installation_.WorkingFolder());
  QDir().mkpath(folder);
  for (const char* name : {"plot.png", "plot.svg", "plot.pdf"}) {
    run_.prompts.AnswerFile((folder + name).toStdString());
    scatter.ExportPicture();
    EXPECT_TRUE(QFile::exists(folder + name)) << name;
  }
  const QStringList texts = SvgTexts(folder + "plot.svg");
  for (const char* expected : {"Weight of plants", "Height", "Weight", "Growth", "Trend"})
    EXPECT_TRUE(texts.contains(expected)) << expected;
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {folder + "plot.pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : {"Weight of plants", "Height", "Growth"}) EXPECT_TRUE(text.contains(expected)) << expected;
  }

  graphs::frmGraph& histogram = Submit("HISTOGRAM X3");
  EXPECT_EQ(histogram.Caption(), "Graph2: Histogram of Rainfall (mm)");

  // Screenshots of the two windows in the main window, to look at.
  const QString shots = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    run_.main->ActivateChild(scatter);
    ui::test::ProcessEvents();
    scatter.Window()->grab().save(shots + "/frmGraph_scatter.png");
    run_.main->ActivateChild(histogram);
    ui::test::ProcessEvents();
    histogram.Window()->grab().save(shots + "/frmGraph_histogram.png");
    run_.main->Window()->grab().save(shots + "/frmMain_with_graphs.png");
  }
}

TEST_F(GraphWindowsTest, TheChartButtonsEditTheActiveGraphAndEditLastDlgRunsTheWholeEditAgain) {
  graphs::frmGraph& scatter = Submit("PLOT X1 X2");
  ui::test::ShowAndActivate(scatter);
  ASSERT_FALSE(run_.main->CurrentWorksheetPath().empty());
  // A chart button: the series choice, then the symbol editor, whose OK changes the symbols.
  graphs::SeriesEditingForms& forms = run_.main->GraphWindows().SeriesForms();
  auto edit = [&](int series, std::string shape) {
    WhenShown(forms.selectSeries, [this, &forms, series, shape] {
      WhenShown(forms.symbol, [&forms, shape] {
        ui::test::FormDriver d(forms.symbol);
        d.Choose("TreeView1", shape);
        d.Click("OKButton");
      });
      ui::test::FormDriver d(forms.selectSeries);
      d.Choose("lstSeries", static_cast<ui::ListBox&>(d.Control("lstSeries")).List(series));
      d.Click("OKButton");
    });
  };
  edit(0, "Diamond");
  run_.main->ToolBar().Click("SymbolStyle");
  EXPECT_EQ(scatter.CurrentChart().series[0].pointer.shape, graphs::PointerShape::Diamond);
  EXPECT_TRUE(run_.main->ToolBar().Button("EditLastDlg")->Enabled());

  edit(1, "Triangle");
  run_.main->ToolBar().Click("EditLastDlg");
  EXPECT_EQ(scatter.CurrentChart().series[1].pointer.shape, graphs::PointerShape::Triangle);
  EXPECT_TRUE(scatter.CurrentChart().series[1].pointer.visible);
}

// Rain by day of the year, and rain at two sites; the bottom axis of both runs from 30 to 80.
constexpr const char* kRainByDay =
    "PLO\r\nTIT\tDay\tRain\t\r\nDAT\t4\tRain\r\nSYM\t1\t2\t64\r\nLIN\t0\t1\t64\r\n32\t3\r\n46\t8\r\n"
    "60\t12\r\n74\t7\r\n\r\n";
constexpr const char* kRainBySite =
    "PLO\r\nTIT\tDay\t\t\r\nYAX\t0\t1\t2\t1\t0\r\nDAT\t3\tSite\r\nSYM\t1\t2\t64\r\nLIN\t0\t1\t64\r\n32\t1\r\n46\t2\r\n"
    "74\t1\r\n\r\n";

// A worksheet whose day numbers (X1 'Day') and dates (X2 'When') the server gives display
// formats, with the rain (X3, no format) and the factor of the sites (X4, labels North and South).
class PlotAxisFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWithFixtures(installation_, run_,
                      "when NOTe formats\n  message TID|X1|FORMAT|Day of year|MONTH|1\n"
                      "  message TID|X2|FORMAT|Medium Date\nend\n"
                      "when PLOt X3 X4*\n  graph sites.tgr\n  message PLO\nend\n"
                      "when PLOt*\n  graph days.tgr\n  message PLO\nend\n",
                      {{"days.tgr", kRainByDay}, {"sites.tgr", kRainBySite}});
    if (HasFatalFailure()) return;

    worksheet::WorksheetSizes sizes;
    sizes.columns = 6;
    sizes.columnLength = 4;
    sizes.labelColumns = 1;
    sizes.labelsPerColumn = 2;
    worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
    ws.labelColumns[0].labels = {"North", "South"};
    ws.columns[0] = {{32, 46, 60, 74}, worksheet::kVariate, 0, 0, "Day"};
    ws.columns[1] = {{32, 46, 60, 74}, worksheet::kVariate, 0, 0, "When"};
    ws.columns[2] = {{3, 8, 12, 7}, worksheet::kVariate, 0, 0, "Rain"};
    ws.columns[3] = {{1, 2, 2, 1}, worksheet::kFactor, 0, 1, "Site"};
    ws.links = {{{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}}};
    const std::filesystem::path path = installation_.Root() / "data" / "days.wor";
    std::filesystem::create_directories(path.parent_path());
    worksheet::SaveWorksheetFile(ws, path);
    run_.main->OpenWorksheetFile(path.string(), false, false);
    ASSERT_TRUE(run_.WaitForPanel("ws", "Current Worksheet: days.wor "));
    run_.main->Link()->SubmitCommand("NOTE formats", false);
    WorksheetWindowHost* window = run_.main->WorksheetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->GetColumnFormat(2) == "Medium Date"; }));
    EXPECT_EQ(window->GetColumnFormat(1), "Day of year1");
  }
  void TearDown() override { run_.main->GraphWindows().CloseAllGraphs(); }

  // The labels of an axis of the chart as it is drawn.
  static std::vector<std::string> Labels(const graphs::AxisLayout& axis) {
    std::vector<std::string> texts;
    for (const graphs::Tick& tick : axis.ticks) texts.push_back(tick.text);
    return texts;
  }
  static graphs::ChartLayout Drawn(const graphs::frmGraph& window) {
    return graphs::LayOutChart(window.CurrentChart(), 640, 400, graphs::TextMeasure::Estimate(1));
  }

  Installation installation_;
  ProgramRun run_{installation_, WithWorksheetWindow()};
};

TEST_F(PlotAxisFormatTest, TheBottomAxisIsLabelledInTheFormatOfTheLastPlotsXColumn) {
  const std::vector<std::string> days{"30 Jan", "9 Feb", "19 Feb", "29 Feb", "10 Mar", "20 Mar"};
  // The first label of a level axis gives way to the value axis's lowest label in the corner.
  const std::vector<std::string> dates{"08-Feb-00", "18-Feb-00", "28-Feb-00", "10-Mar-00", "20-Mar-00"};
  const std::vector<std::string> numbers{"40", "50", "60", "70", "80"};
  struct Case {
    const char* plotXColumn;
    const std::vector<std::string>& labels;
  };
  const Case cases[] = {
      {"X1", days},  {"x1", days},    {"X1(Day)", days}, {"'Day'", days}, {"day", days},
      {"X2", dates}, {"X3", numbers}, {"", numbers},     {"X7", numbers}, {"Month", numbers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotXColumn);
    run_.main->Program().Exchange().plotXColumn = c.plotXColumn;
    graphs::frmGraph& window = SubmitForGraph(run_, "PLOT X3 X1");
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(Labels(Drawn(window).bottom), c.labels);
    EXPECT_EQ(window.CurrentChart().bottom.labelAngle, &c.labels == &days ? 90 : 0);
  }
}

// Graphics > Plot with the day numbers as X: the server gets the dialogue's lines byte for byte,
// and the plot it answers with is labelled in days.
TEST_F(PlotAxisFormatTest, ThePlotDialoguesXColumnLabelsItsPlotInDays) {
  run_.main->Program().Exchange().plotXColumn.clear();
  const std::size_t before = run_.main->GraphWindows().Windows().size();
  bool worked = false;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    ui::Form* dialogue = run_.main->Dialogues().Instance("dlg_Plot");
    ASSERT_NE(dialogue, nullptr);
    dialogues::testing::DialogueDriver d(*dialogue);
    d.SetText("txtYvar", "X3");
    d.Choose("cboXvar", "X1(Day)");
    d.PressOk();
    worked = !d.IsOpen();
  });
  ui::MenuItem* item = run_.main->Menus().Find("mnuGraphicsPlot");
  ASSERT_NE(item, nullptr);
  item->Trigger();
  ASSERT_TRUE(worked);
  ASSERT_TRUE(WaitFor([&] { return run_.main->GraphWindows().Windows().size() > before; })) << run_.Recorded();

  EXPECT_THAT(run_.Recorded(), ::testing::EndsWith("NOTE formats\r\n\r\nLINe X3\r\nSYMbol X3 11 2 9\r\nPLOt X3 'Day';NOL\r\n\r\n"));
  EXPECT_EQ(run_.main->Program().Exchange().plotXColumn, "X1(Day)");
  EXPECT_EQ(Labels(Drawn(*run_.main->GraphWindows().Windows().back()).bottom),
            (std::vector<std::string>{"30 Jan", "9 Feb", "19 Feb", "29 Feb", "10 Mar", "20 Mar"}));
}

TEST_F(PlotAxisFormatTest, AFactorPlottedUpTheLeftAxisIsLabelledWithItsLevelNames) {
  run_.main->Program().Exchange().plotXColumn = "X1";
  const graphs::frmGraph& window = SubmitForGraph(run_, "PLOT X3 X4");
  const graphs::ChartLayout drawn = Drawn(window);
  EXPECT_EQ(Labels(drawn.left), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(window.CurrentChart().left.title.text, "");
  EXPECT_EQ(Labels(drawn.bottom).front(), "30 Jan");
}

}  // namespace
}  // namespace tolvar::shell::test
