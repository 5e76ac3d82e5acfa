// The graph window on a small MDI frame: the server's descriptions open windows, Load Graph,
// saving and its names, per-window undo, export and the close question.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/render/chart_file.h"
#include "frontend/graphs/tests/chart_fixtures.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/menus.h"
#include "platform/ui/printing/dlg_printer.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/testing/printed_text.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::graphs {
namespace {

using ui::Reply;
using ui::test::ScriptedPrompts;

class TestFrame final : public ui::MdiFrame {
 public:
  TestFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar+ for Windows");
    Menus().AddMenu(nullptr, "mnuFile", "&File");
  }
};

class GraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    frame_.Move(0, 0, 14000, 10000);
    family_ = std::make_unique<GraphWindowFamily>(GraphWindowServices{
        frame_, prompts_, [this] { return &printing_; }, [this](const QImage& picture) { copied_ = picture; }, {},
        [](ui::Form& window, int cascade, bool) { window.Move(cascade * 350, cascade * 350, 9000, 6000); },
        [this](const std::string& key, ui::ChildForm&) { listed_.push_back(key); }, {},
        [this] { return dir_.path().toStdString(); }, {}, {}});
  }
  void TearDown() override { family_.reset(); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  QTemporaryDir dir_;
  TestFrame frame_;
  ScriptedPrompts prompts_;
  ui::printing::PrintService printing_{prompts_};
  std::unique_ptr<GraphWindowFamily> family_;
  QImage copied_;
  std::vector<std::string> listed_;
};

TEST_F(GraphWindowTest, AServerDescriptionOpensAShownWindowWithItsChart) {
  family_->ShowGraphFile(Write("I12.tra", testing::ScatterDescription()));
  ASSERT_EQ(family_->Windows().size(), 1u);
  frmGraph& window = *family_->Windows()[0];
  EXPECT_TRUE(window.IsShown());
  EXPECT_EQ(window.Caption(), "Graph1: Weight of plants");
  EXPECT_EQ(window.CurrentChart().series.size(), 3u);
  EXPECT_EQ(window.OwnMenuBar()->Find("mnuFileSaveAs")->Caption(), "Save &As...");
  EXPECT_FALSE(window.OwnMenuBar()->Find("mnuChartTemplates")->Visible());
  EXPECT_EQ(listed_, (std::vector<std::string>{"Graph1"}));
  EXPECT_NE(window.FindControl("MSChart1"), nullptr);

  // An unreadable file is reported and leaves no window; a broken description is reported once.
  prompts_.Answer(Reply::Ok, "when opening or reading input file");
  family_->ShowGraphFile(dir_.filePath("I13.tra").toStdString());
  EXPECT_EQ(family_->Windows().size(), 1u);
  prompts_.Answer(Reply::Ok, kGraphErrorText);
  family_->ShowGraphFile(Write("I14.tra", testing::Description({"PLO", "DAT|x|y", "DAT|1|y", "1|1", "", "COL|a"})));
  ASSERT_EQ(family_->Windows().size(), 2u);
  EXPECT_EQ(family_->Windows()[1]->BaseCaption(), "Graph3");  // numbers are never reused
  EXPECT_EQ(family_->Windows()[1]->CurrentChart().series.size(), 1u);
}

// A chart built elsewhere (a table window's chart dialogue): a new shown window holds it, the
// title after its base caption, its legend flag kept, and Undo brings back the chart it was given.
TEST_F(GraphWindowTest, AChartBuiltElsewhereOpensAShownFinishedWindow) {
  Chart chart;
  SetDefaults(chart, false, 0);
  chart.title.text = "Breaks";
  chart.series.push_back(Series{.kind = SeriesKind::Bar, .title = "L"});
  frmGraph& titled = family_->ShowChart(chart, "Breaks", 1);
  EXPECT_TRUE(titled.IsShown());
  EXPECT_EQ(titled.Caption(), "Graph1: Breaks");
  EXPECT_EQ(titled.LegendFlag, 1);
  EXPECT_TRUE(titled.CurrentChart() == chart);
  titled.MutableChart().series.clear();
  titled.UndoChanges();
  EXPECT_TRUE(titled.CurrentChart() == chart);
  frmGraph& untitled = family_->ShowChart(chart, "", 0);
  EXPECT_EQ(untitled.Caption(), "Graph2");
  EXPECT_EQ(listed_, (std::vector<std::string>{"Graph1", "Graph2"}));
}

TEST_F(GraphWindowTest, UndoBringsBackThatWindowsOwnChart) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  family_->ShowGraphFile(Write("I2.tra", testing::HistogramDescription()));
  frmGraph& scatter = *family_->Windows()[0];
  frmGraph& histogram = *family_->Windows()[1];
  const Chart scatterAtFinish = scatter.CurrentChart();
  const Chart histogramAtFinish = histogram.CurrentChart();
  scatter.MutableChart().title.text = "Edited";
  scatter.MutableChart().left.gridVisible = true;
  histogram.MutableChart().series[0].fillColour = {1, 2, 3};
  scatter.UndoChanges();
  EXPECT_TRUE(scatter.CurrentChart() == scatterAtFinish);
  EXPECT_FALSE(histogram.CurrentChart() == histogramAtFinish);  // the other window keeps its edit
  scatter.UndoChanges();
  EXPECT_TRUE(scatter.CurrentChart() == scatterAtFinish);
  histogram.UndoChanges();
  EXPECT_TRUE(histogram.CurrentChart() == histogramAtFinish);
}

TEST_F(GraphWindowTest, ACancelledLoadGraphLeavesNoWindowAndAChartFileLoads) {
  prompts_.AnswerFile(std::nullopt);
  EXPECT_EQ(family_->LoadGraph(), nullptr);
  EXPECT_TRUE(family_->Windows().empty());

  const std::string tgt = dir_.filePath("yield.tgt").toStdString();
  std::string error;
  ASSERT_TRUE(SaveChartFile(testing::Histogram(), QString::fromStdString(tgt), error));
  prompts_.AnswerFile(tgt);
  frmGraph* window = family_->LoadGraph();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->CurrentChart() == testing::Histogram());
  EXPECT_EQ(window->Caption(), "Graph2 - yield.tgt");
  window->MutableChart().series.clear();
  window->UndoChanges();  // to the state in which it was loaded
  EXPECT_TRUE(window->CurrentChart() == testing::Histogram());

  // A damaged chart file is a message and no window.
  prompts_.AnswerFile(Write("bad.tgt", "{\"format\":\"tolvar-chart\",\"version\":1,\"chart\":{\"series\":[{\"kind\":3}]}}"));
  prompts_.Answer(Reply::Ok, "cannot be read");
  EXPECT_EQ(family_->LoadGraph(), nullptr);
  EXPECT_EQ(family_->Windows().size(), 1u);
}

TEST_F(GraphWindowTest, AnOldGraphFileIsNeverOverwrittenWithChartBytes) {
  const std::string tgr = Write("rain.tgr", testing::HistogramDescription());
  prompts_.AnswerFile(tgr + "  ");
  frmGraph* window = family_->LoadGraph();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Caption(), "Graph1: Histogram of Rainfall (mm) - rain.tgr");
  // Save asks for a chart file name and forces its ending.
  prompts_.AnswerFile(dir_.filePath("rain").toStdString());
  window->SaveForm();
  EXPECT_EQ(prompts_.Questions().back().file.title, "Save Graph As");
  EXPECT_EQ(window->SaveName(), dir_.filePath("rain.tgt").toStdString());
  EXPECT_EQ(window->Caption(), "Graph1 - rain.tgt");
  std::ifstream description(tgr, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(description), {}), testing::HistogramDescription());
  // Save again writes without asking; Save As left without a name arms the close question.
  window->SaveForm();
  EXPECT_TRUE(QFile::exists(dir_.filePath("rain.tgt")));
  prompts_.AnswerFile(std::nullopt);
  window->SaveFormAs();
  EXPECT_TRUE(family_->askToSaveGraphs);
  // A failed save is reported.
  prompts_.AnswerFile(dir_.filePath("missing folder/x.tgt").toStdString());
  prompts_.Answer(Reply::Ok, "cannot be saved");
  window->SaveFormAs();
}

TEST_F(GraphWindowTest, CloseAllAsksOnceAndCancelKeepsTheWindows) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  family_->ShowGraphFile(Write("I2.tra", testing::HistogramDescription()));
  family_->askToSaveGraphs = true;
  prompts_.Answer(Reply::Cancel, "Do you want to save any of the graphs?");
  family_->Windows()[0]->Unload();
  EXPECT_EQ(family_->Windows().size(), 2u);
  prompts_.Answer(Reply::No, "Do you want to save any of the graphs?");
  family_->CloseAllGraphs();
  EXPECT_TRUE(family_->Windows().empty());
  EXPECT_EQ(family_->openCount, 0);
}

// A click puts the keyboard on the chart, whose own keys then work: Ctrl+F3 closes all graphs.
TEST_F(GraphWindowTest, AClickedChartTakesTheKeysAndCtrlF3ClosesAllGraphs) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  family_->ShowGraphFile(Write("I2.tra", testing::HistogramDescription()));
  frmGraph& histogram = *family_->Windows()[1];
  ui::test::ShowAndActivate(histogram);
  ui::Control& chart = *histogram.FindControl("MSChart1");
  ui::test::ClickLikeUser(chart);
  EXPECT_TRUE(chart.Widget()->hasFocus()) << "the chart did not take the focus";
  ui::test::PressKey(Qt::Key_F3, Qt::ControlModifier);
  ui::test::ProcessEvents();
  EXPECT_TRUE(family_->Windows().empty());
}

TEST_F(GraphWindowTest, ExportCopyAndAScreenshotOfEachTypicalChart) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  family_->ShowGraphFile(Write("I2.tra", testing::HistogramDescription()));
  frmGraph& scatter = *family_->Windows()[0];
  prompts_.AnswerFile(dir_.filePath("scatter").toStdString(), 2);
  scatter.ExportPicture();
  EXPECT_TRUE(QFile::exists(dir_.filePath("scatter.svg")));
  scatter.CopyToClipboard();
  EXPECT_FALSE(copied_.isNull());

  const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  for (frmGraph* window : family_->Windows()) {
    frame_.ActivateChild(*window);
    window->Window()->grab().save(folder + "/frmGraph_" + QString::fromStdString(window->BaseCaption()) + ".png");
  }
  frame_.Window()->grab().save(folder + "/frmGraph_main.png");
}

// Graphs cascaded toward the main window's edge stay inside its inner area (title bars and close
// boxes in reach), each showing its whole chart: the layout check at each cascade position.
TEST_F(GraphWindowTest, CascadedGraphsStayInsideTheMainWindowWithTheirWholeCharts) {
  frame_.Move(0, 0, 10500, 8000);
  for (int i = 1; i <= 4; ++i)
    family_->ShowGraphFile(Write("I" + std::to_string(i) + ".tra",
                                 i % 2 ? testing::ScatterDescription() : testing::HistogramDescription()));
  ui::test::ProcessEvents();
  for (frmGraph* window : family_->Windows()) {
    EXPECT_EQ(ui::test::LayoutFindings(*window), std::vector<std::string>{}) << window->BaseCaption();
    const QWidget* chart = window->FindControl("MSChart1")->Widget();
    EXPECT_TRUE(window->Window()->rect().contains(chart->geometry())) << window->BaseCaption();
  }
  const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  frame_.Window()->grab().save(folder + "/frmMain_cascaded_graphs.png");
}

// The graph window's Window menu lists the open windows after its own items, the active one
// checked, as the main window's does.
TEST_F(GraphWindowTest, TheWindowMenuListsTheOpenWindows) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  family_->ShowGraphFile(Write("I2.tra", testing::HistogramDescription()));
  frmGraph& second = *family_->Windows()[1];
  frame_.ActivateChild(second);
  QMenu* windows = second.OwnMenuBar()->Find("mnuWindow")->Menu();
  emit windows->aboutToShow();
  std::vector<std::string> texts;
  for (QAction* action : windows->actions())
    if (!action->isSeparator()) texts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "&1 Graph1: Weight of plants");
  EXPECT_EQ(texts.back(), "&2 " + second.Caption() + " *");
  EXPECT_EQ(texts.front(), "&Cascade") << "after its own items";
}

// The caption of the modal window that shows next (closed at once), "" when none shows.
std::string NextModalCaption(const std::function<void()>& act) {
  std::string caption;
  std::function<void(int)> look;
  QObject looking;  // the looks end with this call, also when no window showed; before `look`
  look = [&](int tries) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      caption = modal->windowTitle().toStdString();
      modal->close();
    } else if (tries < 200) {
      QTimer::singleShot(10, &looking, [&look, tries] { look(tries + 1); });
    }
  };
  QTimer::singleShot(0, &looking, [&look] { look(0); });
  act();
  return caption;
}

// Each chart button of the main toolbar (EditChart with its key) opens its editor: the series
// buttons the series choice first, the others their Chart menu command.
TEST_F(GraphWindowTest, EveryChartButtonOpensItsEditor) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  frmGraph& window = *family_->Windows()[0];
  struct Case {
    const char* key;
    const char* caption;
  };
  for (const Case& c : {Case{"ChartGrid", "Data Table"}, Case{"FillStyle", "Select Series"},
                        Case{"LineStyle", "Select Series"}, Case{"SymbolStyle", "Select Series"},
                        Case{"XAxis", "Edit X-axis"}, Case{"YAxis", "Edit Y-axis"}, Case{"Axes", "Edit Chart"},
                        Case{"Titles", "Edit Chart"}, Case{"Legend", "Legend"}})
    EXPECT_EQ(NextModalCaption([&] { window.EditChart(c.key); }), c.caption) << c.key;
}

// A word of a PDF page where pdftotext found it, in points from the page's top left corner.
struct PrintedWord {
  QString text;
  double left = 0, top = 0, right = 0, bottom = 0;
};
struct PrintedPage {
  double width = 0, height = 0;
  std::vector<PrintedWord> words;
  const PrintedWord* Find(const QString& text) const {
    for (const PrintedWord& word : words)
      if (word.text == text) return &word;
    return nullptr;
  }
};

PrintedPage FirstPageWords(const QString& pdf) {
  const std::string html = ui::test::RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"}).out;
  PrintedPage page;
  const QString text = QString::fromStdString(html);
  const QRegularExpressionMatch size =
      QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(text);
  if (size.hasMatch()) page.width = size.captured(1).toDouble(), page.height = size.captured(2).toDouble();
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    page.words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return page;
}

// Print paints the chart onto the page as the PDF export does: its texts are text at their
// point sizes (not a picture), the chart as wide as the page, at its top, centred across.
TEST_F(GraphWindowTest, PrintingPaintsTheChartAcrossThePageWithItsTextsAtTheirSizes) {
  family_->ShowGraphFile(Write("I1.tra", testing::ScatterDescription()));
  frmGraph& window = *family_->Windows()[0];
  const QString pdf = dir_.filePath("printed.pdf");
  prompts_.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.toStdString());
  window.PrintThisForm(false);
  ASSERT_TRUE(QFile::exists(pdf));

  const PrintedPage page = FirstPageWords(pdf);
  ASSERT_GT(page.width, 0) << "pdftotext (poppler-utils) read nothing";
  const PrintedWord* title = page.Find("plants");  // "Weight of plants"
  ASSERT_NE(title, nullptr) << "the title is not printed as text";
  const double points = window.CurrentChart().title.font.size;
  EXPECT_NEAR(title->bottom - title->top, points * 1.2, points * 0.4) << "title height in points";
  const PrintedWord* first = page.Find("Weight");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR((first->left + title->right) / 2, page.width / 2, page.width * 0.05) << "title centred across";
  EXPECT_LT(title->top, page.height / 6) << "the chart stands at the top of the page";
  // The chart spans the page's width: the legend at its right edge, the axis at its left.
  const PrintedWord* legend = page.Find("Growth");
  ASSERT_NE(legend, nullptr);
  EXPECT_GT(legend->right, page.width * 0.75);
  const PrintedWord* running = page.Find("Printout");
  ASSERT_NE(running, nullptr);
  EXPECT_LT(running->bottom, title->top) << "the running line stays above the chart";

  // The preview shows the same page; a screenshot to look at.
  const QString folder = qEnvironmentVariable("TOLVAR_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    ui::printing::dlg_Printer* preview = printing_.PreviewWindow();
    ASSERT_NE(preview, nullptr);
    preview->Window()->grab().save(folder + "/frmGraph_print_preview.png");
    preview->Find<ui::CommandButton>("cmdCancel")->Click();
  });
  window.PrintThisForm(true);
}

}  // namespace
}  // namespace tolvar::graphs
