// The indicator columns dialogue driven by name: proposed columns, x variables of the factor's
// length, and too few free columns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/indicator/indicator_command.h"
#include "frontend/dialogues/manage/indicator/indicator_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 a variate of 20 values, X2 a factor of 4 levels (20 values), X3 a variate of 50 values,
// X4 a factor of 50 values, X5 onwards free.
worksheet::Worksheet IndicatorSample(int freeColumns) {
  // Each factor has one variate of its own length beside it, so the x variable list shows whether
  // it follows the factor.
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"", 20}, {"", 20, 0, worksheet::kFactor}, {"", 50}, {"", 50, 0, worksheet::kFactor}};
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  // One less than the number of levels: 3 here for the 4 levels of X2, and 1 below for the 2
  // levels of X4. The vector counts from 0, so columns[1] is X2.
  ws.columns[1].degreesOfFreedom = 3;
  // Rewrites the values in place as level numbers 1 to 4; a value of 7, for example, becomes 1 + 7
  // % 4 = 4.
  for (double& v : ws.columns[1].values) v = 1 + static_cast<int>(v) % 4;
  ws.columns[3].degreesOfFreedom = 1;
  for (double& v : ws.columns[3].values) v = 1 + static_cast<int>(v) % 2;
  return ws;
}

// Lists the entries in order, including the empty one at the end that the expectations below spell
// out.
std::vector<std::string> IndicatorItems(DialogueDriver& d, std::string_view name) {
  // The cast is unchecked, so the name must belong to a combo box.
  auto& combo = static_cast<ui::ComboBox&>(d.Control(name));
  std::vector<std::string> items;
  for (int i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
  return items;
}

// Walks through the options on a 4-level factor, sends the command, then reopens to see that the
// choices were kept and that another factor changes the x variables.
TEST(IndicatorDialogue, ProposesFreeColumnsAndXVariablesOfTheFactorsLength) {
  DialogueBench bench;
  bench.OpenWorksheet(IndicatorSample(6));
  Dialogue dialogue(kIndicatorForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Indicator (dummy) variables");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(IndicatorItems(d, "cboData"), ElementsAre("X2", "X4", ""));
  d.Choose("cboData", "X2");
  // optLast is ticked from the start, so one of the four levels is left out and three columns are
  // proposed.
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  d.Tick("optNone");
  EXPECT_EQ(d.Text("txtInto"), "X5-X8");
  // Leaving a level out again brings the proposal back to X5-X7, as the command below shows.
  d.Tick("optFirst");
  d.Tick("chkOptions");
  // X3 is a variate too, but its 50 values do not match the 20 of X2.
  EXPECT_THAT(IndicatorItems(d, "cboData2"), ElementsAre("X1", ""));
  d.Choose("cboData2", "X1");
  d.SaveScreenshot("dlg_Indicator");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("INDicator X2 X5-X7;VARiable X1;FIRst"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  d.Open();
  EXPECT_EQ(d.Text("optFirst"), "1");
  // X4 has 50 values, so the list turns over from X1 to X3.
  d.Choose("cboData", "X4");
  EXPECT_THAT(IndicatorItems(d, "cboData2"), ElementsAre("X3", ""));
  d.Tick("optLevel");
  EXPECT_TRUE(d.Usable("txtLevel"));
  d.PressCancel();
}

// Two columns are free where three are needed; the proposal is then empty rather than a shorter
// list.
TEST(IndicatorDialogue, TooFewFreeColumnsAreSaidAndNothingIsSent) {
  DialogueBench bench;
  bench.OpenWorksheet(IndicatorSample(2));
  Dialogue dialogue(kIndicatorForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X2");
  EXPECT_EQ(d.Text("txtInto"), "");
  // The answer is set up first because the message appears while PressOk is running.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoIndicatorColumnsMessage));
  d.PressOk();
  // A refusal leaves the dialogue open, so the user can correct the values.
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].text, kNoIndicatorColumnsMessage);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
