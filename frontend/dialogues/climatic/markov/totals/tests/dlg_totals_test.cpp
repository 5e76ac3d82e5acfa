// The totals dialogue driven by the names of its controls: the fitted model proposed from the
// worksheet, the kinds of result the amounts model allows, the result columns of each kind,
// typed values and columns that exclude each other, OK with the graph of percentage points, and
// the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MarkovWorksheet;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

// f_rr, f_rd and fm in X31-X33, estk 0.72 in X34, twelve initial days in X51, X35 on free.
worksheet::Worksheet TotalsWorksheet() {
  worksheet::Worksheet ws = MarkovWorksheet({.names = {"f_rr", "f_rd", "fm"}, .shapes = {0.72}});
  ws.columns[50].type = worksheet::kVariate;
  ws.columns[50].name = "starts";
  for (int month = 0; month < 12; ++month) ws.columns[50].values.push_back(1 + month * 30.5);
  return ws;
}

const std::vector<std::string> kAmounts = {"lblOrderAmount", "txtOrderAmount", "cboData(1)", "txtFit(1)"};
const std::vector<std::string> kLimits = {"lblProb", "TxtProbs", "cboProbs"};

class TotalsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(TotalsWorksheet()); }

  std::string LimitsCaption() const { return static_cast<ui::Label&>(d.Control("lblProb")).Caption(); }

  DialogueBench bench;
  Dialogue dialogue{kTotalsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(TotalsDialogueTest, TheAmountsModelBringsItsColumnsAndTheKindsOfResultThatNeedIt) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Probabilities and percentage points from a fitted model");
  EXPECT_EQ(d.Text("txtData"), "'f_rd' 'f_rr'");
  EXPECT_EQ(d.Text("cboThresh"), "0");
  EXPECT_EQ(d.Text("txtInto"), "X35");
  EXPECT_THAT(d.Showing(kAmounts), IsEmpty());
  EXPECT_FALSE(d.Usable("OptProb", 1));
  EXPECT_FALSE(d.Usable("OptProb", 2));
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());

  // "Distribution": a result column per initial day for one period, none for several of both.
  d.SetText("txtFrom", "1 91 182");
  EXPECT_EQ(d.Text("txtInto"), "X35-X37");
  d.SetText("txtDays", "30 60");
  EXPECT_EQ(d.Text("txtInto"), "");
  d.SetText("txtFrom", "1");
  EXPECT_EQ(d.Text("txtInto"), "X35, X36");

  d.SetValue("optType", 1, 1);
  EXPECT_THAT(d.Showing(kAmounts), ElementsAre("lblOrderAmount", "txtOrderAmount", "cboData(1)", "txtFit(1)"));
  EXPECT_EQ(d.Text("cboData", 1), "'fm'");
  EXPECT_EQ(d.Text("txtFit", 1), "0.72");
  EXPECT_THAT(d.Showing(kLimits), IsEmpty());

  // "Percentages": the limits show, a result column per limit.
  d.SetValue("OptProb", 1, 2);
  EXPECT_THAT(d.Showing(kLimits), ElementsAre("lblProb", "TxtProbs", "cboProbs"));
  EXPECT_EQ(LimitsCaption(), "Percentage points");
  EXPECT_EQ(d.Text("txtInto"), "X35");
  d.SetText("TxtProbs", "20 50 80");
  EXPECT_EQ(d.Text("txtInto"), "X35-X37");
  d.Choose("cboFrom", "X51(starts)");
  EXPECT_EQ(d.Text("txtFrom"), "");
  EXPECT_EQ(d.Text("txtInto"), "X35-X37");
  d.Tick("chkGraph");
  d.SaveScreenshot("dlg_mstats_percentages");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());

  d.SetValue("OptProb", 1, 1);
  EXPECT_EQ(LimitsCaption(), "Probabilities <=");
  // Back to the chance of rain alone: "Distribution" again, the others out of reach.
  d.SetValue("optType", 1, 0);
  EXPECT_EQ(d.Text("OptProb", 0), "1");
  EXPECT_FALSE(d.Usable("OptProb", 1));
  EXPECT_EQ(d.Text("cboData", 1), "");
  EXPECT_EQ(d.Text("txtFit", 1), "");
  d.PressCancel();
}

TEST_F(TotalsDialogueTest, OkSendsPercentagePointsWithTheirGraphAndKeepsTheValues) {
  d.Open();
  d.SetValue("optType", 1, 1);
  d.SetValue("OptProb", 1, 2);
  d.SetText("cboThresh", "0,85");
  d.SetText("TxtProbs", "20 80");
  d.Choose("cboFrom", "X51(starts)");
  d.Tick("chkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("MStats 'f_rd' 'f_rr';ORDer 1;INTo X35, X36;MEAns 'fm';SHApe  .72;THR 0.85;FROm 'starts';"
                          "days 30;PERc 20 80\r\nLINe X35 1 1  64\r\nLINe X36 1 1  65\r\n"
                          "PLOt X35, X36'starts';href 0 20 50 100 150 200 250 300 400 500 750 1000\r\n"));
  d.Open();
  EXPECT_EQ(d.Text("OptProb", 2), "1");
  EXPECT_EQ(d.Text("cboThresh"), "0,85");
  EXPECT_EQ(d.Text("cboFrom"), "X51(starts)");
  EXPECT_EQ(d.Text("TxtProbs"), "20 80");
  EXPECT_EQ(d.Text("txtInto"), "X35, X36");
  EXPECT_EQ(d.Text("txtFit", 1), "0.72");
  d.PressCancel();
}

// Initial days typed into the column box are values: the command takes them and the graph puts
// them into a column of its own (never "PLOt X35, X361 91 182"); a text that is neither a
// column nor numbers is refused.
TEST_F(TotalsDialogueTest, NumbersTypedInTheColumnBoxAreValuesAndOtherTextIsRefused) {
  d.Open();
  d.SetValue("optType", 1, 1);
  d.SetValue("OptProb", 1, 1);
  d.SetText("TxtProbs", "100 200");
  d.SetText("cboFrom", "1 91 182");
  d.Tick("chkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("MStats 'f_rd' 'f_rr';ORDer 1;INTo X35, X36;MEAns 'fm';SHApe  .72;FROm 1 91 182;"
                          "days 30;PROb 100 200\r\nENTer X37;Data 1 91 182\r\nLINe X35 1 1  64\r\n"
                          "SYMbol X35 1 1  64\r\nLINe X36 1 1  65\r\nSYMbol X36 2 1  65\r\n"
                          "PLOt X35, X36X37;href 0 20 40 60 80 100\r\nREMove X37\r\n"));
  bench.commands.Clear();
  d.Open();
  d.SetText("cboFrom", "spring");
  bench.prompts.Answer(ui::Reply::Ok, ColumnOrValuesMessage("The column of initial days"));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
