// The row statistics dialogue driven by the names of its controls: Weights enables the index and
// disables the standard deviation (ticks kept, only the enabled sent), the weight columns and the
// baseline's observation follow the data, and OK sends the worked example.

#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/controls_range.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using glm::testing::TermWorksheet;
using glm::testing::Variate;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 "north", X2 and X3 of 12 values, X4 of 3 (weights), X5 of 8; X6 to X12 empty.
worksheet::Worksheet Plots() {
  worksheet::Worksheet ws =
      TermWorksheet({Variate("north"), Variate(), Variate(), Variate(), Variate()}, 7, 12);
  ws.columns[3].values.resize(3);
  ws.columns[4].values.resize(8);
  return ws;
}

class RowStatsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Plots()); }
  int LastObservation() { return static_cast<ui::UpDown&>(d.Control("UpDown3")).Max(); }
  DialogueBench bench;
  Dialogue dialogue{kRowStatsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(RowStatsDialogueTest, WeightsEnableTheIndexAndOnlyWhatIsEnabledIsSent) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Row Statistics");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("chkStats", 6));
  d.SetText("txtData", "X1-X3");
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("cboStatInto", 4), "X6");
  d.Tick("chkWeights");
  EXPECT_FALSE(d.Usable("chkStats", 4));
  EXPECT_EQ(d.Text("chkStats", 4), "1");
  d.Tick("chkStats", 6);
  EXPECT_TRUE(d.Usable("FraBaseline"));
  EXPECT_EQ(d.Text("cboStatInto", 6), "X7");
  d.Tick("OptBaseline", 1);
  EXPECT_TRUE(d.Usable("TxtValue"));
  EXPECT_FALSE(d.Usable("TxtObservation"));
  d.Tick("OptBaseline", 0);
  d.SetText("TxtObservation", "3");
  d.SetText("txtMultiple", "1 2 1");
  d.SaveScreenshot("dlg_RowStats");

  // Weights unticked: the index is disabled and not sent; the standard deviation goes again.
  d.Untick("chkWeights");
  EXPECT_FALSE(d.Usable("chkStats", 6));
  EXPECT_EQ(d.Text("chkStats", 6), "1");
  d.Untick("chkStats", 4);
  bench.prompts.Answer(ui::Reply::Ok, "You must specify at least one statistic");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Tick("chkWeights");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ROW X1-X3;INDex  3 X7;WEIghts 1 2 1"));
  EXPECT_EQ(bench.output.Text(), "\r\nRow Statistics\r\n\r\n");

  // The next showing: the choices come back, the index's column is proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("chkStats", 6), "1");
  EXPECT_EQ(d.Text("cboStatInto", 6), "X6");
  EXPECT_EQ(d.Text("TxtObservation"), "3");
  EXPECT_EQ(d.Text("txtMultiple"), "1 2 1");
  d.PressCancel();
}

TEST_F(RowStatsDialogueTest, TheWeightColumnsAndTheBaselineObservationFollowTheData) {
  d.Open();
  d.Tick("chkWeights");
  d.Tick("optData", 1);
  EXPECT_TRUE(d.Usable("cboData"));
  EXPECT_FALSE(d.Usable("txtMultiple"));
  const struct {
    const char* data;
    std::vector<std::string> weights;
    int lastObservation;
  } kCases[] = {
      {"X1-X3", {"X4"}, 12},                                   // one weight per column
      {"X1, X5", {"X1(north)", "X2", "X3", "X4", "X5"}, 10000},  // lengths differ
      {"X4, X5", {"X1(north)", "X2", "X3", "X4", "X5"}, 10000},
      {"X2, X3", {}, 12},                                      // no column of two values
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    d.SetText("txtData", c.data);
    EXPECT_EQ(d.Items("cboData"), c.weights);
    EXPECT_EQ(d.Text("cboData"), "");
    EXPECT_EQ(LastObservation(), c.lastObservation);
  }
  d.SetText("txtData", "X1-X3");
  d.Choose("cboData", "X4");
  d.Tick("chkStats", 1);
  d.Tick("chkRestrict");
  d.SetText("txtRestrictBegin", "0");
  d.SetText("txtRestrictEnd", "50");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ROW X1-X3;MEA X6;RES 0 50;WEIghts X4"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));
}

TEST_F(RowStatsDialogueTest, NothingOverlapsAsItOpensNorWithEveryBoxTicked) {
  d.Open();
  d.SetText("txtData", "X1-X3");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
