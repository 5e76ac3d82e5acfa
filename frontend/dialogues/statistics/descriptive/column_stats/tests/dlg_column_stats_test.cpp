// The column statistics dialogue driven by the names of its controls: By and For factor with
// the factors of the data's length and the levels of the chosen factor, a typed and a restored
// level, the save columns proposed (percentiles at most eight), and the three tabs.

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_command.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::Variate;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 "height", X2, the factors X3 "site" (3 levels) and X4 (4 levels), all of 12 values; X5 and
// the factor X6 (2 levels) of 8; X7 to X18 empty.
worksheet::Worksheet Survey() {
  worksheet::Worksheet ws =
      TermWorksheet({Variate("height"), Variate(), Factor(3, "site"), Factor(4), Variate(), Factor(2)}, 12, 12);
  ws.columns[4].values.resize(8);
  ws.columns[5].values.resize(8);
  return ws;
}

class ColumnStatsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Survey()); }
  void Page(int tab) { static_cast<ui::TabContainer&>(d.Control("TabOne")).SetCurrTab(tab); }
  // Whether the box on the Save tab can be used.
  bool SaveTabUsable(std::string_view name) {
    Page(1);
    const bool usable = d.Usable(name);
    Page(0);
    return usable;
  }
  DialogueBench bench;
  Dialogue dialogue{kColumnStatsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ColumnStatsDialogueTest, ByAndForExcludeEachOtherAndOfferTheFactorsOfTheDatasLength) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Column Statistics");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cboByFactor"));
  EXPECT_EQ(d.Text("cboCriterion"), "<=");
  d.Tick("chkBy");
  EXPECT_TRUE(d.Usable("cboByFactor"));
  EXPECT_FALSE(d.Usable("cboByValue"));
  EXPECT_TRUE(SaveTabUsable("chkSaveFitted"));
  d.Tick("chkFor");
  EXPECT_EQ(d.Text("chkBy"), "0");
  EXPECT_TRUE(d.Usable("cboByFactor"));
  EXPECT_TRUE(d.Usable("cboByValue"));
  EXPECT_FALSE(SaveTabUsable("chkSaveFitted"));
  d.Tick("chkBy");
  EXPECT_EQ(d.Text("chkFor"), "0");

  const struct {
    const char* data;
    std::vector<std::string> factors;
    bool byAllowed;
  } kCases[] = {
      {"X1", {"X3(site)", "X4"}, true},
      {"X5", {"X6"}, true},
      {"X3", {"X4"}, true},                       // the data are left out
      {"X1, X2", {"X3(site)", "X4"}, false},      // By factor takes a single column
      {"X1, X5", {"X3(site)", "X4", "X6"}, false},  // lengths differ: every factor
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    d.SetText("txtData", c.data);
    EXPECT_EQ(d.Items("cboByFactor"), c.factors);
    EXPECT_EQ(d.Usable("chkBy"), c.byAllowed);
    if (c.byAllowed) d.Tick("chkBy");
  }
  EXPECT_EQ(d.Text("chkBy"), "0");
  EXPECT_TRUE(d.Usable("chkFor"));
  d.PressCancel();
}

TEST_F(ColumnStatsDialogueTest, ALevelGoesByItsNumberATypedStrangerIsRefusedAndARestoredOneComesBack) {
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkStats", 6);
  d.Tick("chkFor");
  d.Choose("cboByFactor", "X4");
  EXPECT_THAT(d.Items("cboByValue"), ElementsAre("1", "2", "3", "4"));
  EXPECT_EQ(d.Text("cboByValue"), "");
  d.SetText("cboByValue", "7");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kColumnStatsUnknownLevelMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Choose("cboByFactor", "X3(site)");
  EXPECT_THAT(d.Items("cboByValue"), ElementsAre("1", "2", "3"));
  d.Choose("cboByValue", "3");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("STA X1;SUM;FOR 'site' 3"));

  // The next showing: the factor and its level come back and go as they went.
  d.Open();
  EXPECT_EQ(d.Text("cboByFactor"), "X3(site)");
  EXPECT_EQ(d.Text("cboByValue"), "3");
  EXPECT_THAT(d.Items("cboByValue"), ElementsAre("1", "2", "3"));
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "STA X1;SUM;FOR 'site' 3");
}

TEST_F(ColumnStatsDialogueTest, TheSaveColumnsAreProposedAfreshAndNeverTwice) {
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkPercentiles");
  d.SetText("txtPercentiles", "10,50,90");
  EXPECT_EQ(d.Text("txtPercentiles"), "10 50 90");
  EXPECT_EQ(d.Text("txtPercentInto"), "X7-X9");
  // One column for each percentage sent: at most eight.
  d.SetText("txtPercentiles", "1 2 3 4 5 6 7 8 9 10");
  EXPECT_EQ(d.Text("txtPercentInto"), "X7-X14");
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 1), "X15");
  d.Tick("chkBy");
  d.Choose("cboByFactor", "X3(site)");
  Page(1);
  d.Tick("chkSaveFitted");
  EXPECT_EQ(d.Text("cboFittedInto"), "X16");
  EXPECT_EQ(d.Text("cboDevInto"), "X17");
  Page(0);
  d.Tick("chkStats", 5);
  EXPECT_EQ(d.Text("cboStatInto", 5), "X18");

  Page(1);
  d.Tick("chkSaveStats");
  EXPECT_TRUE(d.Usable("txtPercentInto"));
  EXPECT_TRUE(d.Usable("cboStatInto", 5));
  EXPECT_FALSE(d.Usable("cboStatInto", 0));
  d.SaveScreenshot("dlg_ColumnStats_save");

  // Proportions in place of percentiles: the values stay, their columns are proposed again.
  Page(0);
  d.Tick("chkProportions");
  EXPECT_EQ(d.Text("chkPercentiles"), "0");
  EXPECT_EQ(d.Text("txtPercentiles"), "1 2 3 4 5 6 7 8 9 10");
  EXPECT_TRUE(d.Usable("cboCriterion"));
  d.SaveScreenshot("dlg_ColumnStats_general");
  d.Untick("chkProportions");
  EXPECT_FALSE(d.Usable("txtPercentiles"));
  EXPECT_EQ(d.Text("txtPercentInto"), "");
  d.Tick("chkPercentiles");
  d.SetText("txtPercentiles", "25 75");
  EXPECT_EQ(d.Text("txtPercentInto"), "X7, X8");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("STA X1;MEA X15;SDE X18;BY 'site';PER 25 X7;PER 75 X8;FIT X16;DEV X17"));
}

TEST_F(ColumnStatsDialogueTest, TheOptionsTab) {
  d.Open();
  d.SetText("txtData", "X2");
  d.Tick("chkStats", 1);
  Page(2);
  EXPECT_FALSE(d.Usable("chkMissing", 0));
  EXPECT_FALSE(d.Usable("txtRestrictBegin"));
  d.Tick("chkIgnoreMissing");
  d.Tick("chkMissing", 2);
  d.Tick("chkSummaryMissing");
  d.SetText("txtMissing", "4");
  d.Tick("chkRestrict");
  d.SetText("txtRestrictBegin", "0");
  d.SaveScreenshot("dlg_ColumnStats_options");
  d.SetText("txtRestrictEnd", "9");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("STA X2;MEA;RES 0 9;RECode * ** *;NOMiss 5"));
}

TEST_F(ColumnStatsDialogueTest, NothingOverlapsAsItOpensNorWithEveryBoxTicked) {
  d.Open();
  d.SetText("txtData", "X1");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
