// The General tables form driven by the names of its controls over a stand-in table window:
// entries added from the chosen statistic and its options, OK's refusals that keep the
// dialogue open and make no window, and the table OK makes with its caption, numbering and
// missing-data choices.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/general/dlg_general_tables.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using tables::testing::StandInWindows;

class GeneralTablesForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sex and Site are factors, Yield, Rain and Weight variates, as in the stand-in's engine;
    // the second and third missing-value codes are equal (two missing-data options).
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
        {{"Sex", 12, 0, worksheet::kFactor}, {"Site", 12, 0, worksheet::kFactor}, {"Yield", 12}, {"Rain", 12}, {"Weight", 12}});
    ws.missingCodes = {-9999, -9998, -9998};
    bench.OpenWorksheet(ws, "crops.wor");
  }
  std::vector<std::string> Entries(dlg_GeneralTables& dialogue) {
    return GetListItems(static_cast<ui::ListBox&>(DialogueDriver(dialogue).Control("lstExisting")));
  }
  DialogueBench bench;
  StandInWindows windows;
};

TEST_F(GeneralTablesForm, AddStatisticWritesTheEntries) {
  dlg_GeneralTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "General tables");
  EXPECT_EQ(d.Text("CboStatistics"), "Counts");
  EXPECT_TRUE(d.Usable("FraStatistic", 0));
  EXPECT_FALSE(d.Usable("CmdClear"));
  d.SetText("txtFactor", "X1 X2");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // no entry yet

  d.Choose("CboStatistics", "Averages");
  EXPECT_FALSE(d.Usable("FraStatistic", 0));
  EXPECT_TRUE(d.Usable("FraStatistic", 3));
  bench.prompts.Answer(ui::Reply::Ok, "Give a data column first, if you want to tabulate this summary statistic");
  d.Click("CmdAdd");
  d.SetText("txtData", "X3");
  d.Click("CmdAdd");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("CmdClear"));
  EXPECT_EQ(d.Text("txtNumColFac"), "1");
  d.Tick("OptAverage", 1);
  d.Click("CmdAdd");
  EXPECT_EQ(d.Text("txtNumColFac"), "0");
  d.Choose("CboStatistics", "Percentiles");
  // Leaving the percentile box: 0 to 100 pass, anything else keeps the focus there.
  auto& percentile = static_cast<ui::TextBox&>(d.Control("txtPercentile"));
  for (const char* text : {"100.5", "-1", "0", "100", "25"}) {
    const bool refused = text[0] == '-' || std::string(text) == "100.5";
    if (refused) bench.prompts.Answer(ui::Reply::Ok, "The percent value must be between 0 and 100");
    d.SetText("txtPercentile", text);
    bool cancel = false;
    percentile.OnValidate(cancel);
    EXPECT_EQ(cancel, refused) << text;
  }
  d.Click("CmdAdd");
  d.Choose("CboStatistics", "Percentages");
  d.Tick("optOverall", 1);
  EXPECT_TRUE(d.Usable("cboTotal"));
  d.Choose("cboTotal", "X1");
  d.Tick("ChkWeights");
  d.SetText("cboWeights", "X5");
  d.Click("CmdAdd");
  d.Choose("CboStatistics", "Proportions");
  d.Untick("ChkWeights");
  d.Tick("chkProb", 0);
  d.Tick("chkProb", 1);
  d.SetText("txtProb", "10");
  d.Click("CmdAdd");
  d.Choose("CboStatistics", "Counts");
  d.Tick("OptCounts", 2);
  d.Click("CmdAdd");
  EXPECT_EQ(Entries(dialogue), (std::vector<std::string>{"Means(4;0;;X3;)", "Medians(16;0.5;;X3;)", "%iles(8;0.25;;X3;)",
                                                         "Percents(7;0;X1;X3;X5)", "Propns(12;10;;X3;)", "AllCounts(18;0;;;)"}));
  d.Choose("CboStatistics", "Averages");
  d.SaveScreenshot("dlg_GeneralTables");

  d.Click("CmdClear");
  EXPECT_TRUE(Entries(dialogue).empty());
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("CmdClear"));
  EXPECT_EQ(d.Text("txtNumColFac"), "1");
  d.PressCancel();
  EXPECT_TRUE(windows.windows.empty());
}

TEST_F(GeneralTablesForm, OkMakesTheTableAndRefusalsMakeNone) {
  dlg_GeneralTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_TRUE(windows.windows.empty());  // opening makes no table
  d.SetText("txtFactor", "X1 X2");
  d.Choose("CboStatistics", "Averages");
  d.SetText("txtData", "X3");
  d.Click("CmdAdd");
  d.Tick("OptAverage", 1);
  d.Click("CmdAdd");

  // Refused by the dialogue: the dialogue stays open and no window is made.
  d.SetText("txtNumColFac", "3");
  bench.prompts.Answer(ui::Reply::Ok, "Must have no more column factors than factors overall");
  d.PressOk();
  d.SetText("txtNumColFac", "1");
  d.Tick("Chkfilter");
  d.SetText("CboFilter", "Keep");
  tables::testing::ExpectRefusedOk(d, bench, windows, "Filter column name not recognised", 0);
  d.SetText("CboFilter", "");  // a ticked, empty filter: none

  // The missing-data options, one per distinct code: the second kind omitted, the first not.
  d.Tick("chkMiss");
  EXPECT_TRUE(d.Usable("chkMissOpt", 1));
  EXPECT_FALSE(d.Usable("chkMissOpt", 2));
  EXPECT_EQ(d.Text("chkMissOpt", 0), "1");
  d.Untick("chkMissOpt", 0);
  d.Tick("chkMissOpt", 1);
  d.Tick("ChkTableNumberReset");
  d.SetText("txtTitle", "Crops");
  d.SaveScreenshot("dlg_GeneralTables_missing");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(windows.windows.size(), 1u);
  StandInWindow& w = windows.windows.front();
  EXPECT_TRUE(w.shown);
  EXPECT_EQ(w.resized, 1);
  EXPECT_EQ(w.caption, "Crops");  // the title box captions the window only
  EXPECT_NE(w.Engine().Title, "Crops");
  EXPECT_EQ(w.Engine().CurrentTableNumber, 1);
  EXPECT_EQ(w.Engine().MissingData.GetMissingAction(0), 0);
  EXPECT_NE(w.Engine().MissingData.GetMissingAction(1), 0);
  EXPECT_EQ(w.Engine().NumStatistics, 2);
  EXPECT_EQ(w.table.At({{"Sex", "F"}, {"Site", "c"}, {"Summary", "Mean Yield"}}), "11.5");
  EXPECT_EQ(w.table.At({{"Sex", "M"}, {"Site", "a"}, {"Summary", "Median Yield"}}), "1.5");

  // Opening again brings the choices back, but not the entries; the table is numbered and the
  // numbers not restarted, whatever was kept.
  d.Open();
  EXPECT_EQ(d.Text("txtFactor"), "X1 X2");
  EXPECT_EQ(d.Text("CboStatistics"), "Averages");
  EXPECT_TRUE(d.Usable("FraStatistic", 3));
  EXPECT_EQ(d.Text("OptAverage", 1), "1");
  EXPECT_EQ(d.Text("txtTitle"), "Crops");
  EXPECT_TRUE(d.Usable("chkMissOpt", 1));
  EXPECT_EQ(d.Text("chkMissOpt", 0), "0");
  EXPECT_EQ(d.Text("chkMissOpt", 1), "1");
  EXPECT_EQ(d.Text("ChkTableNumber"), "1");
  EXPECT_EQ(d.Text("ChkTableNumberReset"), "0");
  EXPECT_TRUE(Entries(dialogue).empty());
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_EQ(windows.windows.size(), 1u);
}

TEST_F(GeneralTablesForm, AFailedValidationDropsTheWindow) {
  dlg_GeneralTables dialogue(bench.With(windows));
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFactor", "X1");
  d.Choose("CboStatistics", "Totals");
  d.SetText("txtData", "X3");
  d.Tick("ChkWeights");
  d.SetText("cboWeights", "X9");
  d.Click("CmdAdd");
  tables::testing::ExpectRefusedOk(d, bench, windows, "", 1);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
