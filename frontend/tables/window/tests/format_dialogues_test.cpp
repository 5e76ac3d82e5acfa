// Format > Grid... and Format > Data... of the table window, with an engine and without one; each
// opening from the menu shows the table as it is then; and the layout of the four format forms
// (grid, data, and the cell format dialogues with and without an engine).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTimer>

#include <string>

#include "frontend/tables/window/format/cell_format_dialogues.h"
#include "frontend/tables/window/format/format_dialogues.h"
#include "frontend/tables/window/tests/table_window_fixture.h"
#include "platform/ui/forms/testing/form_driver.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::tables::window {
namespace {

using test::TableWindowTest;
using ::testing::IsEmpty;
using ui::test::FormDriver;

// A format dialogue of the window, opened for it.
template <class Form>
FormDriver OpenFor(Form& form, frmTable& window) {
  form.Caller = &window;
  FormDriver d(form);
  d.Open();
  return d;
}

TEST(FormatValues, FontSizesAndDataFormatsAreReadFromTheValues) {
  EXPECT_EQ(TypedFontSize("12"), 12);
  EXPECT_EQ(TypedFontSize("9.6"), 10);
  for (const char* text : {"", "twelve", "0", "73", "-4"}) EXPECT_FALSE(TypedFontSize(text)) << text;

  EXPECT_EQ(ChosenDataFormat({{"cboFormat", "0.00"}, {"cboMonth", "March"}}), "0.00");
  EXPECT_EQ(ChosenDataFormat({{"cboFormat", "Day of year"}, {"cboMonth", "March"}}), "Day of year3");
  EXPECT_EQ(ChosenDataFormat({{"cboFormat", "Day of year"}, {"cboMonth", "December"}}), "Day of year12");
  EXPECT_EQ(ChosenDataFormat({{"cboFormat", "Day of year"}, {"cboMonth", ""}}), "Day of year0") << "no month chosen";
}

TEST_F(TableWindowTest, GridFormatWithAnEngineFixesTheSizesUntilResetToAutomatic) {
  frmTable& w = ShowMeans();
  dlg_TableFormatGrid& form = list->FormatGridDialogue();
  FormDriver d = OpenFor(form, w);
  const grid::GridModel& g = w.fg();
  EXPECT_EQ(form.ColumnWidth(), g.ColWidth(0));
  d.SetValue("SldWidth", 1500);
  d.SetValue("SldHeight", 400);
  d.SetText("txtFontSize", "12");
  d.SetText("txtFontSize", "twelve");  // no size: the last good one stays
  SaveShot(form.Window(), "dlg_TableFormatGrid");
  d.PressApply();
  EXPECT_FALSE(w.Backend->AutomaticTableSizing);
  EXPECT_EQ(w.Backend->TableFontSize, 12);
  EXPECT_EQ(g.ColWidth(g.FixedCols()), 1500);
  EXPECT_EQ(g.RowHeight(g.FixedRows()), 400);
  EXPECT_NE(g.RowHeight(0), 400) << "with an engine the heading rows keep their fitted heights";
  d.Click("cmdResetFormats");
  EXPECT_TRUE(w.Backend->AutomaticTableSizing);
  EXPECT_NE(g.ColWidth(g.FixedCols()), 1500);
  EXPECT_EQ(form.ColumnWidth(), g.ColWidth(g.FrozenCols())) << "the controls show the new sizes";
  std::vector<std::int32_t> fitted;
  for (std::int32_t c = 0; c < g.Cols(); ++c) fitted.push_back(g.ColWidth(c));
  d.Click("cmdOK");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(w.Backend->AutomaticTableSizing) << "OK right after Reset to automatic keeps it automatic";
  for (std::int32_t c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.ColWidth(c), fitted[c]) << "column " << c << " keeps its fitted width";

  // A size chosen after the reset is fixed again.
  d.Open();
  d.Click("cmdResetFormats");
  d.SetValue("SldWidth", 1700);
  d.Click("cmdOK");
  EXPECT_FALSE(w.Backend->AutomaticTableSizing);
  EXPECT_EQ(g.ColWidth(g.FixedCols()), 1700);
}

TEST_F(TableWindowTest, GridFormatWithoutAnEngineSizesEveryRow) {
  frmTable& w = LoadedCopyOfMeans();
  FormDriver d = OpenFor(list->FormatGridDialogue(), w);
  d.SetValue("SldHeight", 500);
  d.SetValue("SldWidth", 1200);
  d.Click("cmdOK");
  const grid::GridModel& g = w.fg();
  for (std::int32_t r = 0; r < g.Rows(); ++r) EXPECT_EQ(g.RowHeight(r), 500) << r;
  EXPECT_EQ(g.ColWidth(g.Cols() - 1), 1200);
  EXPECT_FALSE(d.IsOpen());
}

TEST_F(TableWindowTest, DataFormatRelaysTheTableAndIsOfferedAgain) {
  frmTable& w = ShowMeans();
  dlg_TableFormatData& form = list->FormatDataDialogue();
  FormDriver d = OpenFor(form, w);
  EXPECT_FALSE(d.Usable("cboMonth"));
  d.SetText("cboFormat", "Day of year");
  EXPECT_TRUE(d.Usable("cboMonth"));
  EXPECT_TRUE(d.Usable("lblMonth"));
  d.Choose("cboMonth", "March");
  EXPECT_EQ(ChosenDataFormat(form.CurrentValues()), "Day of year3");
  SaveShot(form.Window(), "dlg_TableFormatData");
  d.SetText("cboFormat", "0.000");
  EXPECT_FALSE(d.Usable("cboMonth"));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(w.Backend->DecPlace, "0.000");
  const grid::GridModel& g = w.fg();
  const std::string shown = g.DisplayedText(g.FixedRows(), g.FixedCols());
  EXPECT_EQ(shown.size() - shown.find('.'), 4u) << shown;
  d.Open();
  EXPECT_EQ(d.Text("cboFormat"), "0.000") << "the same worksheet: the last format is offered";
  d.SetText("cboFormat", "0.0");
  d.PressReset();
  EXPECT_EQ(d.Text("cboFormat"), "0.000") << "Reset: the last format";
  d.PressCancel();

  // A table read from a file: the format goes into the grid's columns, and is kept for it.
  frmTable& loaded = LoadedCopyOfMeans();
  form.Caller = &loaded;
  d.Open();
  EXPECT_EQ(d.Text("cboFormat"), "") << "kept for another worksheet";
  d.SetText("cboFormat", "0.0");
  d.PressReset();
  EXPECT_EQ(d.Text("cboFormat"), "") << "Reset with nothing kept: no format";
  d.SetText("cboFormat", "0.0");
  d.PressOk();
  EXPECT_EQ(loaded.fg().ColFormat(loaded.fg().Cols() - 1), "0.0");
  d.Open();
  EXPECT_EQ(d.Text("cboFormat"), "0.0");
  d.PressCancel();
}

// The dialogues are one object each for the whole run: each opening from the menu starts from
// the table as it is then, not from the last opening's controls.
TEST_F(TableWindowTest, EachOpeningFromTheMenuShowsTheTableAsItIsThen) {
  frmTable& w = ShowMeans();
  dlg_TableFormatGrid& grid = list->FormatGridDialogue();
  dlg_TableFormatData& data = list->FormatDataDialogue();
  std::int32_t shownWidth = 0;
  std::string shownFormat;
  QObject userSteps;  // ends the steps below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    shownWidth = grid.ColumnWidth();
    FormDriver(grid).SetValue("SldWidth", 3000);
    FormDriver(grid).PressCancel();
  });
  w.Menu("mnuFormatGridSize")->Trigger();
  EXPECT_EQ(shownWidth, w.fg().ColWidth(w.fg().FrozenCols()));
  EXPECT_FALSE(grid.IsLoaded()) << "Cancel closes it";
  w.fg().SetColWidth(w.fg().FrozenCols(), 2345);
  QTimer::singleShot(0, &userSteps, [&] {
    shownWidth = grid.ColumnWidth();
    FormDriver(grid).PressCancel();
  });
  w.Menu("mnuFormatGridSize")->Trigger();
  EXPECT_EQ(shownWidth, 2345) << "the table's width now, not the last opening's";

  QTimer::singleShot(0, &userSteps, [&] {
    FormDriver(data).SetText("cboFormat", "0.00");
    FormDriver(data).PressCancel();
  });
  w.Menu("mnuFormatData")->Trigger();
  QTimer::singleShot(0, &userSteps, [&] {
    shownFormat = FormDriver(data).Text("cboFormat");
    FormDriver(data).PressCancel();
  });
  w.Menu("mnuFormatData")->Trigger();
  EXPECT_EQ(shownFormat, "") << "Cancel kept nothing";
  EXPECT_EQ(w.LastDialog, &data);
}

// Every format form as it opens and with every box ticked (the flood and condition frames
// shown): no control overlaps another, no caption is clipped.
TEST_F(TableWindowTest, TheFormatFormsLayOutCleanly) {
  frmTable& w = ShowMeans();
  frmTable& loaded = LoadedCopyOfMeans();
  const auto check = [](auto& form, frmTable& window) {
    OpenFor(form, window);
    EXPECT_THAT(ui::test::LayoutFindings(form), IsEmpty()) << form.Name() << " as it opens";
    ui::test::TickEveryBox(form);
    EXPECT_THAT(ui::test::LayoutFindings(form), IsEmpty()) << form.Name() << " with every box ticked";
    form.Unload();
  };
  check(list->FormatGridDialogue(), w);
  check(list->FormatDataDialogue(), w);
  FormDriver data = OpenFor(list->FormatDataDialogue(), w);
  data.SetText("cboFormat", "Day of year");
  EXPECT_THAT(ui::test::LayoutFindings(list->FormatDataDialogue()), IsEmpty()) << "with the starting month";
  data.PressCancel();
  check(list->FormatCellDialogue(), w);
  check(list->FormatCellNoBackendDialogue(), loaded);
}

// The table window lies cleanly in the main window, and each format dialogue its menu opens
// shows in the middle of the main window, inside the screen, with nothing cut or overlapping.
TEST_F(TableWindowTest, TheWindowAndItsFormatDialoguesOpenInPlace) {
  frmTable& w = ShowMeans();
  EXPECT_EQ(ui::test::PlacementFinding(w), "");
  EXPECT_THAT(ui::test::LayoutFindings(w), IsEmpty());
  const QPoint middle = frame.Window()->frameGeometry().center();
  for (const char* item : {"mnuFormatGridSize", "mnuFormatData", "mnuFormatCells"}) {
    QPoint shownAt;
    std::string placement = "not shown";
    std::vector<std::string> findings;
    QObject userSteps;  // ends the step below with this pass of the loop
    QTimer::singleShot(0, &userSteps, [&] {
      ui::Form& dialogue = *w.LastDialog;
      shownAt = dialogue.Window()->frameGeometry().center();
      placement = ui::test::PlacementFinding(dialogue);
      findings = ui::test::LayoutFindings(dialogue);
      SaveShot(dialogue.Window(), std::string("placed_") + std::string(dialogue.Name()));
      dialogue.Unload();
    });
    w.Menu(item)->Trigger();
    EXPECT_EQ(placement, "") << item;
    EXPECT_THAT(findings, IsEmpty()) << item;
    EXPECT_LE((shownAt - middle).manhattanLength(), 40) << item << " opens at " << shownAt.x() << "," << shownAt.y()
                                                         << ", not over the main window's middle " << middle.x()
                                                         << "," << middle.y();
  }
}

}  // namespace
}  // namespace tolvar::tables::window
