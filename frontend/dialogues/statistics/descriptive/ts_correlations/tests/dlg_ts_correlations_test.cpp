// The time-series correlations dialogue driven by the names of its controls: the save boxes'
// first proposals, the second column's controls, the greyed "Partial correlations" that is
// unticked on the way back to autocorrelations, the missing second column, and OK's command
// with no caption in the output window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_form.h"
#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_command.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 "sales", X2 and X3 of 30 values, then `empty` empty columns.
worksheet::Worksheet Series(int empty) {
  // An unnamed column has an empty name. The resize adds default entries, which stand for the
  // empty columns: Series(6) makes X4 to X9 empty.
  std::vector<dialogues::testing::ColumnSpec> columns = {{"sales", 30}, {"", 30}, {"", 30}};
  columns.resize(3 + empty);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The cast to a reference throws if the named control is not a label, so a wrong name cannot pass
// unnoticed.
std::string CaptionOf(DialogueDriver& d, std::string_view label) {
  return dynamic_cast<ui::Label&>(d.Control(label)).Caption();
}

// The members are built in the order declared, so the bench must come before the dialogue that
// uses its services, and the dialogue before its driver.
class TsCorrelationsDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Series(6)); }
  DialogueBench bench;
  Dialogue dialogue{kTsCorrelationsForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(TsCorrelationsDialogueTest, TheSaveBoxesProposeTheFirstTwoEmptyColumns) {
  const struct {
    int empty;
    const char* correlations;
    const char* lags;
  } kCases[] = {{6, "X4", "X5"}, {1, "X4", ""}, {0, "", ""}};
  // Each case has its own bench and worksheet in place of the fixture's. With one empty column the
  // correlations take X4 and nothing is left for the lags.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.empty);
    DialogueBench own;
    own.OpenWorksheet(Series(c.empty));
    Dialogue shown(kTsCorrelationsForm, own.services);
    DialogueDriver driver(shown);
    driver.Open();
    EXPECT_EQ(shown.Caption(), "Auto and CrossCorrelations");
    EXPECT_THAT(driver.Items("cboData"), ElementsAre("X1(sales)", "X2", "X3"));
    EXPECT_FALSE(driver.Usable("cmdOkay"));
    EXPECT_FALSE(driver.Usable("fraSave"));
    driver.Tick("chkSave");
    EXPECT_EQ(driver.Text("cboCorrelations"), c.correlations);
    EXPECT_EQ(driver.Text("cboLagInto"), c.lags);
    driver.PressCancel();
  }
}

TEST_F(TsCorrelationsDialogueTest, AGreyedPartialIsUntickedOnTheWayBackToAutocorrelations) {
  d.Open();
  EXPECT_FALSE(d.Usable("cboData2"));
  EXPECT_EQ(CaptionOf(d, "Label1"), "Data column");
  d.Tick("optCross");
  EXPECT_TRUE(d.Usable("lblData2"));
  EXPECT_TRUE(d.Usable("cboData2"));
  EXPECT_EQ(CaptionOf(d, "Label1"), "First data column");
  EXPECT_FALSE(d.Usable("chkPartial"));

  d.Choose("cboData2", "X2");
  // "2" is the greyed state, neither ticked nor clear. It must follow both a choice from the list
  // and typed text, so both ways are tried.
  EXPECT_EQ(d.Text("chkPartial"), "2");
  d.SetText("cboData2", "");
  EXPECT_EQ(d.Text("chkPartial"), "0");
  d.SetText("cboData2", "X3");
  EXPECT_EQ(d.Text("chkPartial"), "2");

  // X3 is still in cboData2 here, so it is the switch to autocorrelations, not an emptied box,
  // that must clear the greyed state.
  d.Tick("optAuto");
  EXPECT_FALSE(d.Usable("cboData2"));
  EXPECT_EQ(CaptionOf(d, "Label1"), "Data column");
  EXPECT_TRUE(d.Usable("chkPartial"));
  EXPECT_EQ(d.Text("chkPartial"), "0");

  d.Choose("cboData", "X1");
  d.Tick("chkSave");
  d.Tick("chkPlot");
  d.SetText("txtLag", "12");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // X1 has a name, so it is sent as 'sales'. There is no "par", since the greyed box went back to
  // "0".
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ACF 'sales';lag 12;plo;sto X4 X5"));
  EXPECT_EQ(bench.output.Text(), "");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));

  // The next showing: the values come back, a ticked Partial among them.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X1(sales)");
  EXPECT_EQ(d.Text("txtLag"), "12");
  EXPECT_EQ(d.Text("cboCorrelations"), "X4");
  EXPECT_TRUE(d.Usable("fraSave"));
  d.Tick("chkPartial");
  // With no column for the correlations the whole "sto" part is dropped, although the save frame
  // was still in use.
  d.SetText("cboCorrelations", "");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "ACF 'sales';par;lag 12;plo");
}

TEST_F(TsCorrelationsDialogueTest, CrossCorrelationsWithoutASecondColumnStayOpenWithTheirValues) {
  d.Open();
  d.Choose("cboData", "X2");
  d.Tick("optCross");
  d.Tick("chkSave");
  d.SaveScreenshot("dlg_TsCorrelations");
  // The answer is set before OK is pressed, because the message comes up during the press.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kTsSecondColumnMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(d.Text("cboData"), "X2");
  EXPECT_EQ(d.Text("optCross"), "1");

  // Only the second column is added. The save columns proposed before the refusal are still there,
  // so X4 and X5 are sent; X2 and X3 have no names and go by their references.
  d.Choose("cboData2", "X3");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CCF X2 X3;sto X4 X5"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
