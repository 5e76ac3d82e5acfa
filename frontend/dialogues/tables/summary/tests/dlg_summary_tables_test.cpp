// The Summary Tables form driven by the names of its controls over a stand-in table window:
// opening makes no table, a refused OK makes none and keeps the dialogue open, OK makes one
// window whose table holds the chosen statistics.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/grid/grid_model.h"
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

}  // namespace
}  // namespace tolvar::dialogues::tables
