// The Summary Tables form driven by the names of its controls over a stand-in table window:
// opening makes no table, a refused OK makes none and keeps the dialogue open, OK makes one
// window whose table holds the chosen statistics.

#include <gtest/gtest.h>

#include <QTimer>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using tables::testing::StandInWindows;

class SummaryTablesForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sex and Site are factors, Yield and Rain variates, as in the stand-in's engine.
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
        {{"Sex", 12, 0, worksheet::kFactor}, {"Site", 12, 0, worksheet::kFactor}, {"Yield", 12}, {"Rain", 12}, {"Weight", 12}});
    bench.OpenWorksheet(ws, "crops.wor");
  }
  DialogueBench bench;
  StandInWindows windows;
};

TEST_F(SummaryTablesForm, OkMakesTheTableAndNothingBefore) {
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Summary Tables");
  EXPECT_TRUE(windows.windows.empty());  // opening makes no table
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  d.Tick("chkCounts");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // "Counts" alone
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 4);
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("ChkWeights");
  EXPECT_TRUE(d.Usable("cboWeights"));
  d.SetText("cboWeights", "X5(Weight)");
  d.SaveScreenshot("dlg_SummaryTables");

  // Too many column factors: refused, the dialogue stays open, no window made.
  d.SetText("txtNumColFac", "3");
  bench.prompts.Answer(ui::Reply::Ok, "Must have no more column factors than factors overall");
  d.PressOk();
  EXPECT_TRUE(windows.windows.empty());
  d.SetText("txtNumColFac", "1");
  d.PressOk();
  ASSERT_EQ(windows.windows.size(), 1u);
  StandInWindow& w = windows.windows.front();
  EXPECT_TRUE(w.shown);
  EXPECT_EQ(w.caption, w.Engine().Title);
  // Counts, then Means and Medians of Yield weighted by X5.
  EXPECT_EQ(w.Engine().NumStatistics, 3);
  EXPECT_EQ(w.table.At({{"Sex", "F"}, {"Site", "c"}, {"Summary", "Mean Yield"}}), "11.75");  // (11 + 3 x 12) / 4
}

TEST_F(SummaryTablesForm, AFailedValidationDropsTheWindow) {
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFactor", "X1");
  d.SetText("txtData", "X3");
  d.Tick("chkStats", 1);
  d.Tick("ChkWeights");
  d.SetText("cboWeights", "X9");
  bench.prompts.Answer(ui::Reply::Ok, "");
  d.PressOk();
  EXPECT_TRUE(windows.windows.empty());
  EXPECT_EQ(windows.dropped, 1);
}

// A table past the engine's cell limit is refused with the limit's message: the dialogue stays
// open and no window is left.
TEST_F(SummaryTablesForm, ATablePastTheCellLimitIsRefusedWithTheLimitsMessage) {
  // The table window reads two factors of 2500 levels: 6,250,000 level combinations.
  windows.columns = [](tolvar::tables::MemoryColumnSource& ws) {
    std::vector<double> codes, values;
    std::vector<std::string> labels;
    for (int l = 1; l <= 2500; ++l) {
      codes.push_back(l);
      values.push_back(l % 7);
      labels.push_back("L" + std::to_string(l));
    }
    ws.AddFactor(1, "Plot", codes, labels);
    ws.AddFactor(2, "Tree", codes, labels);
    ws.AddVariate(3, "Yield", values);
  };
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  d.Tick("chkStats", 1);
  bench.prompts.Answer(ui::Reply::Ok, "The table would have more than 4000000 cells. Please use fewer factors or levels.");
  d.PressOk();
  EXPECT_TRUE(windows.windows.empty());
  EXPECT_EQ(windows.dropped, 1);
  EXPECT_TRUE(dialogue.IsLoaded());
}

// "Column Factors" follows the number of statistics until the user types into it.
TEST_F(SummaryTablesForm, ColumnFactorsAreProposedUntilTheUserSetsThem) {
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  EXPECT_EQ(d.Text("txtNumColFac"), "1");
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("txtNumColFac"), "1") << "one statistic";
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("txtNumColFac"), "0") << "two statistics";
  d.Untick("chkStats", 4);
  EXPECT_EQ(d.Text("txtNumColFac"), "1");
  d.SetText("txtData", "X3 X4");
  EXPECT_EQ(d.Text("txtNumColFac"), "0") << "one statistic of two columns";
  d.Tick("chkDataAsFactor");
  EXPECT_EQ(d.Text("txtNumColFac"), "1") << "the data columns as a factor";
  d.Untick("chkDataAsFactor");
  EXPECT_EQ(d.Text("txtNumColFac"), "0");
  d.SetText("txtNumColFac", "2");
  d.Tick("chkStats", 7);
  EXPECT_EQ(d.Text("txtNumColFac"), "2") << "the user's own count stays";
  d.PressCancel();

  d.Open();  // a new opening proposes again
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("txtNumColFac"), "0");
  d.PressCancel();
}

// The spinners step the decimals from 0 to 5 and the column factors from 0 to the number of
// factors; the latter shows only once there is a factor, and stepping it stops the proposals.
TEST_F(SummaryTablesForm, TheSpinnersStepWithinTheirRanges) {
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  auto& decimals = dynamic_cast<ui::UpDown&>(d.Control("UpDown8", 0));
  auto& columns = dynamic_cast<ui::UpDown&>(d.Control("UpDown8", 1));
  EXPECT_TRUE(d.Usable("UpDown8", 0));
  for (int i = 0; i < 6; ++i) decimals.Step(+1);
  EXPECT_EQ(d.Text("txtDecimal"), "5");
  for (int i = 0; i < 7; ++i) decimals.Step(-1);
  EXPECT_EQ(d.Text("txtDecimal"), "0");

  EXPECT_FALSE(d.Usable("UpDown8", 1)) << "no factor yet";
  EXPECT_FALSE(d.Usable("txtNumColFac"));
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  ASSERT_TRUE(d.Usable("UpDown8", 1));
  EXPECT_TRUE(d.Usable("txtNumColFac"));
  columns.Step(+1);
  columns.Step(+1);
  EXPECT_EQ(d.Text("txtNumColFac"), "2") << "up to the two factors";
  d.SaveScreenshot("dlg_SummaryTables_spinners");
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("txtNumColFac"), "2") << "no proposal after the user stepped";
  d.SetText("txtFactor", "X1");
  EXPECT_EQ(d.Text("txtNumColFac"), "1") << "the spinner's top came down to one factor";
  d.SetText("txtFactor", "");
  EXPECT_FALSE(d.Usable("UpDown8", 1));
  d.PressCancel();
}

// "Dynamic" widens the form for the one-way table, kept up to date; "Hidden" narrows it again;
// "Static" shows the table once in its own window and leaves "Hidden" chosen. Nothing shown
// before OK, and the preview's window goes with the dialogue.
TEST_F(SummaryTablesForm, TheOneWayTableShowsDynamicallyOrOnce) {
  dlg_SummaryTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFactor", "X1 X2");
  d.SetText("txtData", "X3");
  d.Tick("chkStats", 1);
  const int narrow = dialogue.Width();
  EXPECT_FALSE(d.Usable("flgPreview"));
  d.SetValue("OptOneWay", 1, 1);
  EXPECT_TRUE(d.Usable("flgPreview"));
  EXPECT_GT(dialogue.Width(), narrow);
  const grid::GridModel& preview = static_cast<ui::FlexGrid&>(d.Control("flgPreview")).Model();
  const auto shows = [&](const std::string& text) {
    for (std::int32_t r = 0; r < preview.Rows(); ++r)
      for (std::int32_t c = 0; c < preview.Cols(); ++c)
        if (preview.TextMatrix(r, c) == text) return true;
    return false;
  };
  EXPECT_TRUE(shows("Mean Yield"));
  EXPECT_FALSE(shows("Median Yield"));
  d.Tick("chkStats", 4);
  EXPECT_TRUE(shows("Median Yield")) << "the preview follows the choices";
  d.SaveScreenshot("dlg_SummaryTables_dynamic");
  d.SetValue("OptOneWay", 1, 0);
  EXPECT_FALSE(d.Usable("flgPreview"));
  EXPECT_EQ(dialogue.Width(), narrow);

  std::int32_t shownRows = 0;
  QObject userSteps;  // ends the step below with the test
  QTimer::singleShot(0, &userSteps, [&] {
    ASSERT_NE(dialogue.OneWayWindow(), nullptr);
    shownRows = dialogue.OneWayWindow()->Find<ui::FlexGrid>("fg")->Model().Rows();
    DialogueDriver(*dialogue.OneWayWindow()).SaveScreenshot("dlg_OneWayTable");
    dialogue.OneWayWindow()->Unload();
  });
  d.SetValue("OptOneWay", 1, 2);
  EXPECT_GT(shownRows, 1);
  EXPECT_EQ(d.Text("OptOneWay", 0), "1") << "Static is a one-off display";
  EXPECT_EQ(dialogue.Width(), narrow);

  for (const StandInWindow& w : windows.windows) EXPECT_FALSE(w.shown);
  d.PressCancel();
  EXPECT_TRUE(windows.windows.empty()) << "the preview's window is dropped";
}

}  // namespace
}  // namespace tolvar::dialogues::tables
