// Graph windows end to end: the stand-in answers a plot command with a graph description and a
// PLO message, the link opens a graph window with the chart, and the window's exports carry the
// titles (read back with pdftotext and an XML reader).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>

#include <filesystem>
#include <functional>
#include <fstream>

#include "frontend/graphs/window/editing/series_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/shell/tests/program_fixture.h"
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

class GraphWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path folder = installation_.environment.documentsFolder;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "scatter.tgr", std::ios::binary) << kScatter;
    std::ofstream(folder / "rain.tgr", std::ios::binary) << kHistogram;
    std::ofstream(folder / "fixtures.txt") << "when PLOt X1 X2*\n  output Plot of X2 against X1\n  graph scatter.tgr\n"
                                              "  message PLO\nend\nwhen HIStogram X3*\n  graph rain.tgr\n"
                                              "  message HIS\nend\n";
    const std::string fixtures = (folder / "fixtures.txt").string();
    ::setenv("TLVSTART_FIXTURES", fixtures.c_str(), 1);
    run_.Start();
    ::unsetenv("TLVSTART_FIXTURES");
    ASSERT_TRUE(run_.WaitUntilReady());
    run_.main->Move(0, 0, 15000, 11000);
  }
  void TearDown() override { run_.main->GraphWindows().CloseAllGraphs(); }

  graphs::frmGraph& Submit(const std::string& command) {
    const std::size_t before = run_.main->GraphWindows().Windows().size();
    run_.main->Link()->SubmitCommand(command, false);
    EXPECT_TRUE(WaitFor([&] { return run_.main->GraphWindows().Windows().size() > before; }));
    return *run_.main->GraphWindows().Windows().back();
  }

  Installation installation_;
  ProgramRun run_{installation_};
};

// Acts in `form` once it shows (a modal dialogue the code under test opens).
void WhenShown(ui::Form& form, std::function<void()> act, int tries = 0) {
  QTimer::singleShot(tries == 0 ? 0 : 10, [&form, act = std::move(act), tries] {
    if (form.IsLoaded() && form.IsShown()) act();
    else if (tries < 300) WhenShown(form, act, tries + 1);
    else ADD_FAILURE() << form.Name() << " never showed";
  });
}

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
    WhenShown(forms.selectSeries, [&forms, series, shape] {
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

}  // namespace
}  // namespace tolvar::shell::test
