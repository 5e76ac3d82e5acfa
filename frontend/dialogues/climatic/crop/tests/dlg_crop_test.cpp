// The crop performance index dialogue driven by the names of its controls over a season of ten-day
// periods: its opening, the Irrigation tab following "Include irrigation", the result columns
// proposed and picked, the limits from the columns, the start criterion's boxes, the parameter
// column created or edited, the refusals that send nothing, the preview and its recall list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/climatic/crop/crop_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/crop/tests/crop_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::CropDecadeWorksheet;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

constexpr char kCrop[] = "CROp X1;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3";

class CropDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(CropDecadeWorksheet()); }

  ui::TabContainer& Tabs() const { return static_cast<ui::TabContainer&>(d.Control("TabOne1")); }
  // Brings a tab to the front as a click on it would; a tab that cannot be chosen fails the test.
  void ShowTab(int tab) {
    ASSERT_TRUE(Tabs().TabEnabled(tab)) << "tab " << tab << " cannot be chosen";
    Tabs().SetCurrTab(tab);
  }
  std::string Caption(std::string_view label, int index) const {
    return static_cast<ui::Label&>(d.Control(label, index)).Caption();
  }
  int Highest(std::string_view spinner, int index = -1) const {
    return static_cast<ui::UpDown&>(d.Control(spinner, index)).Max();
  }
  // The worked example's entries: rainfall X1, the evaporation and coefficient columns.
  void FillExample() {
    d.Open();
    d.Select("lstData", {"X1"});
    d.Click("cmdData");
    d.Choose("cboEvap", "X5(evap)");
    d.Choose("cboCoeffs", "X4(coef)");
  }
  // Irrigation included, its tab in front.
  void IncludeIrrigation() {
    ShowTab(kCropOptionsTab);
    d.Tick("chkIrrigation");
    ShowTab(kCropIrrigationTab);
  }

  DialogueBench bench;
  Dialogue dialogue{kCropForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(CropDialogueTest, OpensOnMainWithOkWaitingAndTheIrrigationTabOnlyWhileIncluded) {
  d.Open();
  EXPECT_EQ(Tabs().CurrTab(), kCropMainTab);
  EXPECT_FALSE(dialogue.cmdOkay->Enabled());
  EXPECT_FALSE(Tabs().TabEnabled(kCropIrrigationTab));
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1", "X2", "X3", "X4(coef)", "X5(evap)", "X11(irrig)", "X12"));
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  FillExample();
  EXPECT_TRUE(dialogue.cmdOkay->Enabled());
  d.SetText("txtCapacity", " ");
  EXPECT_FALSE(dialogue.cmdOkay->Enabled());
  d.SetText("txtCapacity", "60");

  IncludeIrrigation();
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  ShowTab(kCropOptionsTab);
  d.Untick("chkIrrigation");
  EXPECT_FALSE(Tabs().TabEnabled(kCropIrrigationTab));
  // Every tab with every box ticked still lays out cleanly.
  TickEveryBox(dialogue);
  for (const int tab : {kCropMainTab, kCropStartTab, kCropOptionsTab, kCropIrrigationTab}) {
    ShowTab(tab);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty()) << "tab " << tab;
  }
}

TEST_F(CropDialogueTest, SavingProposesColumnsAndTheIntoListAddsToThem) {
  d.Open();
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Showing({"txtInto", "Optsave(0)", "ChkGraph"}), std::vector<std::string>{});
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("Optsave", 1), "1");
  EXPECT_EQ(d.Text("txtInto"), "X6");
  d.SetValue("Optsave", 1, 0);  // Save all
  EXPECT_EQ(d.Text("txtInto"), "X6-X8");
  EXPECT_EQ(d.Showing({"cmdPreview", "txtPreview", "cboPreview", "FraGraph"}), std::vector<std::string>{});
  d.Tick("ChkGraph");
  EXPECT_EQ(d.Showing({"cmdPreview", "FraGraph"}), std::vector<std::string>{"FraGraph"});
  d.SaveScreenshot("dlg_Crop_Main");

  // The "<" button and a double click add the free columns chosen in the list.
  d.SetText("txtInto", "");
  d.Select("lstInto", {"X9"});
  d.Click("cmdInto");
  d.Select("lstInto", {"X10"});
  d.DoubleClick("lstInto");
  EXPECT_EQ(d.Text("txtInto"), "X9, X10");

  // One year: "Save final value" means nothing and gives way.
  d.SetText("txtData", "X1");
  EXPECT_EQ(d.Text("Optsave", 0), "1");
  EXPECT_FALSE(d.Usable("Optsave", 1));
  EXPECT_EQ(d.Text("txtInto"), "X6");
  d.Untick("chkSave");
  EXPECT_EQ(d.Text("txtInto"), "");
}

TEST_F(CropDialogueTest, TheColumnsAndTheCapacitySetTheLimits) {
  FillExample();
  EXPECT_EQ(Highest("UpDown2"), 36);
  EXPECT_EQ(Highest("UpDownC", 0), 36);
  EXPECT_EQ(Highest("UpDownC", 1), 12);
  EXPECT_EQ(Highest("UpDown1"), 12);
  ShowTab(kCropStartTab);
  d.Tick("optCond");
  d.SetText("txtFrom", "15");
  d.SetText("txtSoil", "50");
  ShowTab(kCropMainTab);
  d.Choose("cboCoeffs", "X5(evap)");  // 36 periods: the crop period stands
  EXPECT_EQ(d.Text("txtFrom"), "15");
  d.Choose("cboCoeffs", "X4(coef)");
  EXPECT_EQ(d.Text("txtFrom"), "1");
  d.SetText("txtCapacity", "40");
  EXPECT_EQ(d.Text("txtSoil"), "40");
  EXPECT_EQ(Highest("UpDownC", 2), 40);
  // The columns of one value a year give the starting periods.
  d.SetText("txtData", "X1-X3");
  EXPECT_THAT(d.Items("cboFrom"), IsEmpty());
}

TEST_F(CropDialogueTest, TheStartCriterionShowsItsBoxesAndAFractionKeepsNoSign) {
  FillExample();
  ShowTab(kCropStartTab);
  EXPECT_EQ(d.Showing({"lblFixed", "lblFixed2", "cboFrom", "UpDown3", "fraCond"}), std::vector<std::string>{"UpDown3"});
  d.SetValue("optTotal", 1, kCropFraction);
  EXPECT_EQ(d.Text("TxtValue"), "0.5");
  EXPECT_EQ(Caption("lblEarly", 1), "then more than");
  EXPECT_EQ(Caption("lblEarly", 2), "evap over");
  d.SaveScreenshot("dlg_Crop_Start");
  EXPECT_FALSE(d.Usable("UpDown3"));
  d.SetText("TxtValue", "-0.5");
  d.SetValue("optTotal", 1, kCropFixed);
  EXPECT_EQ(d.Showing({"lblEarly(0)", "TxtValue", "lblFixed", "lblFixed2", "cboFrom"}),
            (std::vector<std::string>{"lblFixed", "lblFixed2", "cboFrom"}));
  d.SetValue("optTotal", 1, kCropTotal);
  EXPECT_EQ(d.Text("TxtValue"), "30");
  EXPECT_EQ(Caption("lblEarly", 1), "then rainfall >=");

  d.SetValue("optTotal", 1, kCropFraction);
  d.SetText("TxtValue", "-0,5");
  bench.program.dayNumberAnswers = {"60"};
  d.Click("cmdCalendar");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("CROp X1;EVAp 'evap';COEffs 'coef';STArt 60 -0,5 1;SURplus 100 3\r\n"));
  d.Open();  // Reset brings the values back, the fraction without its sign
  EXPECT_EQ(d.Text("TxtValue"), "0,5");
  EXPECT_EQ(d.Text("txtEarly"), "60");
  EXPECT_EQ(d.Text("optTotal", kCropFraction), "1");
}

TEST_F(CropDialogueTest, CreateNewOffersFreeColumnsAndWritesTheDefaultsFirst) {
  FillExample();
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("txtInto"), "X6");
  IncludeIrrigation();
  EXPECT_THAT(d.Items("cboIrrig"), IsEmpty());
  d.SetText("txtIrrigate", "7", 0);
  d.SetValue("optNew", 1, kCropIrrigationNew);
  EXPECT_THAT(d.Items("cboIrrig"), ElementsAre("X7", "X8", "X9", "X10", "X13"));
  EXPECT_EQ(d.Text("txtIrrigate", 0), "1");
  d.Choose("cboIrrig", "X7");
  d.SaveScreenshot("dlg_Crop");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ENTer X7\r\n 1  5000  3  .1  500   0\r\n\r\n"
                          "CROp X1;INTo X6;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3;RES X7\r\n"));
}

TEST_F(CropDialogueTest, EditExistingLoadsTheChosenColumnAndWritesItBack) {
  FillExample();
  IncludeIrrigation();
  d.SetValue("optNew", 1, kCropIrrigationEdit);
  EXPECT_THAT(d.Items("cboIrrig"), ElementsAre("X11(irrig)", "X12"));
  d.Choose("cboIrrig", "X11(irrig)");
  EXPECT_EQ(d.Text("txtIrrigate", 3), "0.050");
  EXPECT_EQ(d.Text("OptOptions", 2), "1");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REStore\r\nWARn off\r\nENTer X11\r\n 2  4000  2.5  .05  300   2\r\n\r\n" +
                                                 std::string(kCrop) + ";RES 'irrig'\r\n"));
}

TEST_F(CropDialogueTest, AMissingParameterOrColumnSendsNothingAndKeepsTheDialogueOpen) {
  FillExample();
  IncludeIrrigation();
  d.SetValue("optNew", 1, kCropIrrigationNew);
  d.SetText("txtIrrigate", "", 2);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kCropIrrigationBlank));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("txtIrrigate", "3", 2);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kCropIrrigationNoColumn));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("txtIrrigate", "a lot", 1);
  d.Choose("cboIrrig", "X8");
  bench.prompts.Answer(ui::Reply::Ok, "Reservoir volume must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

// The number of periods of the drop is read (a 1 is never sent): letters are refused naming the
// box, never dropped from the surplus option; the surplus and the drop go as typed.
TEST_F(CropDialogueTest, ThePeriodsOfTheDropAreANumberOrRefused) {
  FillExample();
  ShowTab(kCropOptionsTab);
  for (const char* typed : {"abc", "2x", "1e300"})
    dialogues::testing::ExpectOkRefuses(bench, d, "txtNoPeriods", typed, "The periods of the drop in index must be a number");
  d.SetText("txtNoPeriods", "2,0");
  d.SetText("txtDrop", "2,5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CROp X1;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 2,5 2\r\n"));
}

TEST_F(CropDialogueTest, ThePreviewShowsTheCropLineAndTheRecallListKeepsOneLineCommandsOnly) {
  FillExample();
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), kCrop);
  d.Click("cmdPreview");  // twice: the command once
  EXPECT_EQ(d.Text("txtPreview"), kCrop);
  d.SetText("txtPreview", "CROp X1;EVAp 45;COEffs 'coef'");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CROp X1;EVAp 45;COEffs 'coef'\r\n"));

  // Three years into three columns: three lines, not recalled.
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("chkSave");
  d.SetValue("Optsave", 1, 0);
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(),
            "CROp X1;INTo X6;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n"
            "CROp X2;INTo X7;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n"
            "CROp X3;INTo X8;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n");
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("CROp X1;EVAp 45;COEffs 'coef'"));
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre("CROp X1;EVAp 45;COEffs 'coef'"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
