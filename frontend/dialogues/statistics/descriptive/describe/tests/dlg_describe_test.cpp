// The Describe dialogue driven by the names of its controls: the data picker and OK, the boxes
// that show and clear with Additional statistics, Counts/Proportions and Graphics, the example
// with a precision and a boxplot sent and its values back at the next showing, and a
// cumulative plot that cannot be made.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/describe/describe_form.h"
#include "frontend/dialogues/statistics/descriptive/describe/tests/describe_example.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 "height", X2 and X3 with data, X4 empty.
worksheet::Worksheet Trial() { return dialogues::testing::WorksheetWithColumns({{"height", 12}, {"", 12}, {"", 9}, {"", 0}}); }

class DescribeDialogueTest : public dialogues::testing::FormDialogueTest<kDescribeForm, Trial> {};

TEST_F(DescribeDialogueTest, TheDataPickerEnablesOk) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Descriptive Statistics");
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(height)", "X2", "X3"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1(height)", "X3"});
  d.Click("cmdData");
  EXPECT_NE(d.Text("txtData"), "");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(DescribeDialogueTest, BoxesShowAndClearWithTheBoxesThatOwnThem) {
  d.Open();
  EXPECT_FALSE(d.Usable("fraAdditional"));
  d.Tick("chkAdditional");
  EXPECT_TRUE(d.Usable("chkStats", 7));
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 7);
  d.Untick("chkAdditional");
  EXPECT_FALSE(d.Usable("fraAdditional"));
  d.Tick("chkAdditional");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.Text("chkStats", i), "0") << i;

  EXPECT_FALSE(d.Usable("cboPercentiles"));
  d.Tick("chkPercentiles");
  EXPECT_THAT(d.Items("cboPercentiles"), ElementsAre("20 50 80", "10 20 50 80 90", "25 50 75"));
  EXPECT_EQ(d.Text("cboCriterion"), "<=");

  // The values and how they compare belong to Counts and Proportions alike.
  const struct {
    bool counts, proportions, shown;
  } kCases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const auto& c : kCases) {
    d.SetValue("chkCount", c.counts ? 1 : 0);
    d.SetValue("chkProportions", c.proportions ? 1 : 0);
    for (const char* box : {"txtProportions", "cboCriterion", "chkHundred"})
      EXPECT_EQ(d.Usable(box), c.shown) << box << " counts " << c.counts << " proportions " << c.proportions;
  }

  // Graphics clears Stem and Leaf and Boxplot, and keeps Cumulative frequency.
  EXPECT_FALSE(d.Usable("fraGraph"));
  d.Tick("chkGraph");
  d.Tick("chkStem");
  d.Tick("chkBoxplot");
  d.Tick("chkCumulative");
  d.Untick("chkGraph");
  EXPECT_FALSE(d.Usable("fraGraph"));
  d.Tick("chkGraph");
  EXPECT_EQ(d.Text("chkStem"), "0");
  EXPECT_EQ(d.Text("chkBoxplot"), "0");
  EXPECT_EQ(d.Text("chkCumulative"), "1");
  d.PressCancel();
}

TEST_F(DescribeDialogueTest, OkSendsTheExampleAndTheNextShowingHasItBack) {
  d.Open();
  EnterTheDescribeExample(d);
  d.Tick("chkPercentiles");
  d.Tick("chkProportions");
  d.SaveScreenshot("dlg_Describe");
  d.Untick("chkPercentiles");
  d.Untick("chkProportions");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kDescribeExample));
  EXPECT_EQ(bench.output.Text(), "\r\nDescriptive Statistics\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("chkStats", 0));
  EXPECT_EQ(d.Text("chkStats", 0), "1");
  EXPECT_EQ(d.Text("txtPrecision"), "2");
  EXPECT_TRUE(d.Usable("chkBoxplot"));
  EXPECT_EQ(d.Text("chkBoxplot"), "1");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), kDescribeExample);
}

TEST(DescribeDialoguePlot, ACumulativePlotThatCannotBeMadeIsSaidAndTheStatisticsStillGo) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}}));  // no free column
  Dialogue dialogue(kDescribeForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X2");
  d.Tick("chkGraph");
  d.Tick("chkCumulative");
  bench.prompts.Answer(ui::Reply::Ok, "Not enough free columns");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DES X1-X2\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
