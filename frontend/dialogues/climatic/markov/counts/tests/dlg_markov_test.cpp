// The Markov counts dialogue driven by the names of its controls: the columns proposed for the
// counts and amounts as the order and the amounts change, what each choice shows, the data list
// that inserts only on "<" or a double click, OK's messages, the columns carried over to the
// preparation dialogue, the preview with its recall list, and the values back at the next
// showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::RainWorksheet;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

const std::vector<std::string> kShown = {"chkPrevious", "txtPrev1", "txtPrev2",     "optAmount(2)", "fraAmounts",
                                         "fraRain",     "lblSum",   "cboAmount(1)", "cboAmount(3)"};

class MarkovCountsDialogueTest : public ::testing::Test {
 protected:
  // Ten years of rain in X1-X10 of 40 columns.
  void SetUp() override { bench.OpenWorksheet(RainWorksheet({.years = 10, .columns = 40})); }

  std::string Caption(const std::string& name) const { return static_cast<ui::Frame&>(d.Control(name)).Caption(); }
  std::vector<std::string> Amounts() const {
    return {d.Text("cboAmount", 0), d.Text("cboAmount", 1), d.Text("cboAmount", 2), d.Text("cboAmount", 3)};
  }
  std::string& Carried() { return bench.program.Exchange().carriedOverColumns; }

  DialogueBench bench;
  Dialogue dialogue{kCountsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(MarkovCountsDialogueTest, ColumnsAreProposedAndShownAsTheOrderAndAmountsChange) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Counts and Totals from Daily Data");
  EXPECT_THAT(d.Items("cboThresh"), ElementsAre("0", "0.85", "2.45", "4.95"));
  EXPECT_EQ(d.Text("cboThresh"), "0.85");
  EXPECT_EQ(d.Text("txtInto"), "X11, X12");
  EXPECT_THAT(d.Showing(kShown), IsEmpty());
  EXPECT_THAT(Amounts(), ElementsAre("", "", "", ""));

  d.SetValue("optType", 1, 1);
  EXPECT_EQ(d.Text("txtInto"), "X11-X14");
  EXPECT_THAT(d.Showing(kShown), ElementsAre("chkPrevious", "optAmount(2)"));
  d.Tick("chkPrevious");
  EXPECT_THAT(d.Showing(kShown), ElementsAre("chkPrevious", "txtPrev1", "optAmount(2)"));
  d.SetValue("optType", 1, 2);
  EXPECT_EQ(d.Text("txtInto"), "X11-X18");
  EXPECT_THAT(d.Showing(kShown), ElementsAre("chkPrevious", "txtPrev1", "txtPrev2", "optAmount(2)"));

  d.SetValue("optAmount", 1, 2);
  EXPECT_THAT(Amounts(), ElementsAre("X19", "", "X20", ""));
  EXPECT_EQ(Caption("fraDry"), "Rain given dry");
  d.SetText("cboAmount", "X30", 0);
  // Sums beside the totals: the totals stay, the sums go after them.
  d.SetValue("optTotal", 1, 1);
  EXPECT_THAT(Amounts(), ElementsAre("X30", "X19", "X20", "X21"));
  EXPECT_THAT(d.Showing(kShown), ElementsAre("chkPrevious", "txtPrev1", "txtPrev2", "optAmount(2)", "fraAmounts",
                                             "fraRain", "lblSum", "cboAmount(1)", "cboAmount(3)"));
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblSum")).Caption(), "Sum of logs");
  d.SetValue("optTotal", 1, 2);
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblSum")).Caption(), "Sum of squares");

  // Order zero has no first rain day: the amounts become those of all rain days.
  d.SetValue("optType", 1, 0);
  EXPECT_EQ(d.Text("optAmount", 1), "1");
  EXPECT_EQ(d.Text("txtInto"), "X11, X12");
  EXPECT_THAT(Amounts(), ElementsAre("X13", "X14", "", ""));
  EXPECT_THAT(d.Showing(kShown), ElementsAre("fraAmounts", "lblSum", "cboAmount(1)"));
  EXPECT_EQ(Caption("fraDry"), "");
  d.SetValue("optTotal", 1, 0);
  EXPECT_THAT(Amounts(), ElementsAre("X13", "", "", ""));
  d.SetValue("optAmount", 1, 0);
  EXPECT_THAT(Amounts(), ElementsAre("", "", "", ""));
  EXPECT_THAT(d.Showing(kShown), IsEmpty());

  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

TEST_F(MarkovCountsDialogueTest, TheDataListInsertsOnlyWhenAskedTo) {
  d.Open();
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Control("lstData").SetFocus();
  d.Control("cboThresh").SetFocus();  // leaving the list inserts nothing
  EXPECT_EQ(d.Text("txtData"), "");
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  d.Select("lstInto", {"X30"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X11, X12, X30");
  d.PressCancel();
}

TEST_F(MarkovCountsDialogueTest, OkSendsTheCommandAndCarriesItsColumnsOver) {
  Carried() = "X90";
  d.Open();
  EXPECT_EQ(Carried(), "");  // opening drops what an earlier command left
  bench.prompts.Answer(ui::Reply::Ok, std::string(kCountsNoData));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("txtData", "X1-X10");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 0.85"));
  EXPECT_EQ(Carried(), "X11, X12");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 11"));

  // The values come back; the columns are proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X10");
  d.SetValue("optType", 1, 1);
  d.SetValue("optAmount", 1, 2);  // the totals first, then their sums after them
  d.SetValue("optTotal", 1, 1);
  d.Choose("cboThresh", "2.45");
  d.Tick("chkSeparate");
  d.SaveScreenshot("dlg_Markov");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "MARkov X1-X10;ORDer 1;COUnts X11-X14;THR 2.45;SEP ;TOT X15 X16;LOG X17 X18");
  EXPECT_EQ(Carried(), "X11-X14X15X16X17X18");
  d.Open();
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_EQ(d.Text("optAmount", 2), "1");
  EXPECT_EQ(d.Text("optTotal", 1), "1");
  EXPECT_EQ(d.Text("cboThresh"), "2.45");
  EXPECT_EQ(d.Text("chkSeparate"), "0");  // not kept
  EXPECT_EQ(d.Text("txtInto"), "X11-X14");
  // At opening each total is followed by its sum.
  EXPECT_THAT(Amounts(), ElementsAre("X15", "X16", "X17", "X18"));
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "MARkov X1-X10;ORDer 1;COUnts X11-X14;THR 2.45;TOT X15 X17;LOG X16 X18");
}

// Counts into new names: the server gives them X11 and X12, so the amounts are proposed after them.
TEST_F(MarkovCountsDialogueTest, AmountsKeepOffTheColumnsOfNewCountsNames) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.SetText("txtInto", "'rain' 'dry'");
  d.SetValue("optAmount", 1, kAmountsZero);
  d.SetValue("optTotal", 1, kTotalsWithLogs);
  EXPECT_THAT(Amounts(), ElementsAre("X13", "X14", "", ""));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MARkov X1-X10;ORDer 0;COUnts 'rain' 'dry';THR 0.85;TOT X13;LOG X14"));
}

TEST_F(MarkovCountsDialogueTest, TooFewFreeColumnsSayWhyAndSendNothing) {
  bench.OpenWorksheet(RainWorksheet({.years = 10, .columns = 13}));
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.SetValue("optType", 1, 1);
  EXPECT_EQ(d.Text("txtInto"), "");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kCountsNoColumns));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetValue("optType", 1, 0);
  EXPECT_EQ(d.Text("txtInto"), "X11, X12");
  d.SetValue("optAmount", 1, 1);
  d.SetValue("optTotal", 1, 1);
  EXPECT_THAT(Amounts(), ElementsAre("X13", "", "", ""));
  bench.prompts.Answer(ui::Reply::Ok, std::string(kAmountsNoColumns));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(MarkovCountsDialogueTest, PreviewEditedThenOkAndTheRecallList) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 0.85");
  d.Control("txtData").SetFocus();  // leaving the preview empties it
  EXPECT_EQ(d.Text("txtPreview"), "");
  d.Click("cmdPreview");
  d.SetText("txtPreview", "MARkov X1-X10;ORDer 0;COUnts X11 X12;THR 1");
  d.Control("txtPreview").SetFocus();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MARkov X1-X10;ORDer 0;COUnts X11 X12;THR 1"));
  EXPECT_EQ(Carried(), "X11, X12");

  // The same command again keeps one entry; five different ones keep the newest four.
  for (const char* threshold : {"1", "2", "3", "4", "5"}) {
    d.Open();
    d.SetText("cboThresh", threshold);
    d.PressOk();
  }
  EXPECT_THAT(
      dialogue.Recalled().Entries(),
      ElementsAre("MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 5", "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 4",
                  "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 3", "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 2"));
  d.Open();
  EXPECT_EQ(d.Items("cboPreview").size(), 4u);
  d.Choose("cboPreview", "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 3");
  EXPECT_EQ(d.Text("txtPreview"), "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 3");
  d.Control("txtPreview").SetFocus();
  d.PressOk();
  EXPECT_THAT(
      dialogue.Recalled().Entries(),
      ElementsAre("MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 5", "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 4",
                  "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 3", "MARkov X1-X10;ORDer 0;COUnts X11, X12;THR 2"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
