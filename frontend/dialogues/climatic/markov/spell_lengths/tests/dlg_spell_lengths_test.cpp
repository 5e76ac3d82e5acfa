// The spell lengths dialogue driven by the names of its controls: the fitted columns proposed
// for the order, the result columns proposed for the spell lengths or the days, typed values and
// columns that exclude each other, what each kind of result shows, OK with its graph or the
// note that there is none, the preview and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/result_graph.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kFittedOrder0;
using testing::kFittedOrder1;
using testing::kFittedOrder2;
using testing::MarkovWorksheet;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

// The fitted columns of orders 0 to 2 in X31-X37, two spell lengths in X61, X38 on free.
worksheet::Worksheet FittedWorksheet() {
  std::vector<std::string> names = kFittedOrder0;
  names.insert(names.end(), kFittedOrder1.begin(), kFittedOrder1.end());
  names.insert(names.end(), kFittedOrder2.begin(), kFittedOrder2.end());
  worksheet::Worksheet ws = MarkovWorksheet({.names = names});
  ws.columns[60].type = worksheet::kVariate;
  ws.columns[60].name = "lens";
  ws.columns[60].values = {5, 10};
  return ws;
}

class SpellLengthsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(FittedWorksheet()); }

  DialogueBench bench;
  Dialogue dialogue{kSpellLengthsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SpellLengthsDialogueTest, ProposesTheFittedColumnsOfTheOrderAndAResultColumnPerSpellLength) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Spell lengths from Markov models");
  EXPECT_EQ(d.Text("txtData"), "'f_r'");
  EXPECT_EQ(d.Text("txtInto"), "X38");
  EXPECT_THAT(d.Showing({"fraCrit", "chkGraph", "fraSimple"}), ElementsAre("fraCrit", "chkGraph"));
  d.SaveScreenshot("dlg_Mspells_full");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());

  d.SetText("txtOrderProb", "1");
  EXPECT_EQ(d.Text("txtData"), "'f_rd' 'f_rr'");
  d.SetText("txtOrderProb", "3");  // beyond the highest order
  EXPECT_EQ(d.Text("txtOrderProb"), "2");
  EXPECT_EQ(d.Text("txtData"), "'f_rdd' 'f_rdr' 'f_rrd' 'f_rrr'");

  d.SetText("TxtLengths", "5 10 15");
  EXPECT_EQ(d.Text("txtInto"), "X38-X40");
  // A column of spell lengths in place of the typed ones: a result column per row.
  d.Choose("cboLengths", "X61(lens)");
  EXPECT_EQ(d.Text("TxtLengths"), "");
  EXPECT_EQ(d.Text("txtInto"), "X38, X39");
  d.SetText("TxtLengths", "7");
  EXPECT_EQ(d.Text("cboLengths"), "");
  EXPECT_EQ(d.Text("txtInto"), "X38");
  // Initial days and period lengths typed or as a column, the one emptying the other.
  d.Choose("cboFrom", "X61(lens)");
  EXPECT_EQ(d.Text("txtFrom"), "");
  d.SetText("txtFrom", "1 91");
  EXPECT_EQ(d.Text("cboFrom"), "");
  d.Choose("cboDays", "X61(lens)");
  EXPECT_EQ(d.Text("txtDays"), "");

  // "Simple": its own period, a result column per day of it.
  d.SetValue("optType", 1, 1);
  EXPECT_THAT(d.Showing({"fraCrit", "chkGraph", "fraSimple"}), ElementsAre("fraSimple"));
  EXPECT_EQ(d.Text("txtInto"), "X38-X47");
  d.SetText("txtDay", "3");
  EXPECT_EQ(d.Text("txtInto"), "X38-X40");
  d.SaveScreenshot("dlg_Mspells_simple");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

TEST_F(SpellLengthsDialogueTest, OkSendsTheCommandWithItsGraphOrSaysWhyThereIsNone) {
  d.Open();
  d.Tick("chkGraph");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSingleValueNoGraph));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MSpell 'f_r';ORDer 0;PROb X38;DAYs 30;LENgth 7\r\n"));

  // The kept values come back; the result columns follow them.
  bench.commands.Clear();
  d.Open();
  EXPECT_EQ(d.Text("chkGraph"), "1");
  d.SetText("txtDays", "10 20");
  d.SetText("TxtLengths", "5 10");
  EXPECT_EQ(d.Text("txtInto"), "X38, X39");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("MSpell 'f_r';ORDer 0;PROb X38, X39;DAYs 10 20;LENgth 5 10\r\nENTer X40;Data 10 20\r\n"
                          "LINe X38 1 1  64\r\nSYMbol X38 1 1  64\r\nLINe X39 1 1  65\r\nSYMbol X39 2 1  65\r\n"
                          "PLOt X38, X39X40;href 0 0.2 0.4 0.6 0.8 1\r\nREMove X40\r\n"));
  d.Open();
  EXPECT_EQ(d.Text("txtDays"), "10 20");
  EXPECT_EQ(d.Text("TxtLengths"), "5 10");
  EXPECT_EQ(d.Text("txtInto"), "X38, X39");
  d.PressCancel();
}

// "10 20 30" typed into the column box beside "Initial day(s)" are initial days: the command
// takes them and the graph puts them into a column of its own (never "PLOt X3810 20 30"); a
// text that is neither a column nor numbers is refused.
TEST_F(SpellLengthsDialogueTest, NumbersTypedInTheColumnBoxAreValuesAndOtherTextIsRefused) {
  d.Open();
  // Spell lengths typed into their column box propose a result column each.
  d.SetText("cboLengths", "5 10 15");
  EXPECT_EQ(d.Text("txtInto"), "X38-X40");
  d.SetText("TxtLengths", "7");
  EXPECT_EQ(d.Text("txtInto"), "X38");
  d.Tick("chkGraph");
  d.SetText("cboFrom", "10 20 30");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("MSpell 'f_r';ORDer 0;PROb X38;FROm 10 20 30;DAYs 30;LENgth 7\r\nENTer X39;Data 10 20 30\r\n"
                          "LINe X38 1 1  64\r\nSYMbol X38 1 1  64\r\nPLOt X38X39;href 0 0.2 0.4 0.6 0.8 1\r\n"
                          "REMove X39\r\n"));
  bench.commands.Clear();
  for (const char* box : {"cboFrom", "cboDays", "cboLengths"}) {
    d.Open();
    d.SetText(box, "10 days");
    bench.prompts.Answer(ui::Reply::Ok, " must name a column of the worksheet or hold numbers");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << box;
    d.PressCancel();
  }
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(SpellLengthsDialogueTest, AnEditedPreviewGoesWithTheGraphAfterIt) {
  d.Open();
  d.SetText("txtOrderProb", "1");
  d.SetText("txtFrom", "1 91");
  d.Tick("chkGraph");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X38;FROm 1 91;DAYs 30;LENgth 7");
  d.SetText("txtPreview", "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X38;FROm 1 91;LENgth 7");
  d.Control("txtPreview").SetFocus();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(
      bench.commands.Sent(),
      ElementsAre("MSpell 'f_rd' 'f_rr';ORDer 1;PROb X38;FROm 1 91;LENgth 7\r\nENTer X39;Data 1 91\r\n"
                  "LINe X38 1 1  64\r\nSYMbol X38 1 1  64\r\nPLOt X38X39;href 0 0.2 0.4 0.6 0.8 1\r\nREMove X39\r\n"));
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre("MSpell 'f_rd' 'f_rr';ORDer 1;PROb X38;FROm 1 91;LENgth 7"));
  d.PressCancel();
}

TEST_F(SpellLengthsDialogueTest, AnOrderWithoutItsFittedColumnsLeavesTheDataEmpty) {
  bench.OpenWorksheet(MarkovWorksheet({.names = kFittedOrder1}));
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  d.SetText("txtOrderProb", "1");
  EXPECT_EQ(d.Text("txtData"), "'f_rd' 'f_rr'");
  d.SetText("txtOrderProb", "2");
  EXPECT_EQ(d.Text("txtData"), "");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
