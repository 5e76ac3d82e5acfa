// The grid control: its item model over the headless grid, scrolling and the fixed and frozen
// parts, the cursor keys and the editing events, drawing only what shows, and printing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/grid/grid_item_model.h"
#include "platform/ui/grid/grid_painter.h"
#include "platform/grid/grid_outline.h"
#include "platform/ui/grid/grid_printing.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::test {
namespace {

using testkit::ScratchFolder;

using tolvar::grid::CellProperty;
using tolvar::grid::GridModel;

class GridForm : public Form {
 public:
  GridForm() : Form("frmGrid") {}
  FlexGrid* flgGrid = nullptr;
  std::vector<std::string> events;
  GridModel* shared = nullptr;

 protected:
  void CreateControls() override {
    Move(0, 0, 6000, 4000);
    flgGrid = &Add<FlexGrid>("flgGrid");
    flgGrid->Move(0, 0, 6000, 4000);
    if (shared) flgGrid->SetModel(shared);
    flgGrid->OnEnterCell = [this] {
      events.push_back("EnterCell " + std::to_string(flgGrid->Model().Row()) + "," +
                       std::to_string(flgGrid->Model().Col()));
    };
  }
};

// A grid of `rows` x `cols` with one fixed row and column and texts "r,c".
std::unique_ptr<GridModel> NumberedGrid(std::int32_t rows, std::int32_t cols) {
  auto grid = std::make_unique<GridModel>(rows, cols, 1, 1);
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < cols; ++c) grid->SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
  return grid;
}

void PressIn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, key, modifiers);
}

TEST(GridItemModel, ServesTheGridsCellsAndFollowsItsChanges) {
  GridModel grid(4, 3, 1, 1);
  grid::GridItemModel items(grid);
  grid.SetTextMatrix(1, 1, "2.5");
  grid.SetTextMatrix(1, 2, "text");
  grid.SetColFormat(1, "0.00");
  grid.SetCell(CellProperty::BackColor, 2, 2, static_cast<double>(0x0000FF));  // COLORREF red
  grid.SetCell(CellProperty::ForeColor, 2, 2, static_cast<double>(0xFF0000));  // COLORREF blue
  EXPECT_EQ(items.rowCount(), 4);
  EXPECT_EQ(items.columnCount(), 3);
  EXPECT_EQ(items.data(items.index(1, 1)).toString(), "2.50");
  EXPECT_EQ(items.data(items.index(1, 1), Qt::EditRole).toString(), "2.5");
  EXPECT_EQ(items.data(items.index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);  // "general": numbers right, texts left
  EXPECT_EQ(items.data(items.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(items.data(items.index(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(items.data(items.index(2, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_FALSE(items.flags(items.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(items.flags(items.index(1, 1)) & Qt::ItemIsEditable);

  int changed = 0, resets = 0;
  QObject::connect(&items, &QAbstractItemModel::dataChanged, [&] { ++changed; });
  QObject::connect(&items, &QAbstractItemModel::modelReset, [&] { ++resets; });
  grid.SetTextMatrix(3, 2, "x");
  grid.SetRows(10);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(items.rowCount(), 10);
  EXPECT_TRUE(items.setData(items.index(5, 1), QString("typed")));
  EXPECT_EQ(grid.TextMatrix(5, 1), "typed");
}

// A window that owns the grid its control shows, as the table window does: the grid member
// goes before the control's view, which the window's base class deletes with its widgets.
class OwningForm final : public GridForm {
 public:
  OwningForm() { shared = &grid; }
  GridModel grid{6, 4, 1, 1};
};

TEST(GridLifetime, AViewOutlivesTheGridItShows) {
  {
    // The editor open as the grid goes; before, the view read the freed grid as it closed.
    OwningForm form;
    ShowAndActivate(form);
    form.flgGrid->SetFocus();
    form.grid.Select(2, 2, 2, 2);
    ASSERT_TRUE(form.flgGrid->EditCell());
    ProcessEvents();
  }
  ProcessEvents();

  auto grid = NumberedGrid(6, 4);
  grid::FlexGridView view;
  view.resize(400, 300);
  view.SetGrid(*grid);
  view.show();
  ProcessEvents();
  grid.reset();
  // The view shows its own grid from then on, and draws and edits it as any other.
  EXPECT_EQ(view.Grid().Rows(), 2);
  EXPECT_EQ(view.ItemModel().rowCount(), 2);
  view.Grid().SetTextMatrix(1, 1, "own");
  view.repaint();
  EXPECT_EQ(view.ItemModel().data(view.ItemModel().index(1, 1)).toString(), "own");

  auto other = NumberedGrid(3, 3);
  grid::GridItemModel items(*other);
  int resets = 0;
  QObject::connect(&items, &QAbstractItemModel::modelReset, [&] { ++resets; });
  other.reset();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(items.rowCount(), 0);
  EXPECT_EQ(items.columnCount(), 0);
}

class GridView : public ::testing::Test {
 protected:
  void Show(std::int32_t rows, std::int32_t cols) {
    grid = NumberedGrid(rows, cols);
    form.shared = grid.get();
    ShowAndActivate(form);
    form.flgGrid->SetFocus();
    ProcessEvents();
  }
  grid::FlexGridView& View() { return form.flgGrid->View(); }
  void TearDown() override {
    form.Unload();
    ProcessEvents();
  }

  std::unique_ptr<GridModel> grid;
  GridForm form;
};

TEST_F(GridView, ScrollingFollowsTheModelAndKeepsFixedAndFrozenRowsInPlace) {
  Show(1000, 30);
  grid->SetFrozenRows(1);
  ProcessEvents();
  const QRect heading = View().CellRect(0, 3);
  const QRect frozen = View().CellRect(1, 3);
  ASSERT_FALSE(heading.isEmpty());
  grid->SetTopRow(500);
  EXPECT_EQ(View().verticalScrollBar()->value(), 500 - 2);
  EXPECT_EQ(View().CellRect(0, 3), heading);
  EXPECT_EQ(View().CellRect(1, 3), frozen);
  EXPECT_EQ(View().CellRect(500, 3).top(), frozen.bottom() + 1);
  EXPECT_TRUE(View().CellRect(100, 3).isEmpty());

  View().verticalScrollBar()->setValue(10);  // the user drags the bar
  EXPECT_EQ(grid->TopRow(), 12);
  View().horizontalScrollBar()->setValue(5);
  EXPECT_EQ(grid->LeftCol(), 6);

  // ShowCell scrolls only when the cell is not wholly visible already.
  const std::int32_t bottom = View().BottomRow();
  form.flgGrid->ShowCell(13, 7);
  EXPECT_EQ(grid->TopRow(), 12);
  form.flgGrid->ShowCell(900, 29);
  EXPECT_TRUE(View().RowIsVisible(900));
  EXPECT_TRUE(View().ColIsVisible(29));
  EXPECT_LT(View().CellRect(900, 29).bottom(), View().viewport()->height());  // wholly
  EXPECT_LE(View().BottomRow(), 901);
  EXPECT_GT(bottom, 12);
  grid->SetRowHidden(901, true);
  grid->SetColHidden(2, true);
  EXPECT_FALSE(View().RowIsVisible(901));
  EXPECT_FALSE(View().ColIsVisible(2));
}

TEST_F(GridView, KeysMoveTheCursorUnlessKeyDownTakesThem) {
  Show(50, 8);
  grid->Select(1, 1, 1, 1);
  form.events.clear();
  PressIn(&View(), Qt::Key_Down);
  PressIn(&View(), Qt::Key_Right);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(form.events, (std::vector<std::string>{"EnterCell 2,1", "EnterCell 2,2"}));
  PressIn(&View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->Selection(), (tolvar::grid::CellRange{2, 2, 3, 2}));
  EXPECT_EQ(grid->Row(), 2);
  PressIn(&View(), Qt::Key_Up);
  PressIn(&View(), Qt::Key_Up);
  PressIn(&View(), Qt::Key_Up);  // stops at the first row below the fixed one
  EXPECT_EQ(grid->Row(), 1);

  std::vector<int> keys;
  form.flgGrid->OnKeyDown = [&](KeyArgs& args) {
    keys.push_back(args.KeyCode);
    if (args.KeyCode == kKeyDown) args.KeyCode = 0;
  };
  PressIn(&View(), Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(keys, (std::vector<int>{kKeyDown}));

  // A move by code raises EnterCell too.
  form.events.clear();
  grid->Select(7, 3, 7, 3);
  EXPECT_EQ(form.events, (std::vector<std::string>{"EnterCell 7,3"}));
}

TEST_F(GridView, EditingRaisesItsEventsAndCancelKeepsTheEditorOpen) {
  Show(20, 5);
  grid->Select(3, 2, 3, 2);
  std::vector<std::string> log;
  bool refuseEdit = true;
  bool refuseText = true;
  form.flgGrid->OnBeforeEdit = [&](std::int32_t row, std::int32_t col, bool& cancel) {
    log.push_back("BeforeEdit " + std::to_string(row) + "," + std::to_string(col));
    cancel = refuseEdit;
  };
  form.flgGrid->OnKeyDownEdit = [&](std::int32_t, std::int32_t, KeyArgs& args) {
    log.push_back("KeyDownEdit " + std::to_string(args.KeyCode));
    if (args.KeyCode == kKeyF1) args.KeyCode = 0;
  };
  form.flgGrid->OnValidateEdit = [&](std::int32_t row, std::int32_t col, bool& cancel) {
    log.push_back("ValidateEdit " + std::to_string(row) + "," + std::to_string(col) + " " + form.flgGrid->EditText());
    cancel = refuseText;
  };

  EXPECT_FALSE(form.flgGrid->EditCell());
  EXPECT_FALSE(form.flgGrid->IsEditing());
  refuseEdit = false;
  PressIn(&View(), Qt::Key_F2);
  ASSERT_TRUE(form.flgGrid->IsEditing());
  EXPECT_EQ(form.flgGrid->EditText(), "3,2");
  EXPECT_EQ(form.flgGrid->EditSelLength(), 3);
  QWidget* editor = View().Editor();
  QTest::keyClicks(editor, "abc");
  PressIn(editor, Qt::Key_F1);  // taken by KeyDownEdit
  PressIn(editor, Qt::Key_Return);
  EXPECT_TRUE(form.flgGrid->IsEditing());  // refused: the editor stays with the text
  EXPECT_EQ(grid->TextMatrix(3, 2), "3,2");
  EXPECT_EQ(form.flgGrid->EditText(), "abc");

  refuseText = false;
  PressIn(View().Editor(), Qt::Key_Return);
  EXPECT_FALSE(form.flgGrid->IsEditing());
  EXPECT_EQ(grid->TextMatrix(3, 2), "abc");
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit 3,2", "BeforeEdit 3,2", "KeyDownEdit 65", "KeyDownEdit 66",
                                           "KeyDownEdit 67", "KeyDownEdit 112", "KeyDownEdit 13", "ValidateEdit 3,2 abc",
                                           "KeyDownEdit 13", "ValidateEdit 3,2 abc"}));

  // Typing starts an edit with the key; Escape drops it without asking.
  log.clear();
  QTest::keyClicks(&View(), "7");
  ASSERT_TRUE(form.flgGrid->IsEditing());
  EXPECT_EQ(form.flgGrid->EditText(), "7");
  PressIn(View().Editor(), Qt::Key_Escape);
  EXPECT_FALSE(form.flgGrid->IsEditing());
  EXPECT_EQ(grid->TextMatrix(3, 2), "abc");
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit 3,2", "KeyDownEdit 27"}));
}

TEST_F(GridView, AColumnListEditsInAComboBox) {
  Show(10, 4);
  grid->SetColComboList(2, "|Low|High");
  grid->Select(2, 2, 2, 2);
  ASSERT_TRUE(form.flgGrid->EditCell());
  auto* combo = qobject_cast<QComboBox*>(View().Editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->isEditable());
  EXPECT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  EXPECT_EQ(form.flgGrid->EditText(), "High");
  // A move by code ends the edit and keeps the text.
  grid->Select(4, 1, 4, 1);
  EXPECT_FALSE(form.flgGrid->IsEditing());
  EXPECT_EQ(grid->TextMatrix(2, 2), "High");
}

TEST_F(GridView, AColumnListOfValuesOffersNamesAndKeepsTheValueChosen) {
  Show(10, 4);
  grid->SetColComboList(2, "#1;Circle|#11;Solid Circle|#0;None");
  grid->SetTextMatrix(2, 2, "11");
  grid->Select(2, 2, 2, 2);
  ASSERT_TRUE(form.flgGrid->EditCell());
  auto* combo = qobject_cast<QComboBox*>(View().Editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->currentText(), "Solid Circle");
  combo->setCurrentIndex(2);
  EXPECT_EQ(form.flgGrid->EditText(), "0");
  grid->Select(4, 1, 4, 1);
  EXPECT_EQ(grid->TextMatrix(2, 2), "0");
  EXPECT_EQ(grid->DisplayedText(2, 2), "None");

  // In a list the user may type in, a name chosen gives its value and other text stays as typed.
  grid->SetColComboList(3, "|#1;Small|#9;Large");
  grid->Select(2, 3, 2, 3);
  ASSERT_TRUE(form.flgGrid->EditCell());
  combo = qobject_cast<QComboBox*>(View().Editor());
  ASSERT_NE(combo, nullptr);
  combo->setEditText("Large");
  EXPECT_EQ(form.flgGrid->EditText(), "9");
  combo->setEditText("4.5");
  EXPECT_EQ(form.flgGrid->EditText(), "4.5");
  grid->Select(4, 1, 4, 1);
  EXPECT_EQ(grid->TextMatrix(2, 3), "4.5");
}

// Counts what the view asks of a provided column.
class CountingTexts final : public tolvar::grid::ColumnTextProvider {
 public:
  std::string Text(std::int32_t row) const override {
    ++calls;
    return std::to_string(row);
  }
  mutable std::atomic<int> calls{0};
};

TEST_F(GridView, AFullWorksheetGridAsksOnlyForTheCellsOnScreen) {
  grid = std::make_unique<GridModel>(50'177, 128, 1, 1);
  grid->SetFrozenRows(1);
  auto texts = std::make_shared<CountingTexts>();
  for (std::int32_t c = 1; c < 128; ++c) grid->SetColumnProvider(c, texts, 2);
  form.shared = grid.get();
  ShowAndActivate(form);
  View().viewport()->repaint();
  grid->SetTopRow(40'000);
  View().viewport()->repaint();
  EXPECT_GT(texts->calls.load(), 0);
  EXPECT_LT(texts->calls.load(), 5000);
  EXPECT_EQ(View().verticalScrollBar()->value(), 40'000 - 2);
}

TEST_F(GridView, AnOutlineTreeOpensNodesAndTakesClicksAsCurrentCells) {
  Show(6, 3);
  // H (heading), F (factor) with levels a and b, M (a node holding nothing).
  const std::int32_t levels[] = {0, 0, 1, 2, 2, 1};
  for (std::int32_t r = 1; r < 6; ++r) {
    grid->SetRowOutlineLevel(r, levels[r]);
    grid->SetIsSubtotal(r, levels[r] < 2);
  }
  tolvar::grid::CollapseOutlineTo(*grid, 1);
  grid->SetAllowSelection(false);
  form.flgGrid->SetOutlineButtons(true);
  int clicks = 0;
  form.flgGrid->OnClick = [&] { ++clicks; };
  ProcessEvents();
  ASSERT_TRUE(grid->RowHidden(3));
  QWidget* viewport = View().viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, grid::OutlineButtonRect(View().CellRect(2, 0), 1).center());
  EXPECT_FALSE(grid->RowHidden(3));
  EXPECT_FALSE(grid->RowHidden(4));
  EXPECT_EQ(clicks, 0);  // the button only opens the node
  // A cell, though the grid allows no selection, and a cell of the fixed tree column.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, View().CellRect(3, 2).center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid->Selection(), (tolvar::grid::CellRange{3, 2, 3, 2}));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, View().CellRect(4, 0).bottomRight() - QPoint(2, 2));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(grid->Selection(), (tolvar::grid::CellRange{4, 0, 4, 0}));
  // The header row does nothing.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, View().CellRect(0, 1).center());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(grid->Row(), 4);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, grid::OutlineButtonRect(View().CellRect(2, 0), 1).center());
  EXPECT_TRUE(grid->RowHidden(3));
}

// A number wider than its cell is drawn rounded to the cell, or as "###", inside the cell: none
// of it runs out to the left, where its leading digits would be lost under the next cell.
TEST(GridPainting, ANumberTooWideForItsCellStaysInsideItRounded) {
  GridModel model(1, 1, 0, 0);
  grid::GridLook look;
  look.font = QFont(QStringLiteral("DejaVu Sans"));
  look.palette.setColor(QPalette::Base, Qt::white);
  look.palette.setColor(QPalette::Text, Qt::black);
  const QFont font = grid::GridFont(model, look);
  const QRect cell(60, 0, QFontMetrics(font).horizontalAdvance(QStringLiteral("-3.42E+38")) + 6, 20);
  for (const char* number : {"24.5555555555556", "-3.41710001234E+38", "123456789012345"}) {
    model.SetTextMatrix(0, 0, number);
    QImage picture(cell.right() + 1, cell.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      grid::PaintCell(painter, cell, model, {0, 0, 0, 0}, look, font, grid::CellState::Plain);
    }
    bool inkOutside = false;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < cell.left(); ++x) inkOutside = inkOutside || picture.pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_FALSE(inkOutside) << number << " runs out of its cell";
    const std::string shown = grid::ShownCellText(number, font, cell.width() - 6);
    const std::optional<double> value = tolvar::grid::ParseNumber(shown);
    if (shown != "###") {
      ASSERT_TRUE(value.has_value()) << number << " shown as " << shown;
      EXPECT_NEAR(*value / *tolvar::grid::ParseNumber(number), 1, 0.01) << number << " shown as " << shown;
    }
    if (const char* folder = std::getenv("TOLVAR_SCREENSHOTS"); folder && number[0] == '2')
      picture.save(QString::fromStdString(std::string(folder) + "/grid_cell_rounded.png"));
  }
  EXPECT_EQ(grid::ShownCellText("Rainfall (mm)", font, 5), "Rainfall (mm)") << "texts are never changed";
}

TEST(GridPrinting, PagesRepeatTheFixedPartsAndCoverEveryCell) {
  GridModel grid(101, 13, 1, 1);  // 100 rows and 12 columns below and beside the headings
  for (std::int32_t c = 0; c < 13; ++c) grid.SetColWidth(c, 1440);
  for (std::int32_t r = 0; r < 101; ++r) grid.SetRowHeight(r, 288);
  // A page of 7 x 10 inches: 6 columns and 49 rows besides the fixed ones.
  const auto pages = grid::PaginateGrid(grid, 7 * 1440, 10 * 1440);
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0], (grid::GridPage{1, 49, 1, 6}));
  EXPECT_EQ(pages[1], (grid::GridPage{50, 98, 1, 6}));
  EXPECT_EQ(pages[2], (grid::GridPage{99, 100, 1, 6}));
  EXPECT_EQ(pages[3], (grid::GridPage{1, 49, 7, 12}));
  grid.SetColHidden(12, true);
  grid.SetColHidden(11, true);
  grid.SetColHidden(10, true);
  grid.SetColHidden(9, true);
  grid.SetColHidden(8, true);
  grid.SetColHidden(7, true);
  EXPECT_EQ(grid::PaginateGrid(grid, 7 * 1440, 10 * 1440).size(), 3u);  // hidden columns take no room

  ScratchFolder folder;
  const QString file = QString::fromStdString((folder.Path() / "grid.pdf").string());
  QPdfWriter pdf(file);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  grid::GridLook look;
  const int area = pdf.pageLayout().paintRectPixels(pdf.logicalDpiY()).height() * 1440 / pdf.logicalDpiY();
  const int printed = grid::PrintGrid(grid, pdf, look);
  EXPECT_EQ(printed, static_cast<int>(grid::PaginateGrid(grid, 100 * 1440, area).size()));
  EXPECT_GE(printed, 2);
}

}  // namespace
}  // namespace tolvar::ui::test
