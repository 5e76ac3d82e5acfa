// The table window offscreen: an engine's table shown, its menus with and without an engine, the
// main toolbar while it is active, table files saved and loaded, the exports read by other
// programs (pandas, tidy, pandoc), printing to a PDF, copying, tooltips, Duplicate Table, and the
// server's TAB message opening a window over the real stand-in server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/tables/window/format/format_dialogues.h"
#include "frontend/tables/window/model/table_file.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/system/desktop.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/testing/printed_text.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::tables::window {
namespace {

using ::testing::HasSubstr;

class MainWindow final : public ui::MdiFrame {
 public:
  MainWindow() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override {
    SetCaption("Tolvar+ for Windows");
    Menus().AddMenu(nullptr, "mnuFile", "&File");
    for (const char* key : {"New", "Open", "OpenExcel", "Cut", "Paste", "Delete", "Submit", "EditLastDlg"})
      ToolBar().AddButton(key, key);
    Move(0, 0, 14400, 10800);
  }
};

class Services final : public TableServices {
 public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void AppendOutput(std::string_view) override {}
  std::vector<std::string> messages;
};

// R's warpbreaks: breaks by wool (A, B) and tension (L, M, H), 54 rows (the engine tests' data).
MemoryColumnSource Warpbreaks() {
  MemoryColumnSource ws;
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/tables/tests/data/warpbreaks.csv");
  std::string line;
  std::getline(in, line);
  std::vector<double> breaks, wool, tension, weight;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string f;
    std::vector<double> v;
    while (std::getline(fields, f, ',')) v.push_back(std::stod(f));
    if (v.size() < 4) continue;
    breaks.push_back(v[0]);
    wool.push_back(v[1]);
    tension.push_back(v[2]);
    weight.push_back(v[3]);
  }
  ws.AddVariate(1, "breaks", breaks);
  ws.AddFactor(2, "wool", wool, {"A", "B"});
  ws.AddFactor(3, "tension", tension, {"L", "M", "H"});
  ws.AddVariate(4, "weight", weight);
  return ws;
}

class TableWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::test::ShowAndActivate(frame);
    TableWindowContext context(frame, prompts, clipboard, printing, help, "/help/Dialogue.hlp", worksheet, services, counter);
    context.defaultGeometry = [] { return config::WindowGeometry{0, 0, 6000, 6000}; };
    context.place = [this](ui::Form& window, const config::WindowGeometry& g, int index) {
      // As the main window places its children: shares of its inner area, 350 twips a step.
      placed.push_back({g.width, g.height, index});
      const int w = frame.ScaleWidth(), h = frame.ScaleHeight();
      window.Move(g.left * w / 10000 + 350 * index, g.top * h / 10000 + 350 * index, g.width * w / 10000,
                  g.height * h / 10000);
    };
    context.added = [this](const std::string& key, ui::ChildForm&) { family.push_back(key); };
    context.removed = [this](const std::string& key) { std::erase(family, key); };
    context.showDialogue = [this](frmTable&, std::string_view name) {
      dialogues.emplace_back(name);
      return true;
    };
    list = std::make_unique<TableWindowList>(std::move(context));
  }
  void TearDown() override {
    list.reset();
    frame.Unload();
    ui::test::ProcessEvents();
  }

  // Mean breaks by wool down the rows and tension across, with margins.
  frmTable& ShowMeans() {
    auto engine = list->NewEngine();
    engine->Setup("X2 X3", "X1", kMean, "", DecimalPlacesFormat("2"), false, -1, 0, false);
    engine->NumColFac = 1;
    engine->bMargins = true;
    frmTable* window = list->ShowEngineTable(engine);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  static std::vector<std::vector<std::string>> VisibleTexts(const grid::GridModel& g) {
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t r = 0; r < g.Rows(); ++r) {
      if (g.RowHidden(r)) continue;
      rows.emplace_back();
      for (std::int32_t c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c)) rows.back().push_back(g.DisplayedText(r, c));
    }
    return rows;
  }

  // A picture of a window, into $TOLVAR_SCREENSHOTS (or the test's folder) to be looked at.
  void SaveShot(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("TOLVAR_SCREENSHOTS");
    const std::filesystem::path shots = dir ? dir : folder.Path().string();
    std::filesystem::create_directories(shots);
    ui::test::ProcessEvents();
    EXPECT_TRUE(widget->grab().save(QString::fromStdString((shots / (name + ".png")).string())));
  }

  struct Placement {
    int width, height, index;
  };
  MainWindow frame;
  ui::test::ScriptedPrompts prompts;
  ui::MemoryClipboard clipboard;
  ui::printing::PrintService printing{prompts, [] { return QDate(2026, 12, 13); }};
  sys::Desktop desktop{[](const QUrl&) { return false; }};
  ui::Help help{desktop};
  MemoryColumnSource worksheet = Warpbreaks();
  Services services;
  TableCounter counter;
  std::unique_ptr<TableWindowList> list;
  std::vector<Placement> placed;
  std::vector<std::string> family;
  std::vector<std::string> dialogues;
  testkit::TemporaryFolder folder{"table-window"};
};

TEST_F(TableWindowTest, AnEngineTableOpensInItsOwnWindowWithItsOwnMenus) {
  frmTable& w = ShowMeans();
  EXPECT_EQ(w.WindowKey(), "Table1");
  EXPECT_EQ(w.WindowIndex(), 0);
  EXPECT_EQ(w.Caption(), w.Backend->Title);
  EXPECT_THAT(w.Caption(), HasSubstr("Mean breaks"));
  // The grid is the engine's layout: laid out again into a model of its own, it is the same.
  grid::GridModel again;
  ASSERT_TRUE(w.Backend->MakeTwoWayGrid(again));
  EXPECT_EQ(VisibleTexts(w.fg()), VisibleTexts(again));
  EXPECT_EQ(w.fg().TextMatrix(0, w.fg().FixedCols()), "tension");
  ASSERT_FALSE(placed.empty()) << "sized to its table";

  frame.ActivateChild(w);
  EXPECT_EQ(frame.ShownMenuBar(), w.OwnMenuBar());
  EXPECT_TRUE(w.Menu("mnuStructure")->Visible());
  EXPECT_TRUE(w.Menu("mnuEditDuplicate")->Visible());
  EXPECT_FALSE(w.Menu("mnuEditFixedRows")->Visible());
  EXPECT_TRUE(w.Menu("mnuPlotGraphFromData")->Visible()) << "the table has a data variate";
  for (std::string_view key : frmTable::kDisabledButtons) EXPECT_FALSE(frame.ToolBar().Button(key)->Enabled()) << key;

  SaveShot(frame.ContentWidget(), "frmTable");

  frmTable& second = ShowMeans();
  EXPECT_EQ(second.WindowKey(), "Table2");
  EXPECT_EQ(second.WindowIndex(), 1) << "placed one cascade step on";
  EXPECT_EQ(family, (std::vector<std::string>{"Table1", "Table2"}));
  frame.ActivateChild(w);
  w.Unload();
  EXPECT_EQ(frame.ActiveChild(), &second);
  EXPECT_FALSE(frame.ToolBar().Button("New")->Enabled()) << "another table window is active now";
  second.Unload();
  for (std::string_view key : frmTable::kDisabledButtons) EXPECT_TRUE(frame.ToolBar().Button(key)->Enabled()) << key;
  EXPECT_TRUE(frame.ToolBar().Button("EditLastDlg")->Enabled());
  EXPECT_TRUE(family.empty());
  frmTable& third = ShowMeans();
  EXPECT_EQ(third.WindowKey(), "Table3") << "keys never repeat";
  EXPECT_EQ(third.WindowIndex(), 0) << "the only table window open";
}

TEST_F(TableWindowTest, ATableFileLoadsBackIntoAWindowWithoutEngine) {
  frmTable& w = ShowMeans();
  w.fg().SetCell(grid::CellProperty::BackColor, 2, 2, 52479.0);
  w.fg().SetCell(grid::CellProperty::FontItalic, 2, 3, true);
  const std::string file = (folder.Path() / "means.ttb").string();
  prompts.AnswerFile(file);
  ASSERT_TRUE(w.SaveTable(""));
  EXPECT_EQ(w.FileName, file);

  prompts.AnswerFile(file);
  frmTable* loaded = list->LoadTableFile();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->WithBackend);
  EXPECT_EQ(loaded->Caption(), kTableCaption);
  EXPECT_TRUE(loaded->FileName.empty()) << "its first Save asks for a name";
  EXPECT_EQ(VisibleTexts(loaded->fg()), VisibleTexts(w.fg()));
  EXPECT_TRUE(loaded->fg().Style(2, 2) == w.fg().Style(2, 2));
  EXPECT_TRUE(loaded->fg().Style(2, 3) == w.fg().Style(2, 3));
  EXPECT_FALSE(loaded->Menu("mnuStructure")->Visible());
  EXPECT_FALSE(loaded->Menu("mnuData")->Visible());
  EXPECT_FALSE(loaded->Menu("mnuEditDuplicate")->Visible());
  EXPECT_FALSE(loaded->Menu("mnuFileExportTolvar")->Enabled());
  EXPECT_TRUE(loaded->Menu("mnuEditFixedRows")->Checked());

  // Fixed Rows off and on again gives back exactly the loaded fixed rows and columns.
  const std::int32_t fixedRows = loaded->fg().FixedRows(), fixedCols = loaded->fg().FixedCols();
  loaded->mnuEditFixedRows_Click();
  EXPECT_EQ(loaded->fg().FixedRows(), 0);
  loaded->mnuEditFixedRows_Click();
  EXPECT_EQ(loaded->fg().FixedRows(), fixedRows);
  EXPECT_EQ(loaded->fg().FixedCols(), fixedCols);

  // No tooltips without an engine.
  loaded->UpdateTooltip(0, fixedCols);
  EXPECT_EQ(loaded->TooltipText(), "");
}

TEST_F(TableWindowTest, ACancelledOrFailedLoadLeavesNoWindow) {
  const std::size_t before = list->Windows().size();
  prompts.AnswerFile(std::nullopt);
  EXPECT_EQ(list->LoadTableFile(), nullptr);
  const auto bad = folder.Path() / "bad.ttb";
  testkit::WriteWholeFile(bad, "Tolvar table file\t1\r\nsize\t2\t2\t1\t1\r\n");
  prompts.AnswerFile(bad.string()).Answer(ui::Reply::Ok, "could not be read");
  EXPECT_EQ(list->LoadTableFile(), nullptr);
  EXPECT_EQ(list->Windows().size(), before);
  EXPECT_TRUE(frame.Children().empty() || frame.ActiveChild() == nullptr || before > 0);
}

TEST_F(TableWindowTest, AFailedWriteIsReportedAndKeepsTheName) {
  frmTable& w = ShowMeans();
  const std::string good = (folder.Path() / "first.ttb").string();
  ASSERT_TRUE(w.SaveTable(good));
  const std::string bad = (folder.Path() / "missing-folder" / "t.csv").string();
  prompts.Answer(ui::Reply::Ok, "could not be saved");
  EXPECT_FALSE(w.SaveTable(bad));
  EXPECT_EQ(w.FileName, good);
  prompts.AnswerFile(std::nullopt);
  EXPECT_FALSE(w.SaveTable(""));
  EXPECT_EQ(w.FileName, good) << "cancelling changes nothing";
  // The second Save writes to the same file without asking.
  std::filesystem::remove(good);
  w.mnuFileSave_Click();
  EXPECT_TRUE(std::filesystem::exists(good));
}

std::string SystemPython() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// The file as pandas reads it: cells joined by "|", rows by newlines.
std::string ReadWithPandas(const std::filesystem::path& file, const char* sep) {
  QProcess p;
  const QString script = QString(
                             "import sys, pandas as pd\n"
                             "df = pd.read_csv(sys.argv[1], sep=sys.argv[2], header=None, dtype=str, keep_default_na=False)\n"
                             "sys.stdout.write('\\n'.join('|'.join(r) for r in df.values.tolist()))\n");
  p.start(QString::fromStdString(SystemPython()), {"-c", script, QString::fromStdString(file.string()), sep});
  p.waitForFinished(60000);
  if (p.exitCode() != 0) return "error: " + p.readAllStandardError().toStdString();
  return p.readAllStandardOutput().toStdString();
}

TEST_F(TableWindowTest, TextExportsReadInPandasAsTheGridShowsThem) {
  if (QProcess::execute(QString::fromStdString(SystemPython()), {"-c", "import pandas"}) != 0)
    GTEST_SKIP() << "pandas is not installed (scripts/setup installs python3-pandas)";
  frmTable& w = ShowMeans();
  std::string expected;
  for (const auto& row : VisibleTexts(w.fg())) {
    if (!expected.empty()) expected += '\n';
    for (std::size_t i = 0; i < row.size(); ++i) expected += (i ? "|" : "") + row[i];
  }
  for (const char* name : {"means.txt", "means.csv"}) {
    const auto file = folder.Path() / name;
    ASSERT_TRUE(w.SaveTable(file.string()));
    EXPECT_EQ(ReadWithPandas(file, std::string(name).ends_with(".txt") ? "\t" : ","), expected) << name;
  }
}

TEST_F(TableWindowTest, WebPageAndRichTextReadInTidyAndPandoc) {
  frmTable& w = ShowMeans();
  const auto html = folder.Path() / "means.html";
  const auto rtf = folder.Path() / "means.rtf";
  const auto notRtf = folder.Path() / "means.rtf.txt";
  ASSERT_TRUE(w.SaveTable(html.string()));
  ASSERT_TRUE(w.SaveTable(rtf.string()));
  ASSERT_TRUE(w.SaveTable(notRtf.string()));
  EXPECT_THAT(testkit::ReadWholeFile(notRtf), Not(HasSubstr("{\\rtf"))) << "the extension alone decides";
  EXPECT_THAT(testkit::ReadWholeFile(rtf), HasSubstr("{\\rtf"));

  const ui::test::ToolRun tidy = ui::test::RunTool("tidy", {"-e", "-q", QString::fromStdString(html.string())});
  if (tidy.exitCode == -1) GTEST_SKIP() << "tidy is not installed";
  EXPECT_LE(tidy.exitCode, 1) << tidy.err;
  EXPECT_THAT(tidy.err, Not(HasSubstr("Error:"))) << tidy.err;

  const ui::test::ToolRun pandoc = ui::test::RunTool("pandoc", {"-f", "rtf", "-t", "plain", QString::fromStdString(rtf.string())});
  if (pandoc.exitCode == -1) GTEST_SKIP() << "pandoc is not installed";
  ASSERT_EQ(pandoc.exitCode, 0) << pandoc.err;
  for (const auto& row : VisibleTexts(w.fg())) {
    for (const std::string& text : row) {
      if (text.empty()) continue;
      EXPECT_THAT(pandoc.out, HasSubstr(text));
    }
  }
}

TEST_F(TableWindowTest, PrintingToAPdfShowsTheTableUnderTheRunningLine) {
  if (ui::test::RunTool("pdftotext", {"-v"}).exitCode == -1) GTEST_SKIP() << "pdftotext is not installed";
  frmTable& w = ShowMeans();
  const auto pdf = folder.Path() / "means.pdf";
  prompts.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.string());
  w.mnuFilePrint_Click();
  const std::string text = ui::test::PdfText(pdf);
  EXPECT_THAT(text, HasSubstr("Tolvar+ Printout on 13-Dec-26"));
  EXPECT_THAT(text, HasSubstr("tension"));
  EXPECT_THAT(text, HasSubstr(w.fg().DisplayedText(w.fg().FixedRows(), w.fg().FixedCols())));
}

TEST_F(TableWindowTest, CopyTakesTheWholeTableForOneCellAndTheBlockOtherwise) {
  frmTable& w = ShowMeans();
  grid::GridModel& g = w.fg();
  g.Select(g.FixedRows(), g.FixedCols(), g.FixedRows(), g.FixedCols());
  w.mnuEditCopy_Click();
  EXPECT_EQ(clipboard.Text(), SelectionText(g));
  EXPECT_THAT(clipboard.Text(), HasSubstr("tension"));
  w.mnuEditSelectAll_Click();
  EXPECT_EQ(g.Selection().row1, g.FixedRows()) << "Select All leaves the headings out";
  w.Copy();
  EXPECT_THAT(clipboard.Text(), Not(HasSubstr("tension")));
  EXPECT_EQ(w.ClipboardText(), clipboard.Text());
}

TEST_F(TableWindowTest, TooltipsExplainStatisticsHeadingsAndListValuesByMode) {
  auto engine = list->NewEngine();
  engine->Setup("X2", "X1", kMean, "X4", "", false, -1, 0, false);
  engine->bMargins = true;
  frmTable* w = list->ShowEngineTable(engine);
  ASSERT_NE(w, nullptr);
  const grid::GridModel& g = w->fg();
  std::int32_t headRow = -1, headCol = -1;
  for (std::int32_t r = 0; r < g.FixedRows(); ++r)
    for (std::int32_t c = 0; c < g.Cols(); ++c)
      if (g.CellData(r, c).starts_with("Summary,")) headRow = r, headCol = c;
  ASSERT_GE(headRow, 0);
  w->UpdateTooltip(headRow, headCol);
  EXPECT_EQ(w->TooltipText(), "Mean breaks Weight: X4");
  w->UpdateTooltip(g.FixedRows(), headCol);
  EXPECT_EQ(w->TooltipText(), "") << "mode 0: no values";
  w->mnuDataSort_Click();
  EXPECT_EQ(w->Menu("mnuDataSort")->Caption(), "Sorted Values (ascending)");
  w->UpdateTooltip(g.FixedRows(), headCol);
  EXPECT_FALSE(w->TooltipText().empty());
  w->UpdateTooltip(g.Rows() - 1, 0);
  EXPECT_EQ(w->TooltipText(), "") << "the margin's row heading";
  w->mnuDataShow_Click();
  EXPECT_TRUE(w->Menu("mnuDataShow")->Checked());
  EXPECT_FALSE(w->Menu("mnuDataSort")->Checked());
}

TEST_F(TableWindowTest, DuplicateSharesTheEngineAndRebuildRecomputes) {
  frmTable& w = ShowMeans();
  const std::string title = w.Caption();
  w.mnuEditDuplicate_Click();
  ASSERT_EQ(list->Windows().size(), 2u);
  frmTable& copy = *list->Windows().back();
  EXPECT_EQ(copy.Backend, w.Backend) << "one engine";
  EXPECT_EQ(copy.Caption(), w.Backend->Title);
  EXPECT_NE(copy.Caption(), title);
  EXPECT_EQ(VisibleTexts(copy.fg()), VisibleTexts(w.fg()));
  w.Unload();
  EXPECT_NE(copy.Backend, nullptr) << "the duplicate keeps the engine";

  auto& values = worksheet.columns[1].values;
  for (double& v : values) v *= 2;
  const std::string before = copy.fg().DisplayedText(copy.fg().FixedRows(), copy.fg().FixedCols());
  copy.mnuDataRebuild_Click();
  EXPECT_NE(copy.fg().DisplayedText(copy.fg().FixedRows(), copy.fg().FixedCols()), before);
}

TEST_F(TableWindowTest, GatedMenusShowTheEnginesMessageForAnInvalidTable) {
  frmTable& w = ShowMeans();
  w.Menu("mnuPlotGraphFromSummaries")->Trigger();
  EXPECT_EQ(dialogues, (std::vector<std::string>{"dlg_GraphFromTableSummaries"}));
  w.Backend->FilterColumn = 99;  // no such column: the table is no longer valid
  prompts.Answer(ui::Reply::Ok);
  w.Menu("mnuStructureMargins")->Trigger();
  EXPECT_EQ(dialogues.size(), 1u) << "the gate stops it";
  w.Menu("mnuStructureSort")->Trigger();
  EXPECT_EQ(dialogues.back(), "dlg_SortFactor") << "Sort has no gate";
}

TEST_F(TableWindowTest, GridFormatWithAnEngineFixesTheSizesUntilResetToAutomatic) {
  frmTable& w = ShowMeans();
  dlg_TableFormatGrid& d = list->FormatGridDialogue();
  d.Caller = &w;
  d.Load();
  const grid::GridModel& g = w.fg();
  EXPECT_EQ(d.ColumnWidth(), g.ColWidth(0));
  d.SldWidth->SetValue(1500);
  d.SldHeight->SetValue(400);
  d.txtFontSize->SetText("12");
  d.txtFontSize->SetText("twelve");  // no size: the last good one stays
  SaveShot(d.Window(), "dlg_TableFormatGrid");
  d.cmdApply->Click();
  EXPECT_FALSE(w.Backend->AutomaticTableSizing);
  EXPECT_EQ(w.Backend->TableFontSize, 12);
  EXPECT_EQ(g.ColWidth(g.FixedCols()), 1500);
  EXPECT_EQ(g.RowHeight(g.FixedRows()), 400);
  EXPECT_NE(g.RowHeight(0), 400) << "with an engine the heading rows keep their fitted heights";
  d.cmdResetFormats->Click();
  EXPECT_TRUE(w.Backend->AutomaticTableSizing);
  EXPECT_NE(g.ColWidth(g.FixedCols()), 1500);
  EXPECT_EQ(d.ColumnWidth(), g.ColWidth(g.FrozenCols())) << "the controls show the new sizes";
  d.Unload();
}

TEST_F(TableWindowTest, GridFormatWithoutAnEngineSizesEveryRow) {
  frmTable& source = ShowMeans();
  const auto file = folder.Path() / "t.ttb";
  ASSERT_TRUE(source.SaveTable(file.string()));
  prompts.AnswerFile(file.string());
  frmTable* w = list->LoadTableFile();
  ASSERT_NE(w, nullptr);
  dlg_TableFormatGrid& d = list->FormatGridDialogue();
  d.Caller = w;
  d.Load();
  d.SldHeight->SetValue(500);
  d.SldWidth->SetValue(1200);
  d.cmdOK->Click();
  const grid::GridModel& g = w->fg();
  for (std::int32_t r = 0; r < g.Rows(); ++r) EXPECT_EQ(g.RowHeight(r), 500) << r;
  EXPECT_EQ(g.ColWidth(g.Cols() - 1), 1200);
  d.Unload();
}

TEST_F(TableWindowTest, DataFormatRelaysTheTableAndIsOfferedAgain) {
  frmTable& w = ShowMeans();
  dlg_TableFormatData& d = list->FormatDataDialogue();
  d.Caller = &w;
  d.Load();
  EXPECT_FALSE(d.cboMonth->Visible());
  d.cboFormat->SetText("Day of year");
  EXPECT_TRUE(d.cboMonth->Visible());
  d.cboMonth->SetListIndex(2);
  EXPECT_EQ(d.ChosenFormat(), "Day of year3");
  SaveShot(d.Window(), "dlg_TableFormatData");
  d.cboFormat->SetText("0.000");
  EXPECT_FALSE(d.cboMonth->Visible());
  d.cmdOkay->Click();
  EXPECT_EQ(w.Backend->DecPlace, "0.000");
  const grid::GridModel& g = w.fg();
  const std::string shown = g.DisplayedText(g.FixedRows(), g.FixedCols());
  EXPECT_EQ(shown.size() - shown.find('.'), 4u) << shown;
  d.Unload();
  d.Load();
  EXPECT_EQ(d.cboFormat->Text(), "0.000") << "the same worksheet: the last format is offered";
  d.Unload();
}

// The stand-in server answers the command with a TAB message; the link hands the description to
// the table windows, and a window opens with the described table.
TEST_F(TableWindowTest, TheServersTableMessageOpensAWindow) {
  link::test::LinkHarness h({.fixtures = "when TABulate*\n  table TABBEGIN;FAC wool X2;FAC tension X3;STA X1 4;TABEND\nend\n",
                             .tables = list.get()});
  h.StartAndWaitReady();
  h.Run("TABulate breaks");
  ASSERT_EQ(list->Windows().size(), 1u);
  frmTable& w = *list->Windows().front();
  EXPECT_TRUE(w.WithBackend);
  EXPECT_TRUE(w.IsLoaded());
  const std::string all = SelectionText(w.fg());
  EXPECT_THAT(all, HasSubstr("wool"));
  EXPECT_THAT(all, HasSubstr("tension"));
  EXPECT_THAT(all, HasSubstr("Mean breaks"));
}

}  // namespace
}  // namespace tolvar::tables::window
