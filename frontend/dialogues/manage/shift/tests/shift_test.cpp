// The shift dialogue driven by name: proposed result columns and the month rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/manage/shift/shift_command.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Three year columns of 366 days, then free columns (X6 locked).
worksheet::Worksheet YearColumns(int freeColumns) {
  // X1-X3 take the data, so the loop below starts at X4 and its third column, X6, carries the
  // lock. Fewer than three free columns leave nothing locked.
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 366}, {"", 366}, {"", 366}};
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0, i == 2 ? 1 : 0});
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The bench is a member, so it outlives the Dialogue each test body builds on its services.
class ShiftDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(ShiftDialogueTest, ProposesColumnsAndAsksForTwoMonthsOnlyWhenShiftingByMonth) {
  bench.OpenWorksheet(YearColumns(6), "Rain.wor");
  // The program's month 3 comes back as March in the original month, and the proposed start,
  // September, lies six months on.
  bench.program.startMonth = 3;
  Dialogue dialogue{kShiftForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboOriginalMonth"), "March");
  EXPECT_EQ(d.Text("cboStartMonth"), "September");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  // Three years cut at another month touch four, so with both part years ticked four columns are
  // proposed; unticking the last one below leaves three.
  EXPECT_EQ(d.Text("txtInto"), "X4, X5, X7, X8");  // the locked X6 is never proposed
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Untick("chkLast");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5, X7");

  d.Choose("cboStartMonth", "March");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // the same month twice
  d.Tick("optDays");
  EXPECT_FALSE(d.Usable("cboStartMonth"));
  EXPECT_TRUE(d.Usable("cmdOkay"));  // days need no second month
  d.SetText("txtDays", "abc");
  // The expected prompt is set up before OK is pressed. OK is enabled for "abc" because the number
  // is only judged when the command is built, and the refusal leaves the dialogue open with
  // nothing sent.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDaysMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());
  d.SetText("txtDays", "10");
  d.SaveScreenshot("dlg_Shift");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // ROWs stands where MONth would for a shift by month, and LASt is absent because chkLast was
  // unticked.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SHIft X1-X3;INTo X4, X5, X7;ROWs 10;FIRst"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
