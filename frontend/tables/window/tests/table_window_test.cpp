// The table window offscreen: an engine's table shown, its menus with and without an engine, the
// main toolbar while it is active, table files saved and loaded, the exports read by other
// programs (pandas, tidy, pandoc), printing to a PDF, copying, tooltips, Duplicate Table, and the
// server's TAB message opening a window over the real stand-in server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/tables/window/model/table_file.h"
#include "frontend/tables/window/table_windows.h"
#include "frontend/tables/window/tests/table_window_fixture.h"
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

using test::TableWindowTest;

// Follows three windows through opening, activation and closing, since the key, the cascade index
// and the tool bar state each depend on which other windows are open.
TEST_F(TableWindowTest, AnEngineTableOpensInItsOwnWindowWithItsOwnMenus) {
  frmTable& w = ShowMeans();
  EXPECT_EQ(w.WindowKey(), "Table1");
  EXPECT_EQ(w.WindowIndex(), 0);
  EXPECT_EQ(w.Caption(), w.Backend->Title);
  EXPECT_THAT(w.Caption(), HasSubstr("Mean breaks"));
  // The grid is the engine's layout: laid out again into a model of its own, it is the same.
  grid::GridModel again;
  // Computing the layout a second time gives an expected grid that doesn't depend on how the
  // window filled its own.
  ASSERT_TRUE(w.Backend->MakeTwoWayGrid(again));
  EXPECT_EQ(VisibleTexts(w.fg()), VisibleTexts(again));
  // The first column after the fixed ones starts the part that runs across, so its top cell names
  // the factor placed there.
  EXPECT_EQ(w.fg().TextMatrix(0, w.fg().FixedCols()), "tension");
  ASSERT_FALSE(placed.empty()) << "sized to its table";

  // Menus and tool bar follow the active child, so the window is activated before they are
  // checked.
  frame.ActivateChild(w);
  EXPECT_EQ(frame.ShownMenuBar(), w.OwnMenuBar());
  EXPECT_TRUE(w.Menu("mnuStructure")->Visible());
  EXPECT_TRUE(w.Menu("mnuEditDuplicate")->Visible());
  EXPECT_FALSE(w.Menu("mnuEditFixedRows")->Visible());
  EXPECT_TRUE(w.Menu("mnuPlotGraphFromData")->Visible()) << "the table has a data variate";
  EXPECT_TRUE(w.Menu("mnuPlotGraphFromData")->Enabled());
  EXPECT_TRUE(w.Menu("mnuPlotGraphFromSummaries")->Enabled());
  for (std::string_view key : frmTable::kDisabledButtons) EXPECT_FALSE(frame.ToolBar().Button(key)->Enabled()) << key;

  SaveShot(frame.ContentWidget(), "frmTable");

  // The key counts windows ever opened, while the index depends on those still open; the third
  // window below tells the two apart.
  frmTable& second = ShowMeans();
  EXPECT_EQ(second.WindowKey(), "Table2");
  EXPECT_EQ(second.WindowIndex(), 1) << "placed one cascade step on";
  // The Window menu lists the open windows after its own items, the active one checked.
  frame.ActivateChild(second);
  QMenu* windows = second.Menu("mnuWindows")->Menu();
  // The list of windows is filled when the menu is about to show. Emitting the signal does that
  // without opening a popup, which would wait for the user.
  emit windows->aboutToShow();
  std::vector<std::string> listed;
  // Window entries are the ones whose text starts with an ampersand and a digit, such as "&1 ".
  // This drops the menu's own items, and the " *" added to a checked entry puts the active window
  // into the same comparison.
  for (QAction* action : windows->actions())
    if (action->text().startsWith('&') && action->text().at(1).isDigit())
      listed.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
  EXPECT_EQ(listed, (std::vector<std::string>{"&1 " + w.Caption(), "&2 " + second.Caption() + " *"}));
  EXPECT_EQ(family, (std::vector<std::string>{"Table1", "Table2"}));
  frame.ActivateChild(w);
  // Closing the active table window passes activation to the other one, so the buttons must stay
  // disabled. They come back when the last table window closes.
  w.Unload();
  EXPECT_EQ(frame.ActiveChild(), &second);
  EXPECT_FALSE(frame.ToolBar().Button("New")->Enabled()) << "another table window is active now";
  second.Unload();
  for (std::string_view key : frmTable::kDisabledButtons) EXPECT_TRUE(frame.ToolBar().Button(key)->Enabled()) << key;
  EXPECT_TRUE(frame.ToolBar().Button("EditLastDlg")->Enabled());
  EXPECT_TRUE(family.empty());
  // With no window open the index starts again at 0, but the key goes on to Table3.
  frmTable& third = ShowMeans();
  EXPECT_EQ(third.WindowKey(), "Table3") << "keys never repeat";
  EXPECT_EQ(third.WindowIndex(), 0) << "the only table window open";
}

TEST_F(TableWindowTest, ATableFileLoadsBackIntoAWindowWithoutEngine) {
  frmTable& w = ShowMeans();
  // Two kinds of formatting in neighbouring cells, so that the comparison after loading covers
  // cell styles as well as texts.
  w.fg().SetCell(grid::CellProperty::BackColor, 2, 2, 52479.0);
  w.fg().SetCell(grid::CellProperty::FontItalic, 2, 3, true);
  const std::string file = (folder.Path() / "means.ttb").string();
  prompts.AnswerFile(file);
  // An empty name makes SaveTable ask; the queued answer then becomes the window's FileName.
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
  // No engine, no chart of its data or summaries.
  EXPECT_FALSE(loaded->Menu("mnuPlotGraphFromData")->Enabled());
  EXPECT_FALSE(loaded->Menu("mnuPlotGraphFromSummaries")->Enabled());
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
  // No value stands for a cancelled file dialogue, which must end the load without a message.
  prompts.AnswerFile(std::nullopt);
  EXPECT_EQ(list->LoadTableFile(), nullptr);
  const auto bad = folder.Path() / "bad.ttb";
  // The file has a proper first line and a size line but ends before any cells, so reading fails
  // after it has begun.
  testkit::WriteWholeFile(bad, "Tolvar table file\t1\r\nsize\t2\t2\t1\t1\r\n");
  // Two prompts follow one another: the file dialogue, then the box that reports the failure. The
  // answers are queued in that order.
  prompts.AnswerFile(bad.string()).Answer(ui::Reply::Ok, "could not be read");
  EXPECT_EQ(list->LoadTableFile(), nullptr);
  EXPECT_EQ(list->Windows().size(), before);
  EXPECT_TRUE(frame.Children().empty() || frame.ActiveChild() == nullptr || before > 0);
}

TEST_F(TableWindowTest, AFailedWriteIsReportedAndKeepsTheName) {
  frmTable& w = ShowMeans();
  const std::string good = (folder.Path() / "first.ttb").string();
  ASSERT_TRUE(w.SaveTable(good));
  // The folder in this path is never created, so the file can't be opened for writing.
  const std::string bad = (folder.Path() / "missing-folder" / "t.csv").string();
  prompts.Answer(ui::Reply::Ok, "could not be saved");
  // The save fails after a good one, and FileName has to stay with the file that was really
  // written.
  EXPECT_FALSE(w.SaveTable(bad));
  EXPECT_EQ(w.FileName, good);
  // The empty name brings up the file dialogue, which is cancelled here.
  prompts.AnswerFile(std::nullopt);
  EXPECT_FALSE(w.SaveTable(""));
  EXPECT_EQ(w.FileName, good) << "cancelling changes nothing";
  // The second Save writes to the same file without asking.
  std::filesystem::remove(good);
  w.mnuFileSave_Click();
  EXPECT_TRUE(std::filesystem::exists(good));
}

std::string SystemPython() {
  // The system's interpreter comes first because a pandas installed as a system package belongs to
  // it; a python3 found on the path may be another one without pandas.
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// The file as pandas reads it: cells joined by "|", rows by newlines.
std::string ReadWithPandas(const std::filesystem::path& file, const char* sep) {
  QProcess p;
  // The options keep pandas from interpreting anything: header=None keeps the first row as data,
  // dtype=str keeps "2.50" from turning into 2.5, and keep_default_na=False leaves empty cells as
  // empty strings, which join needs.
  const QString script = QString(
                             "import sys, pandas as pd\n"
                             "df = pd.read_csv(sys.argv[1], sep=sys.argv[2], header=None, dtype=str, keep_default_na=False)\n"
                             "sys.stdout.write('\\n'.join('|'.join(r) for r in df.values.tolist()))\n");
  p.start(QString::fromStdString(SystemPython()), {"-c", script, QString::fromStdString(file.string()), sep});
  p.waitForFinished(60000);
  // A failure comes back as text in place of the cells, so the caller's comparison fails and
  // prints what Python said.
  if (p.exitCode() != 0) return "error: " + p.readAllStandardError().toStdString();
  return p.readAllStandardOutput().toStdString();
}

TEST_F(TableWindowTest, TextExportsReadInPandasAsTheGridShowsThem) {
  // The import is tried beforehand, so a machine without pandas skips the test instead of failing
  // it.
  if (QProcess::execute(QString::fromStdString(SystemPython()), {"-c", "import pandas"}) != 0)
    GTEST_SKIP() << "pandas is not installed (scripts/setup installs python3-pandas)";
  frmTable& w = ShowMeans();
  std::string expected;
  for (const auto& row : VisibleTexts(w.fg())) {
    if (!expected.empty()) expected += '\n';
    // The bar goes before every cell but the first, the same form the script prints: cells a, b, c
    // become "a|b|c".
    for (std::size_t i = 0; i < row.size(); ++i) expected += (i ? "|" : "") + row[i];
  }
  for (const char* name : {"means.txt", "means.csv"}) {
    const auto file = folder.Path() / name;
    ASSERT_TRUE(w.SaveTable(file.string()));
    // The extension chooses the format, so the separator follows it: a tab for .txt, a comma for
    // .csv.
    EXPECT_EQ(ReadWithPandas(file, std::string(name).ends_with(".txt") ? "\t" : ","), expected) << name;
  }
}

TEST_F(TableWindowTest, WebPageAndRichTextReadInTidyAndPandoc) {
  frmTable& w = ShowMeans();
  const auto html = folder.Path() / "means.html";
  const auto rtf = folder.Path() / "means.rtf";
  // The name contains ".rtf" but ends in ".txt", so it must be written as plain text.
  const auto notRtf = folder.Path() / "means.rtf.txt";
  ASSERT_TRUE(w.SaveTable(html.string()));
  ASSERT_TRUE(w.SaveTable(rtf.string()));
  ASSERT_TRUE(w.SaveTable(notRtf.string()));
  EXPECT_THAT(testkit::ReadWholeFile(notRtf), Not(HasSubstr("{\\rtf"))) << "the extension alone decides";
  EXPECT_THAT(testkit::ReadWholeFile(rtf), HasSubstr("{\\rtf"));

  const ui::test::ToolRun tidy = ui::test::RunTool("tidy", {"-e", "-q", QString::fromStdString(html.string())});
  // An exit code of -1 is taken to mean that the tool could not be run. Skipping leaves the test
  // here, so the pandoc part below doesn't run either; the checks above have been made by then.
  if (tidy.exitCode == -1) GTEST_SKIP() << "tidy is not installed";
  // Tidy exits with 1 for warnings and 2 for errors, so warnings are let through.
  EXPECT_LE(tidy.exitCode, 1) << tidy.err;
  EXPECT_THAT(tidy.err, Not(HasSubstr("Error:"))) << tidy.err;

  const ui::test::ToolRun pandoc = ui::test::RunTool("pandoc", {"-f", "rtf", "-t", "plain", QString::fromStdString(rtf.string())});
  if (pandoc.exitCode == -1) GTEST_SKIP() << "pandoc is not installed";
  ASSERT_EQ(pandoc.exitCode, 0) << pandoc.err;
  for (const auto& row : VisibleTexts(w.fg())) {
    for (const std::string& text : row) {
      // An empty text is contained in any output and would prove nothing.
      if (text.empty()) continue;
      EXPECT_THAT(pandoc.out, HasSubstr(text));
    }
  }
}

TEST_F(TableWindowTest, PrintingToAPdfShowsTheTableUnderTheRunningLine) {
  if (ui::test::RunTool("pdftotext", {"-v"}).exitCode == -1) GTEST_SKIP() << "pdftotext is not installed";
  frmTable& w = ShowMeans();
  const auto pdf = folder.Path() / "means.pdf";
  // Printing to a file asks twice, first for the printer and then for the file name, and both
  // answers must be queued before the click.
  prompts.AnswerPrint(ui::test::PrintToFileChoice()).AnswerFile(pdf.string());
  w.mnuFilePrint_Click();
  const std::string text = ui::test::PdfText(pdf);
  // The date is the fixture's fixed 13 December 2026.
  EXPECT_THAT(text, HasSubstr("Tolvar+ Printout on 13-Dec-26"));
  EXPECT_THAT(text, HasSubstr("tension"));
  // The first cell below and to the right of the headings, to show that values are printed as well
  // as labels.
  EXPECT_THAT(text, HasSubstr(w.fg().DisplayedText(w.fg().FixedRows(), w.fg().FixedCols())));
}

TEST_F(TableWindowTest, CopyTakesTheWholeTableForOneCellAndTheBlockOtherwise) {
  frmTable& w = ShowMeans();
  grid::GridModel& g = w.fg();
  // A block from one cell to itself. A single selected cell counts as no choice, so Copy takes the
  // whole table with its headings.
  g.Select(g.FixedRows(), g.FixedCols(), g.FixedRows(), g.FixedCols());
  w.mnuEditCopy_Click();
  EXPECT_EQ(clipboard.Text(), SelectionText(g));
  EXPECT_EQ(clipboard.Text(), GridToTabText(g)) << "merged labels such as the margin's are copied as saved";
  EXPECT_THAT(clipboard.Text(), HasSubstr("tension"));
  // The selection now starts below the headings and spans more than one cell, so Copy takes just
  // that block and "tension" must be missing.
  w.mnuEditSelectAll_Click();
  EXPECT_EQ(g.Selection().row1, g.FixedRows()) << "Select All leaves the headings out";
  w.Copy();
  EXPECT_THAT(clipboard.Text(), Not(HasSubstr("tension")));
  EXPECT_EQ(w.ClipboardText(), clipboard.Text());
}

// Copy puts the table's picture beside the text: the whole grid, drawn, not a blank image.
TEST_F(TableWindowTest, CopyPutsThePictureOfTheTableWithTheText) {
  frmTable& w = ShowMeans();
  QImage copied;
  std::string copiedText;
  // The hook is set on the list's context after the window was opened, and Copy still uses it. It
  // refers to locals of this test, so nothing may copy once the body has returned.
  list->Context().copyPicture = [&](const QImage& picture, std::string_view text) {
    copied = picture;
    copiedText = text;
  };
  w.Copy();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copiedText, clipboard.Text());
  const grid::GridModel& g = w.fg();
  std::int64_t width = 0;
  // Hidden columns add nothing to the width. Column widths are in twips, 15 to a pixel at 96 dots
  // per inch, so 6000 twips should give a picture about 400 pixels wide; the 2 pixels allow for
  // rounding and borders.
  for (std::int32_t c = 0; c < g.Cols(); ++c) width += g.ColHidden(c) ? 0 : g.ColWidth(c);
  EXPECT_NEAR(copied.width(), width / 15.0, 2) << "the whole table at screen size";
  // Drawn: the picture holds more than the white ground (cell texts, grid lines, headings).
  std::set<QRgb> colours;
  // Every second pixel in both directions is enough to find the colours and takes a quarter of the
  // reads.
  for (int y = 0; y < copied.height(); y += 2)
    for (int x = 0; x < copied.width(); x += 2) colours.insert(copied.pixel(x, y));
  EXPECT_GT(colours.size(), 3u);
  SaveShot(nullptr, "frmTable_copied", &copied);

  // A table of no cells copies its (empty) text and no picture.
  copied = QImage();
  w.fg().SetRows(0);
  w.Copy();
  EXPECT_TRUE(copied.isNull());
}

TEST_F(TableWindowTest, TooltipsExplainStatisticsHeadingsAndListValuesByMode) {
  auto engine = list->NewEngine();
  // One factor, with X4 as the weight column. No decimal format is given.
  engine->Setup("X2", "X1", kMean, "X4", "", false, -1, 0, false);
  engine->bMargins = true;
  frmTable* w = list->ShowEngineTable(engine);
  ASSERT_NE(w, nullptr);
  const grid::GridModel& g = w->fg();
  std::int32_t headRow = -1, headCol = -1;
  // Statistic headings are found by their cell data and not by a fixed position, so the test
  // doesn't depend on the layout. If several cells match, the last one is kept.
  for (std::int32_t r = 0; r < g.FixedRows(); ++r)
    for (std::int32_t c = 0; c < g.Cols(); ++c)
      if (g.CellData(r, c).starts_with("Summary,")) headRow = r, headCol = c;
  // Still -1 when no heading matched; stopping here keeps the row from being used as an index
  // below.
  ASSERT_GE(headRow, 0);
  w->UpdateTooltip(headRow, headCol);
  EXPECT_EQ(w->TooltipText(), "Mean breaks Weight: X4");
  w->UpdateTooltip(g.FixedRows(), headCol);
  EXPECT_EQ(w->TooltipText(), "") << "mode 0: no values";
  // Switches the tooltips from no values to sorted values; the same body cell that gave nothing
  // above must now give a text.
  w->mnuDataSort_Click();
  EXPECT_EQ(w->Menu("mnuDataSort")->Caption(), "Sorted Values (ascending)");
  w->UpdateTooltip(g.FixedRows(), headCol);
  EXPECT_FALSE(w->TooltipText().empty());
  // The last row is the margin, and column 0 holds its heading.
  w->UpdateTooltip(g.Rows() - 1, 0);
  EXPECT_EQ(w->TooltipText(), "") << "the margin's row heading";
  // The display modes exclude one another, so choosing this one must take the check mark off Sort.
  w->mnuDataShow_Click();
  EXPECT_TRUE(w->Menu("mnuDataShow")->Checked());
  EXPECT_FALSE(w->Menu("mnuDataSort")->Checked());
}

TEST_F(TableWindowTest, DuplicateSharesTheEngineAndRebuildRecomputes) {
  frmTable& w = ShowMeans();
  // Kept from before the duplicate is made, because duplicating changes the shared engine's Title,
  // which the copy then takes as its caption.
  const std::string title = w.Caption();
  w.mnuEditDuplicate_Click();
  ASSERT_EQ(list->Windows().size(), 2u);
  frmTable& copy = *list->Windows().back();
  EXPECT_EQ(copy.Backend, w.Backend) << "one engine";
  EXPECT_EQ(copy.Caption(), w.Backend->Title);
  EXPECT_NE(copy.Caption(), title);
  EXPECT_EQ(VisibleTexts(copy.fg()), VisibleTexts(w.fg()));
  // Closing the first window must leave the shared engine alive for the second, which goes on to
  // rebuild with it.
  w.Unload();
  EXPECT_NE(copy.Backend, nullptr) << "the duplicate keeps the engine";

  auto& values = worksheet.columns[1].values;
  for (double& v : values) v *= 2;
  // Read after the values were doubled but before the rebuild. The grid still shows the old
  // result, so a difference below comes from the rebuild.
  const std::string before = copy.fg().DisplayedText(copy.fg().FixedRows(), copy.fg().FixedCols());
  copy.mnuDataRebuild_Click();
  EXPECT_NE(copy.fg().DisplayedText(copy.fg().FixedRows(), copy.fg().FixedCols()), before);
}

// Each item of kTableMenuDialogues is in the window's menus and opens the dialogue it names,
// after the engine's check where it says so.
TEST_F(TableWindowTest, EveryDialogueItemOpensTheDialogueItsTableNames) {
  frmTable& w = ShowMeans();
  for (const TableMenuDialogue& item : kTableMenuDialogues) {
    ui::MenuItem* entry = w.Menu(item.menuItem);
    ASSERT_NE(entry, nullptr) << item.menuItem;
    // Emptied for each item, so the comparison with a list of one also catches a dialogue opened
    // twice.
    dialogues.clear();
    entry->Trigger();
    EXPECT_EQ(dialogues, (std::vector<std::string>{std::string(item.dialogue)})) << item.menuItem;
  }
  w.Backend->FilterColumn = 99;  // no such column: the table is no longer valid
  for (const TableMenuDialogue& item : kTableMenuDialogues) {
    dialogues.clear();
    // An answer is queued just for items that run the engine's check, since the others show no
    // message box.
    if (item.checksTable) prompts.Answer(ui::Reply::Ok);
    w.Menu(item.menuItem)->Trigger();
    // Both directions in one comparison: a checked item must open nothing, and an unchecked one
    // must still open its dialogue.
    EXPECT_EQ(dialogues.empty(), item.checksTable) << item.menuItem;
  }
}

TEST_F(TableWindowTest, GatedMenusShowTheEnginesMessageForAnInvalidTable) {
  frmTable& w = ShowMeans();
  // While the table is valid the gate lets the dialogue through. This leaves one entry in
  // dialogues, which the later count of 1 relies on.
  w.Menu("mnuPlotGraphFromSummaries")->Trigger();
  EXPECT_EQ(dialogues, (std::vector<std::string>{"dlg_GraphFromTableSummaries"}));
  w.Backend->FilterColumn = 99;  // no such column: the table is no longer valid
  prompts.Answer(ui::Reply::Ok);
  w.Menu("mnuStructureMargins")->Trigger();
  EXPECT_EQ(dialogues.size(), 1u) << "the gate stops it";
  // No answer is queued for this one, because Sort should open without a message.
  w.Menu("mnuStructureSort")->Trigger();
  EXPECT_EQ(dialogues.back(), "dlg_SortFactor") << "Sort has no gate";
}

// The stand-in server answers the command with a TAB message; the link hands the description to
// the table windows, and a window opens with the described table.
TEST_F(TableWindowTest, TheServersTableMessageOpensAWindow) {
  // The script makes the server reply to any command beginning with TABulate with a description of
  // two factors, X2 and X3, and a statistic of X1.
  link::test::LinkHarness h({.fixtures = "when TABulate*\n  table TABBEGIN;FAC wool X2;FAC tension X3;STA X1 4;TABEND\nend\n",
                             .tables = list.get()});
  // The link must be ready before a command is run.
  h.StartAndWaitReady();
  h.Run("TABulate breaks");
  ASSERT_EQ(list->Windows().size(), 1u);
  frmTable& w = *list->Windows().front();
  EXPECT_TRUE(w.WithBackend);
  EXPECT_TRUE(w.IsLoaded());
  // No block has been selected, so the text covers the whole table, headings included.
  const std::string all = SelectionText(w.fg());
  EXPECT_THAT(all, HasSubstr("wool"));
  EXPECT_THAT(all, HasSubstr("tension"));
  EXPECT_THAT(all, HasSubstr("Mean breaks"));
}

// A TAB message for a table past the cell limit is answered with the engine's message alone,
// in the one box the general message would have used, whether the level combinations pass
// the limit or only the laid-out grid; no window is left. Other failures keep the general
// message.
TEST_F(TableWindowTest, TheServersTableMessagePastTheCellLimitSaysTheLimit) {
  // Every row is at the first level. The limit must therefore go by the levels a factor declares
  // and not by those that occur in the data.
  const std::vector<double> firstLevel(54, 1);
  std::vector<std::string> many;
  for (int l = 1; l <= 2000; ++l) many.push_back("L" + std::to_string(l));
  // Wool has 2 levels and these two factors 2000 each: 2 * 2000 * 2000 = 8000000 combinations,
  // past the limit of 4000000 before any grid is laid out.
  worksheet.AddFactor(5, "site", firstLevel, many);
  worksheet.AddFactor(6, "plot", firstLevel, many);
  std::string nested = "TABBEGIN;FAC wool X2";
  // Nine factors of 3 levels with wool make 2 * 19683 = 39366 combinations, well under the limit,
  // so here it is the laid-out grid that exceeds it.
  for (int column = 7; column <= 15; ++column) {
    worksheet.AddFactor(column, "f" + std::to_string(column), firstLevel, {"p", "q", "r"});
    nested += ";FAC f X" + std::to_string(column);
  }
  link::test::LinkHarness h({.fixtures = "when TABulate combinations*\n  table TABBEGIN;FAC wool X2;FAC site X5;"
                                         "FAC plot X6;STA X1 4;TABEND\nend\n"
                                         "when TABulate grid*\n  table " + nested + ";STA X1 4;TABEND\nend\n"
                                         "when TABulate nothing*\n  table TABBEGIN;FAC wool X2;TABEND\nend\n",
                             .prompts = &prompts,
                             .tables = list.get()});
  h.StartAndWaitReady();
  const std::string limit = "The table would have more than 4000000 cells. Please use fewer factors or levels.";
  const std::string general = "Sorry the table cannot be built. Please check the command";
  // The third command describes a table with a factor but no statistic, a failure that has nothing
  // to do with size and so keeps the general message.
  for (const auto& [command, said] : {std::pair{"TABulate combinations", limit}, std::pair{"TABulate grid", limit},
                                      std::pair{"TABulate nothing", general}}) {
    SCOPED_TRACE(command);
    // Counting the boxes before and after shows that exactly one appeared, so the limit message
    // replaces the general one instead of joining it.
    const std::size_t before = prompts.Questions().size();
    prompts.Answer(ui::Reply::Ok);
    h.Run(command);
    ASSERT_EQ(prompts.Questions().size(), before + 1);
    EXPECT_EQ(prompts.Questions().back().text, said);
    EXPECT_EQ(prompts.Questions().back().buttons, ui::MessageButtons::Ok);
    EXPECT_TRUE(list->Windows().empty());
  }
  // The engine's message must not appear a second time through the services. The text after << is
  // evaluated only if the check fails, so messages[0] isn't read from an empty list.
  EXPECT_TRUE(services.messages.empty()) << services.messages[0];
}

}  // namespace
}  // namespace tolvar::tables::window
