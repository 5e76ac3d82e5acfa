// Penman-Monteith evaporation as the user works it, over a year of daily weather with the site
// columns: what opening offers (the forms that need no conversion when the named columns are
// there), the boxes and captions each form shows, when OK and the Names frame come, the macro
// boxes, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/penman/dlg_penman_m.h"
#include "frontend/dialogues/climatic/penman/tests/penman_weather.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::PenmanWeather;

class DlgPenmanTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(PenmanWeather(), "weather.wor"); }

  // Sunshine in cal/cm2, wind in km per day, maximum and minimum temperatures and relative
  // humidities: every box filled from the weather columns.
  static void FillWeather(DialogueDriver& d) {
    d.SetValue("OptRad", 1, 1);
    d.SetText("cboRad", "X1(sunhrs)");
    d.SetValue("OptWind", 1, 0);
    d.SetText("cboWind", "X2(wind)");
    d.SetValue("OptTemp", 1, 0);
    d.SetValue("OptHum", 1, 0);
  }

  static std::string Caption(const DialogueDriver& d, std::string_view label, int index) {
    return dynamic_cast<ui::Label&>(d.Control(label, index)).Caption();
  }

  DialogueBench bench;
};

const std::vector<std::string> kBoxes = {"cboTemp(1)", "cboHum(1)", "cboHum(2)", "cboHum(3)", "FraChange", "ChkPenGraph"};

TEST_F(DlgPenmanTest, AWorksheetWithTheNamedColumnsOpensOnTheFormsThatNeedNoConversion) {
  bench.OpenWorksheet(PenmanWeather({.sunshine = "suh", .wind = "MSC", .tmax = "tmean", .rhmax = "ed"}), "named.wor");
  dlg_Penman_M dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Penman-Monteith Evapotranspiration");
  EXPECT_EQ(d.Text("OptRad", 0), "1");
  EXPECT_EQ(d.Text("cboRad"), "X1(suh)");
  EXPECT_EQ(d.Text("OptWind", 2), "1");
  EXPECT_EQ(d.Text("cboWind"), "X2(msc)");
  EXPECT_EQ(d.Text("OptTemp", 1), "1");
  EXPECT_EQ(d.Text("cboTemp", 0), "X3(tmean)");
  EXPECT_EQ(d.Text("OptHum", 4), "1");
  EXPECT_EQ(d.Text("cboHum", 0), "X5(ed)");
  EXPECT_THAT(d.Showing(kBoxes), IsEmpty());
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkPenman");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("restore:warn off\r\n@pencalc 0"));
}

TEST_F(DlgPenmanTest, EachFormOffersItsNamedColumnsUnderItsCaptions) {
  dlg_Penman_M dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // sunhrs, wind, tmax, tmin, RHmax, RHmin: nothing fits the forms chosen at first.
  EXPECT_EQ(d.Text("OptRad", 2), "1");
  EXPECT_EQ(d.Text("cboRad"), "");
  EXPECT_EQ(d.Text("cboHum", 0), "");
  EXPECT_EQ(Caption(d, "lblTemp", 0), "Mean");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("chkPenman"));
  EXPECT_THAT(d.Items("cboWind"), ElementsAre("X1(sunhrs)", "X2(wind)", "X3(tmax)", "X4(tmin)", "X5(RHmax)",
                                              "X6(RHmin)", "X7(Const)", "X8(Date)"));

  d.SetValue("OptTemp", 1, 0);
  EXPECT_EQ(d.Text("cboTemp", 0), "X3(tmax)");
  EXPECT_EQ(d.Text("cboTemp", 1), "X4(tmin)");
  EXPECT_EQ(Caption(d, "lblTemp", 0), "Max");
  EXPECT_EQ(Caption(d, "lblTemp", 1), "Min");
  d.SetValue("OptHum", 1, 0);
  EXPECT_EQ(d.Text("cboHum", 0), "X5(RHmax)");
  EXPECT_EQ(d.Text("cboHum", 1), "X6(RHmin)");
  EXPECT_EQ(Caption(d, "lblHum", 0), "RH Maximum");
  EXPECT_EQ(Caption(d, "lblHum", 1), "RH Minimum");
  EXPECT_THAT(d.Showing(kBoxes), ElementsAre("cboTemp(1)", "cboHum(1)"));
  // A temperature box keeps its text when the form finds no column; the other boxes do not.
  d.SetValue("OptTemp", 1, 1);
  EXPECT_EQ(d.Text("cboTemp", 0), "X3(tmax)");
  d.SetValue("OptHum", 1, 5);
  EXPECT_EQ(d.Text("cboHum", 0), "");

  d.SetValue("OptRad", 1, 1);
  d.SetText("cboRad", "X1(sunhrs)");
  d.SetValue("OptWind", 1, 0);
  d.SetText("cboWind", "X2(wind)");
  d.SetText("cboHum", "X4(tmin)", 0);
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("chkPenman"));
  // The mean temperature from the column tmax: named 'Tmean' or copied, as the Names frame says.
  EXPECT_THAT(d.Showing(kBoxes), ElementsAre("FraChange"));
}

TEST_F(DlgPenmanTest, WetAndDryBulbMaxMinNeedsAllFourBoxes) {
  dlg_Penman_M dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  FillWeather(d);
  d.SetValue("OptHum", 1, 2);
  EXPECT_THAT(d.Showing(kBoxes), ElementsAre("cboTemp(1)", "cboHum(1)", "cboHum(2)", "cboHum(3)"));
  const char* captions[] = {"Wet bulb Max", "Wet bulb Min", "Dry bulb Max", "Dry bulb Min"};
  const char* columns[] = {"X5(RHmax)", "X6(RHmin)", "X3(tmax)", "X4(tmin)"};
  for (int box = 0; box < 4; ++box) {
    EXPECT_EQ(Caption(d, "lblHum", box), captions[box]);
    EXPECT_EQ(d.Text("cboHum", box), "");
    EXPECT_FALSE(d.Usable("cmdOkay")) << box;
    d.SetText("cboHum", columns[box], box);
  }
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkPenman");
  d.Tick("ChkPenGraph");
  d.SaveScreenshot("dlg_Penman_M");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SetText("cboHum", " ", 3);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("chkPenman"));
  d.SetText("cboHum", "X4(tmin)", 3);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("restore:warn off\r\n'mjo='sunhrs'/23.9\r\n'msc='wind'*0.011574\r\n'tmean=('tmax' + 'tmin')/2\r\n"
                          "'ed'=0.611*exp(17.27*'RHmax'/('RHmax'+237.3))-'const(6)*('tmax'-'RHmax')\r\n"
                          "'ed'=('ed+0.611*exp(17.27*'RHmin'/('RHmin'+237.3))-'const(6)*('tmin'-'RHmin'))/2\r\n"
                          "@pencalc 1"));
}

TEST_F(DlgPenmanTest, TheNamesFrameShowsWhileAChosenColumnWouldBeRenamed) {
  dlg_Penman_M dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const std::vector<std::string> names = {"FraChange"};
  EXPECT_THAT(d.Showing(names), IsEmpty());
  d.SetValue("OptRad", 1, 0);
  d.SetText("cboRad", "X1(sunhrs)");
  EXPECT_THAT(d.Showing(names), ElementsAre("FraChange"));
  d.SaveScreenshot("dlg_Penman_M_names");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SetValue("OptRad", 1, 1);  // cal/cm2 is converted, never renamed
  EXPECT_THAT(d.Showing(names), IsEmpty());
  d.SetText("cboHum", "X6(RHmin)", 0);  // vapour pressure from a column of another name
  EXPECT_THAT(d.Showing(names), ElementsAre("FraChange"));
  d.SetText("cboHum", "X6", 0);
  EXPECT_THAT(d.Showing(names), ElementsAre("FraChange"));
  d.SetText("cboHum", "rh", 0);
  EXPECT_THAT(d.Showing(names), IsEmpty());
  // The macro's graph box shows while the macro is asked for.
  EXPECT_THAT(d.Showing({"ChkPenGraph"}), IsEmpty());
  d.SetValue("OptHum", 1, 0);
  d.SetText("cboRad", "X1(sunhrs)");
  d.SetText("cboWind", "X2(wind)");
  d.SetText("cboTemp", "X3(tmax)", 0);
  d.Tick("chkPenman");
  EXPECT_THAT(d.Showing({"ChkPenGraph"}), ElementsAre("ChkPenGraph"));
  d.Untick("chkPenman");
  EXPECT_THAT(d.Showing({"ChkPenGraph"}), IsEmpty());
}

TEST_F(DlgPenmanTest, RefusalsKeepTheDialogueOpenAndSendNothing) {
  struct Case {
    worksheet::Worksheet ws;
    std::string message;
  };
  worksheet::Worksheet noDate = PenmanWeather();
  noDate.columns[7].name = "Days";
  worksheet::Worksheet shortTmin = PenmanWeather();
  shortTmin.columns[3].values.resize(300);
  const Case kCases[] = {
      {noDate, std::string(kPenmanSiteColumnsMessage)},
      {shortTmin, std::string(kPenmanLengthsMessage)},
  };
  for (const Case& c : kCases) {
    bench.OpenWorksheet(c.ws, "refused.wor");
    dlg_Penman_M dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    FillWeather(d);
    bench.prompts.Answer(ui::Reply::Ok, c.message);
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << c.message;
    EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  }
}

TEST_F(DlgPenmanTest, ResetPutsBackTheFormsAndTheBoxes) {
  {
    dlg_Penman_M dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    FillWeather(d);
    d.PressOk();
    d.Open();
    // Opening offers the forms' named columns again; Reset brings back what was sent.
    EXPECT_EQ(d.Text("OptRad", 1), "1");
    EXPECT_EQ(d.Text("cboRad"), "");
    d.SetText("cboWind", "");
    d.PressReset();
    EXPECT_EQ(d.Text("cboRad"), "X1(sunhrs)");
    EXPECT_EQ(d.Text("cboWind"), "X2(wind)");
    EXPECT_EQ(d.Text("cboTemp", 1), "X4(tmin)");
    EXPECT_TRUE(d.Usable("cmdOkay"));
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
