// The worksheet window with its widgets: the grid controls draw the model's grids, the tabs
// choose the grid, and the window's members scroll, show factor levels and number its windows.

#include <gmock/gmock.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include "frontend/worksheet/model/tests/model_test_support.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "frontend/worksheet/window/tests/window_test_support.h"
#include "platform/ui/grid/grid_painter.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::worksheet::test {
namespace {

class WorksheetWindow : public ModelFixture {
 protected:
  void SetUp() override {
    ui::test::ShowAndActivate(frame);
    path = Write(SampleWorksheet());
    host.currentPath = path;
    window.ReadCurrent(path, path, false);
    ui::test::ProcessEvents();
  }
  void TearDown() override {
    if (window.IsLoaded()) window.Unload();
    frame.Unload();
    ui::test::ProcessEvents();
  }

  MainFrame frame;
  WorksheetWindowCounters counters;
  frmWorksheet window{frame, host, counters};
  std::string path;
};

TEST_F(WorksheetWindow, ShowsTheWorksheetInItsGrids) {
  EXPECT_TRUE(window.IsShown());
  EXPECT_EQ(window.Caption(), "sample.wor - Current Worksheet");
  EXPECT_EQ(counters.next, 2);
  EXPECT_EQ(counters.open, 1);
  auto* title = window.Find<ui::TextBox>("txtTitleBox");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text(), "Sample survey");
  EXPECT_FALSE(window.Model().Changed());

  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(&columns->Model(), &window.Model().Grid(kColumnsGrid));
  EXPECT_TRUE(columns->Showing());
  EXPECT_FALSE(columns->View().CellRect(2, 2).isEmpty());
  EXPECT_EQ(columns->View().ItemModel().data(columns->View().ItemModel().index(2, 2)).toString(), "Low");
  EXPECT_FALSE(window.GridControl(kStringsGrid)->Showing());

  // The tabs: Columns, Constants, Strings, Labels.
  auto* tabs = window.Find<ui::TabContainer>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->TabCaption(2), "Strings");
  tabs->SetCurrTab(2);
  EXPECT_EQ(window.Model().CurrentGridIndex(), kStringsGrid);
  EXPECT_TRUE(window.GridControl(kStringsGrid)->Showing());
  tabs->SetCurrTab(3);
  EXPECT_EQ(window.Model().CurrentGridIndex(), kLabelsGrid);

  // Typing in the title box changes the title the getters give.
  ui::test::TypeLikeUser(*title, "!");
  EXPECT_EQ(window.Model().GetTitle().back(), '!');
  EXPECT_TRUE(window.Model().Changed());
}

TEST_F(WorksheetWindow, EnteringAFactorCellOffersItsLevels) {
  grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  g.Select(3, 2, 3, 2);
  EXPECT_EQ(g.ColComboList(2), "|Low|High");
  g.Select(1, 5, 1, 5);
  EXPECT_EQ(g.ColComboList(5), "");  // the names row is typed freely
  g.Select(4, 5, 4, 5);
  EXPECT_EQ(g.ColComboList(5), "|1|2|3");
  g.Select(4, 1, 4, 1);
  EXPECT_EQ(g.ColComboList(1), "");
}

// The grid fills the window below the title at every size, so that with 1,000 rows and 30
// columns its scroll bars, arrows included, lie inside the window: at the start, resized, and
// maximised.
TEST_F(WorksheetWindow, TheGridFillsTheWindowAtEverySize) {
  Worksheet big = NewWorksheet(WorksheetSizes{}, kM0);
  for (std::size_t c = 0; c < big.columns.size(); ++c) {
    const double value = static_cast<double>(c + 1);
    big.columns[c] = {std::vector<double>(1000, value), kVariate, 0, 0, "X" + std::to_string(c + 1)};
  }
  window.Unload();
  const std::string bigPath = Write(big, "big.wor");
  host.currentPath = bigPath;
  window.ReadCurrent(bigPath, bigPath, false);
  const auto check = [this](const char* when) {
    ui::test::ProcessEvents();
    const QWidget* inside = window.Window();
    const QWidget* grid = window.GridControl(kColumnsGrid)->Widget();
    const QRect area = inside->rect();
    const QRect placed(grid->mapTo(inside, QPoint(0, 0)), grid->size());
    EXPECT_TRUE(area.contains(placed)) << when;
    EXPECT_LE(area.right() - placed.right(), 6) << when << ": the grid stops short of the window's right edge";
    EXPECT_LE(area.bottom() - placed.bottom(), 6) << when << ": the grid stops short of the window's bottom edge";
    int bars = 0;
    for (const QScrollBar* bar : grid->findChildren<QScrollBar*>()) {
      if (!bar->isVisibleTo(inside)) continue;
      ++bars;
      const QRect barPlace(bar->mapTo(inside, QPoint(0, 0)), bar->size());
      EXPECT_TRUE(area.contains(barPlace)) << when << ": a scroll bar is cut off";
    }
    EXPECT_EQ(bars, 2) << when;
  };
  check("at the start");
  window.Move(0, 0, 12000, 8000);
  check("resized");
  window.Move(0, 0, 5000, 4000);
  check("made small");
  window.SetWindowState(ui::WindowState::Maximized);
  check("maximised");
  EXPECT_GE(window.Window()->height(), frame.MdiArea()->viewport()->height() - 40) << "maximised, it does not grow";
  if (const char* shots = std::getenv("TOLVAR_SCREENSHOTS"); shots && *shots)
    frame.Window()->grab().save(QString::fromStdString(std::string(shots) + "/worksheet_1000_rows_maximised.png"));
}

// Typing as a user does: keys go to the focused grid, then to its cell editor.
class TypingIntoTheGrid : public WorksheetWindow {
 protected:
  void Focus(int grid, std::int32_t row, std::int32_t col) {
    ui::FlexGrid* control = window.GridControl(grid);
    control->Model().Select(row, col, row, col);
    control->View().setFocus();
    ui::test::ProcessEvents();
  }
  void TypeKeys(std::string_view text) {
    for (const char c : text) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      QTest::keyClicks(target, QString(QChar(c)));
    }
  }
  // Saves a picture of the window to $TOLVAR_SCREENSHOTS/<file>.png when that is set.
  void SaveScreenshot(const std::string& file) {
    const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
    if (!folder || !*folder) return;
    ui::test::ProcessEvents();
    ASSERT_TRUE(frame.Window()->grab().save(QString::fromStdString(std::string(folder) + "/" + file + ".png")));
  }
  std::string Shown(std::int32_t column, std::int32_t item) const {
    return window.Model().Grid(kColumnsGrid).TextMatrix(item + 1, column);
  }
  double Value(std::int32_t column, std::int32_t item) const {
    return window.Model().Data().columns[static_cast<std::size_t>(column) - 1].values.at(static_cast<std::size_t>(item) - 1);
  }
};

TEST_F(TypingIntoTheGrid, EnterStoresTheValueAndMovesDown) {
  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  const grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  Focus(kColumnsGrid, 3, 1);  // X1, value 2
  TypeKeys("3.5");
  ASSERT_TRUE(columns->IsEditing());
  EXPECT_EQ(columns->EditText(), "3.5");
  SaveScreenshot("worksheet_editing");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_FALSE(columns->IsEditing());
  EXPECT_EQ(Value(1, 2), 3.5);
  EXPECT_EQ(Shown(1, 2), "3.5");
  EXPECT_EQ(g.Row(), 4);
  EXPECT_TRUE(window.Model().Changed());

  // A refused text keeps the editor open on its cell, with the message.
  TypeKeys("abc");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(columns->IsEditing());
  EXPECT_EQ(g.Row(), 4);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "Column data must be numeric");
  // Escape drops the text and moves on.
  ui::test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(columns->IsEditing());
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(Value(1, 3), kM0);

  // A factor's levels by name, from the cell's list.
  Focus(kColumnsGrid, 3, 2);
  ASSERT_TRUE(columns->EditCell());
  SaveScreenshot("worksheet_factor_levels");
  columns->SetEditText("High");
  ui::test::PressKey(Qt::Key_Tab);
  EXPECT_EQ(Value(2, 2), 2);
  EXPECT_EQ(g.Col(), 3);

  // Nothing goes to the server before the window submits; then one command text.
  EXPECT_TRUE(host.commands.empty());
  window.SubmitGridChanges();
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].substr(0, 7), "ENT X1\r");
}

// A number the worksheet cannot hold is refused with the reason and the range; the editor stays
// open on its cell with the text, and the worksheet keeps what it had.
TEST_F(TypingIntoTheGrid, ANumberOutsideTheWorksheetsRangeIsRefusedWithTheRange) {
  const std::string range = "It should be between 1E+35 and -1E+35";
  struct Case {
    const char* typed;
    std::string message;  // "" when the number is stored
  };
  const Case cases[] = {
      {"1e300", "This number is too large to be contained in a worksheet. \r\n" + range},
      {"-1E+39", "This number is too large to be contained in a worksheet. \r\n" + range},
      {"1e999", "This number is too large to be contained in a worksheet. \r\n" + range},
      {"2e35", "This number is too large to be contained in a worksheet. \r\n" + range},
      {"-2e35", "This number is too large to be contained in a worksheet. \r\n" + range},
      {"1e35", ""},
      {"-1e35", ""},
  };
  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  const grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.messages.clear();
    Focus(kColumnsGrid, 2, 1);  // X1, value 1
    const double before = Value(1, 1);
    TypeKeys(c.typed);
    ui::test::PressKey(Qt::Key_Return);
    if (c.message.empty()) {
      EXPECT_TRUE(host.messages.empty());
      EXPECT_FALSE(columns->IsEditing());
      EXPECT_EQ(Value(1, 1), std::stod(c.typed));
      continue;
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, c.message);
    if (c.typed == std::string("1e300")) SaveScreenshot("worksheet_number_too_large");
    EXPECT_TRUE(columns->IsEditing());
    EXPECT_EQ(columns->EditText(), c.typed);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(Value(1, 1), before);
    ui::test::PressKey(Qt::Key_Escape);
  }
}

// A number wider than its cell keeps every digit in the worksheet and shows rounded to the cell,
// its leading digits first.
TEST_F(TypingIntoTheGrid, ALongNumberShowsRoundedInItsCell) {
  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  Focus(kColumnsGrid, 3, 1);
  TypeKeys("24.5555555555556");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(Value(1, 2), 24.5555555555556);
  columns->Model().SetColWidth(1, 600);  // the user narrows the column
  ui::test::ProcessEvents();
  const QRect cell = columns->View().CellRect(3, 1).marginsRemoved(ui::grid::kCellPadding);
  const QFont font = ui::grid::GridFont(columns->Model(), columns->View().Look());
  ASSERT_GT(QFontMetrics(font).horizontalAdvance(QString::fromStdString(Shown(1, 2))), cell.width())
      << "the column is wide enough for the whole number " << Shown(1, 2) << " in " << cell.width();
  const std::string shown = ui::grid::ShownCellText(Shown(1, 2), font, cell.width());
  EXPECT_EQ(shown.rfind("24.5", 0), 0u) << shown;
  SaveScreenshot("worksheet_long_number");
}

TEST_F(TypingIntoTheGrid, ALockedColumnKeepsItsValuesButTakesAName) {
  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  Focus(kColumnsGrid, 3, 3);  // X3 is locked
  TypeKeys("7");
  EXPECT_FALSE(columns->IsEditing());
  EXPECT_EQ(Value(3, 2), 0);
  Focus(kColumnsGrid, 1, 3);
  TypeKeys("Keep");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(window.Model().GetColumnName(3), "Keep");
  EXPECT_EQ(window.Model().PendingCommandText(), "NAM X3 'Keep'\r");
  // A locked label column likewise.
  window.ResetOrigin(1, 0, 0, true);
  Focus(kLabelsGrid, 1, 2);
  EXPECT_FALSE(window.GridControl(kLabelsGrid)->EditCell());
}

TEST_F(TypingIntoTheGrid, StringsAndConstantsAreTypedInTheirGrids) {
  window.ResetOrigin(0, 0, 0, true);
  Focus(kStringsGrid, 2, 1);
  TypeKeys("Rain: all");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(window.Model().Data().strings[1], "Rain: all");
  window.ResetOrigin(2, 0, 0, true);
  Focus(kConstantsGrid, 2, 1);
  TypeKeys("x");
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(host.messages.back().text, "Constants must be numeric");
  ui::test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(window.Model().Data().constants[1].has_value());

  // Submitting ends the edit still open, so what is being typed goes too.
  Focus(kConstantsGrid, 2, 1);
  TypeKeys("7");
  ASSERT_TRUE(window.GridControl(kConstantsGrid)->IsEditing());
  window.SubmitGridChanges();
  EXPECT_FALSE(window.GridControl(kConstantsGrid)->IsEditing());
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], "ENT S2\rRain: all\rENT K2\r 7\r [discard]");
}

TEST_F(WorksheetWindow, ResetOriginChoosesTheGridAndScrolls) {
  WorksheetSizes sizes;
  sizes.columns = 40;
  sizes.columnLength = 2000;
  Worksheet big = NewWorksheet(sizes);
  big.columns[0].values.assign(2000, 1.0);
  const std::string bigPath = Write(big, "big.wor");
  host.currentPath = bigPath;
  window.ReadCurrent(bigPath, bigPath, false);
  ui::test::ProcessEvents();
  grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  EXPECT_EQ(g.TopRow(), 2);

  window.ResetOrigin(-1, 500, 30, true);  // item 500 of X30
  EXPECT_EQ(g.TopRow(), 501);
  EXPECT_EQ(g.LeftCol(), 30);
  window.ResetOrigin(-1, 502, 31, false);  // on screen already: stays
  EXPECT_EQ(g.TopRow(), 501);
  EXPECT_EQ(g.LeftCol(), 30);
  window.ResetOrigin(-1, 1500, 1, false);
  EXPECT_EQ(g.TopRow(), 1501);
  EXPECT_EQ(window.Model().CurrentGridIndex(), kColumnsGrid);
  window.ResetOrigin(2, 0, 0, true);
  EXPECT_EQ(window.Model().CurrentGridIndex(), kConstantsGrid);
  EXPECT_EQ(window.Find<ui::TabContainer>("TabStrip1")->CurrTab(), 1);
}

TEST_F(WorksheetWindow, ColumnAlignmentActsWhileTheColumnsShow) {
  window.SetColumnAlignment(1, 2, 2400);
  grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  EXPECT_EQ(g.ColAlignment(1), grid::Alignment::RightCenter);
  EXPECT_EQ(window.Model().GetColumnWidth(1), 2400);
  window.ResetOrigin(0, 0, 0, true);
  window.SetColumnAlignment(1, 0, 0);  // the strings show: nothing
  EXPECT_EQ(g.ColAlignment(1), grid::Alignment::RightCenter);
}

TEST_F(WorksheetWindow, WindowsAreNumberedAndKeepTheirWorksheet) {
  window.DisplayWindow(1);
  EXPECT_EQ(window.GetWindowState(), ui::WindowState::Minimized);
  window.DisplayWindow(0);
  window.Unload();
  ui::test::ProcessEvents();
  EXPECT_EQ(counters.open, 0);
  EXPECT_EQ(window.Model().GetColumnName(1), "Height");  // the worksheet stays with the model
  window.Show();
  EXPECT_EQ(window.Caption(), "sample.wor - Current Worksheet");
  EXPECT_EQ(counters.next, 3);
  EXPECT_EQ(&window.GridControl(kColumnsGrid)->Model(), &window.Model().Grid(kColumnsGrid));
}

TEST_F(WorksheetWindow, TheTitleBoxRefusesWhatWouldBreakItsCommandAndFileSaveWritesTheTitle) {
  auto* title = window.Find<ui::TextBox>("txtTitleBox");
  ui::test::TypeLikeUser(*title, "\"");
  EXPECT_EQ(title->Text(), "Sample survey");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "The title cannot contain a double quote (\")");
  EXPECT_FALSE(window.Model().Changed());
  title->SetText("Survey 2");
  EXPECT_TRUE(window.Model().Changed());

  // File > Save through the window's commands: the server's own file (the Tag is the server's
  // worksheet) is saved by submitting the edits; the title goes first.
  ASSERT_TRUE(window.Commands().SaveForm);
  window.Commands().SaveForm();
  EXPECT_THAT(host.commands, ::testing::ElementsAre("TITle \"Survey 2\" [discard]"));
  EXPECT_FALSE(window.Model().Changed());
  // Save As asks for a name and has the server open the file it wrote.
  host.chosenFile = Path("copy.wor");
  window.Commands().SaveFormAs();
  EXPECT_EQ(LoadWorksheetFile(Path("copy.wor")).worksheet.title, "Survey 2");
  EXPECT_EQ(host.commands.back(), "OPEn @short:" + Path("copy.wor") + ":DED ON [discard]");

  // How the window looks, for a person to check: the title box, the tabs and the grid.
  if (const char* shots = std::getenv("TOLVAR_SCREENSHOTS"); shots && *shots) {
    frame.Window()->resize(900, 520);
    window.Move(0, 0, 12000, 6000);
    ui::test::ProcessEvents();
    ASSERT_TRUE(frame.Window()->grab().save(QString::fromStdString(std::string(shots) + "/worksheet_window.png")));
  }
}

TEST_F(WorksheetWindow, TheStandAloneModeEditsAFileOfItsOwn) {
  frmWorksheet alone{frame, host, counters};
  host.commands.clear();
  ASSERT_TRUE(alone.EditExisting(path));
  EXPECT_EQ(alone.Caption(), "sample.wor - Worksheet2");
  EXPECT_TRUE(alone.IsShown());
  EXPECT_EQ(alone.Find<ui::TextBox>("txtTitleBox")->Text(), "Sample survey");
  alone.Find<ui::TextBox>("txtTitleBox")->SetText("Alone");
  alone.Deactivate();
  ASSERT_TRUE(alone.SaveForm());
  EXPECT_EQ(LoadWorksheetFile(path).worksheet.title, "Alone");
  EXPECT_THAT(host.commands, ::testing::IsEmpty());  // a stand-alone window never talks to the server

  // A new worksheet of the sizes the sizes dialogue gives.
  host.sizesDialogue = [](SizeExchange& area) {
    area.cancelled = false;
    area.sizes.number[3] = 4;
    area.sizes.length[3] = 12;
  };
  ASSERT_TRUE(alone.EditNew());
  EXPECT_EQ(alone.Caption(), "Worksheet2");
  EXPECT_EQ(alone.GridControl(kColumnsGrid)->Model().Cols(), 5);
  EXPECT_EQ(alone.Find<ui::TextBox>("txtTitleBox")->Text(), "");
  host.chosenFile = Path("fresh.wor");
  ASSERT_TRUE(alone.SaveForm());
  EXPECT_EQ(LoadWorksheetFile(Path("fresh.wor")).worksheet.columns.size(), 4u);
  alone.Unload();
  EXPECT_THAT(host.commands, ::testing::IsEmpty());

  // Cancelling the open box of a window that shows nothing unloads it.
  frmWorksheet empty{frame, host, counters};
  host.chosenFile.clear();
  EXPECT_FALSE(empty.EditExisting());
  EXPECT_FALSE(empty.IsLoaded());
}

// The Edit menu's members through the commands the window offers the main window: on the
// selected block, on the open cell editor's text, and on the title box.
TEST_F(WorksheetWindow, EditMembersWorkOnTheBlockTheCellEditorAndTheTitle) {
  ui::MemoryClipboard clipboard;
  window.SetClipboard(clipboard);
  const ui::ChildCommands& commands = window.Commands();
  grid::GridModel& g = window.Model().Grid(kColumnsGrid);
  ui::FlexGrid* columns = window.GridControl(kColumnsGrid);
  ASSERT_NE(columns, nullptr);
  columns->SetFocus();  // the title box has it first
  ui::test::ProcessEvents();

  g.Select(2, 1, 3, 1);  // X1 values 1 and 2
  ui::Offer(commands.Copy);
  EXPECT_EQ(clipboard.Text(), "5\r3\r");
  ui::Offer(commands.SelectAll);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.RowSel(), g.Rows() - 1);
  EXPECT_EQ(g.ColSel(), g.Cols() - 1);

  // The cell editor: paste into its selection, Clear deletes the character after the caret,
  // Undo abandons the edit and the cell keeps its value.
  g.Select(2, 1, 2, 1);
  ASSERT_TRUE(columns->EditCell());
  columns->SetEditText("12");
  columns->SetEditSelStart(0);
  columns->SetEditSelLength(0);
  ui::Offer(commands.Clear);
  EXPECT_EQ(columns->EditText(), "2");
  clipboard.SetText("4\n");  // one cell copied from a spreadsheet program
  ui::Offer(commands.Paste);
  EXPECT_EQ(columns->EditText(), "42");
  ui::Offer(commands.Undo);
  EXPECT_FALSE(columns->IsEditing());
  EXPECT_EQ(g.TextMatrix(2, 1), "5");

  // A locked column refuses a cut of its cells.
  g.Select(2, 3, 2, 3);
  ui::Offer(commands.Cut);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "Some of the marked columns are locked, and so cannot be deleted");
  EXPECT_EQ(g.TextMatrix(2, 3), "1");

  // The title box, while it has the focus.
  auto* title = window.Find<ui::TextBox>("txtTitleBox");
  ASSERT_NE(title, nullptr);
  title->SetFocus();
  ui::test::ProcessEvents();
  if (!title->HasFocus()) GTEST_SKIP() << "the offscreen platform gave no focus";
  ui::Offer(commands.SelectAll);
  ui::Offer(commands.Copy);
  EXPECT_EQ(clipboard.Text(), "Sample survey");
}

}  // namespace
}  // namespace tolvar::worksheet::test
