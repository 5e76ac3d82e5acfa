// The heat-sum dialogue driven by the names of its controls over a year of daily weather: the
// lists, OK enabled by the two temperature boxes, the boxes that the two check boxes show, OK
// sending the command with the blank thresholds written back and restored, the worksheet
// scrolled to the lowest result column, and a refusal that keeps the dialogue open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"
#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

// Members are built in the order they are declared, and each takes the one before it: the dialogue
// binds to the bench's services and the driver to the dialogue. Moving bench below the others
// would hand the dialogue services that do not exist yet. The dialogue is also built before SetUp
// opens the worksheet, so each test calls Open itself.
class DegreeDayDialogueTest : public ::testing::Test {
 protected:
  // Twelve columns leave X7 to X12 empty beside the six that hold data, so the data lists and the
  // Into lists have nothing in common.
  void SetUp() override { bench.OpenWorksheet(climatic::testing::WeatherWorksheet({.columns = 12}), "weather.wor"); }

  DialogueBench bench;
  Dialogue dialogue{kDegreeDayForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(DegreeDayDialogueTest, TheListsAndTheBoxesTheCheckBoxesShow) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Accumulated temperatures (degree days)");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(sunhrs)", "X2(wind)", "X3(tmax)", "X4(tmin)", "X5(RHmax)", "X6(RHmin)"));
  EXPECT_EQ(d.Items("cboData2"), d.Items("cboData"));
  EXPECT_THAT(d.Items("cboInto"), ElementsAre("X7", "X8", "X9", "X10", "X11", "X12"));
  EXPECT_EQ(d.Items("cboInto2"), d.Items("cboInto"));
  for (const char* box : {"cboData", "cboData2", "cboInto", "cboInto2", "txtFrom", "txtTo"}) EXPECT_EQ(d.Text(box), "") << box;
  EXPECT_EQ(d.Text("txtLower"), "0");
  EXPECT_EQ(d.Text("txtUpper"), "999");
  EXPECT_EQ(d.Control("cboInto").ToolTipText(), "Saves the accumulated temperatures");

  const std::vector<std::string> kBoxes = {"cboInto2", "lblRestrict", "txtFrom", "lblAnd", "txtTo"};
  const struct {
    bool daily, restrict;
    std::vector<std::string> shown;
  } kCases[] = {
      {false, false, {}},
      {true, false, {"cboInto2"}},
      {true, true, {"cboInto2", "lblRestrict", "txtFrom", "lblAnd", "txtTo"}},
      {false, true, {"lblRestrict", "txtFrom", "lblAnd", "txtTo"}},
      {false, false, {}},
  };
  // The rows run on one open dialogue and change one check box at a time, so each box is seen
  // going on and off while the other keeps its state.
  for (const auto& c : kCases) {
    d.SetValue("chkSaveDaily", c.daily ? 1 : 0);
    d.SetValue("chkRestrict", c.restrict ? 1 : 0);
    EXPECT_EQ(d.Showing(kBoxes), c.shown) << c.daily << c.restrict;
  }
  // The layout is checked twice, here with the optional boxes hidden and again below with the form
  // filled in and every box ticked.
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.Choose("cboData2", "X3(tmax)");
  d.Choose("cboData", "X4(tmin)");
  d.Choose("cboInto", "X8");
  d.SetText("txtLower", "10");
  d.SetText("txtUpper", "30");
  d.Tick("chkSaveDaily");
  d.Choose("cboInto2", "X7");
  d.Tick("chkRestrict");
  d.SetText("txtFrom", "100");
  d.SetText("txtTo", "200");
  d.SaveScreenshot("dlg_DegreeDay");
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
  // Cancel is pressed on a completely filled form, so an empty list shows that filling it in sends
  // nothing by itself.
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(DegreeDayDialogueTest, OkNeedsBothTemperatureBoxes) {
  d.Open();
  const struct {
    const char* minimum;
    const char* maximum;
    bool ok;
  } kCases[] = {
      {"", "", false}, {"X4(tmin)", "", false}, {"", "X3", false}, {"  ", "X3", true}, {"X4(tmin)", "X3(tmax)", true},
  };
  // OK asks only for text in both boxes. Two blanks therefore enable it, while an empty string in
  // either box does not.
  for (const auto& c : kCases) {
    d.SetText("cboData", c.minimum);
    d.SetText("cboData2", c.maximum);
    EXPECT_EQ(d.Usable("cmdOkay"), c.ok) << "'" << c.minimum << "' '" << c.maximum << "'";
  }
  d.PressCancel();
}

TEST_F(DegreeDayDialogueTest, OkSendsWritesTheBlankThresholdsBackAndTheyComeBack) {
  d.Open();
  d.Choose("cboData", "X4(tmin)");
  d.Choose("cboData2", "X3(tmax)");
  // One threshold is empty and the other a single blank. Both count as not given and go out as 0
  // and 999.
  d.SetText("txtLower", "");
  d.SetText("txtUpper", " ");
  d.Choose("cboInto", "X9");
  d.Tick("chkSaveDaily");
  d.Choose("cboInto2", "X8");
  d.Tick("chkRestrict");
  d.SetText("txtTo", "200");
  d.Tick("optSine", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // txtFrom was left empty, so the command has TO 200 and no FROm part.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DEGree 'tmin' 'tmax' X8;SUM X9;REStrict 0 999;TO 200;NOSine"));
  // X8, the daily column, lies below X9, the sum, so the worksheet scrolls to 8 although X9 was
  // chosen first.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 8"));
  ASSERT_FALSE(bench.output.appends.empty());
  EXPECT_THAT(bench.output.appends.front().text, HasSubstr("Accumulated temperatures (degree days)"));

  // The kept values come back for this worksheet, the thresholds as sent; the Into boxes never.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X4(tmin)");
  EXPECT_EQ(d.Text("cboData2"), "X3(tmax)");
  EXPECT_EQ(d.Text("txtLower"), "0");
  EXPECT_EQ(d.Text("txtUpper"), "999");
  EXPECT_EQ(d.Text("txtTo"), "200");
  // Nothing is typed after reopening, so OK is usable only because both temperature boxes were
  // restored.
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // A usable txtTo or cboInto2 shows that the check box revealing it was restored as well.
  EXPECT_TRUE(d.Usable("txtTo"));
  EXPECT_TRUE(d.Usable("cboInto2"));
  EXPECT_EQ(d.Text("optSine", 1), "1");
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_EQ(d.Text("cboInto2"), "");
  d.PressCancel();
}

TEST_F(DegreeDayDialogueTest, ARefusalKeepsTheDialogueOpenAndSendsNothing) {
  d.Open();
  d.Choose("cboData", "X4(tmin)");
  d.Choose("cboData2", "X3(tmax)");
  d.SetText("cboInto", "X9;NOSine");
  // The answer is queued before OK is pressed, because the message appears during PressOk.
  bench.prompts.Answer(ui::Reply::Ok, "The column for the heat sum cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("cboInto", "X9");
  d.PressOk();
  // Only the column was corrected on the dialogue that stayed open. Neither check box is ticked,
  // so no daily column is named, yet the thresholds still go out at their starting values.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DEGree 'tmin' 'tmax';SUM X9;REStrict 0 999;SINe"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
