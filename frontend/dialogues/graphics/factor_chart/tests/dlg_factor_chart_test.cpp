// The frequency and summary chart dialogues driven by the names of their controls: what the lists
// offer, the cluster list without the chosen category, when OK can be pressed, the examples
// through OK with no heading echoed, and their values at the next opening.

#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The factors X1 "Site", X2 "Year" and X6; the data columns X3 "Yield", X4 and X7; X5 empty.
worksheet::Worksheet Sample() {
  // The place in this list gives the column number. X5 has no values and so must turn up in no
  // list, while the columns without a heading show how a bare number is offered and sent.
  return dialogues::testing::WorksheetWithColumns({{"Site", 12, 0, worksheet::kFactor},
                                        {"Year", 12, 0, worksheet::kFactor},
                                        {"Yield", 12},
                                        {"", 12},
                                        {"", 0},
                                        {"", 12, 0, worksheet::kFactor},
                                        {"", 12}});
}

class FrequencyChartDialogueTest : public ::testing::Test {
 protected:
  // The order of these members matters: the dialogue is built from the bench's services and the
  // driver from the dialogue, and they are destroyed in reverse.
  DialogueBench bench;
  Dialogue dialogue{kFrequencyChartForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(FrequencyChartDialogueTest, OffersFactorsAndLeavesTheCategoryOutOfTheClusters) {
  bench.OpenWorksheet(Sample());
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Frequency Chart");
  EXPECT_THAT(d.Items("cboCategory"), ElementsAre("X1(Site)", "X2(Year)", "X6"));
  EXPECT_THAT(d.Items("cboWeights"), ElementsAre("X3(Yield)", "X4", "X7"));
  EXPECT_EQ(d.Text("cboCategory"), "");
  EXPECT_EQ(d.Text("cboChartType"), "Bar");
  EXPECT_EQ(d.Text("optStat", 1), "1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  for (const char* hidden : {"cboCluster", "cboWeights", "CboFilter"}) EXPECT_FALSE(d.Usable(hidden)) << hidden;

  d.Tick("chkBy");
  EXPECT_TRUE(d.Usable("cboCluster"));
  // The site is chosen as cluster first, so that choosing it as category must both drop it from
  // the cluster list and empty the choice already made.
  d.Choose("cboCluster", "X1(Site)");
  d.Choose("cboCategory", "X1(Site)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_THAT(d.Items("cboCluster"), ElementsAre("X2(Year)", "X6"));
  EXPECT_EQ(d.Text("cboCluster"), "");
  d.SetText("cboCategory", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Clicking a statistic must not bring OK back while the category is empty.
  d.Tick("optStat", 2);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(FrequencyChartDialogueTest, TheExampleGoesWithoutAHeadingAndComesBackAtTheNextOpening) {
  bench.OpenWorksheet(Sample(), "fields.wor");
  d.Open();
  d.Choose("cboCategory", "X1(Site)");
  d.Tick("chkBy");
  d.Choose("cboCluster", "X2(Year)");
  d.Tick("ChkWeights");
  d.Choose("cboWeights", "X7");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Named columns go in apostrophes and X7, which has no heading, goes bare. The statistic and
  // chart type were not touched, so this also pins their opening values, number of cases and Bar.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FPLot 'Site';BY 'Year';WEI X7;COUnt;Bar"));
  // A heading echoed before the command would show up in this output.
  EXPECT_EQ(bench.output.Text(), "");

  d.Open();
  EXPECT_EQ(d.Text("cboCategory"), "X1(Site)");
  EXPECT_TRUE(d.Usable("cboCluster"));
  EXPECT_EQ(d.Text("cboCluster"), "X2(Year)");
  // The list already lacks the site, so the category was restored through its rule, and the
  // cluster survived because it came back afterwards.
  EXPECT_THAT(d.Items("cboCluster"), ElementsAre("X2(Year)", "X6"));
  EXPECT_EQ(d.Text("cboWeights"), "X7");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("optStat", 2);
  d.Choose("cboChartType", "Pie");
  d.SaveScreenshot("dlg_FrequencyChart");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  // Only the statistic and the chart type were changed in the second opening; the category,
  // cluster and weights in this command come from the kept values.
  EXPECT_EQ(bench.commands.Sent()[1], "FPLot 'Site';BY 'Year';WEI X7;PERcent;Pie");
}

class SummaryChartDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
  Dialogue dialogue{kSummaryChartForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SummaryChartDialogueTest, OkWaitsForTheDataColumnWhateverStatisticIsClicked) {
  bench.OpenWorksheet(Sample(), "fields.wor");
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Summary Chart");
  EXPECT_EQ(d.Text("optStat", 4), "1");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X3(Yield)", "X4", "X7"));
  d.Choose("cboCategory", "X1(Site)");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // The other statistics are no way round the data column: OK stays out of use after a click on
  // Std Deviation as it did with Mean.
  d.Tick("optStat", 9);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Typed instead of chosen, which is accepted because the text is the same as an item of the
  // list.
  d.SetText("cboData", "X4");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  // Button 9 gives ";SDE", and the column follows without a space.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FPLot 'Site';SDEX4;Bar"));
  EXPECT_EQ(bench.output.Text(), "");

  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X4");
  // The clicked statistic replaces Mean, the one the form opens with at first.
  EXPECT_EQ(d.Text("optStat", 9), "1");
  d.Tick("optStat", 4);
  d.Choose("cboData", "X3(Yield)");
  d.Choose("cboChartType", "Pie");
  d.SaveScreenshot("dlg_SummaryChart");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  // X3 has a heading, so it goes as 'Yield' right after the statistic word, where X4 went by its
  // number.
  EXPECT_EQ(bench.commands.Sent()[1], "FPLot 'Site';MEA'Yield';Pie");
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
