// The join dates dialogue driven by name: proposed columns, the "Other" worksheet and its question
// before writing into a file that exists, the saved date picker.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/dialogues/manage/join_dates/join_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/manage/join_dates/tests/join_years.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class JoinDatesDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(JoinDatesDialogueTest, ProposesColumnsAndSavesTheStartingDate) {
  bench.OpenWorksheet(Years(3, 3), "Rain.wor");
  Dialogue dialogue{kJoinDatesForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "X4");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkDate");
  EXPECT_EQ(d.Text("cboDate"), "X5");
  auto& picker = static_cast<ui::DatePicker&>(d.Control("dtFrom"));
  picker.SetValue({1961, 3, 15});
  d.SaveScreenshot("dlg_JoinDates");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X3;INTo X4;OMIt -99.5;DATe X5 1961 3 15"));
  EXPECT_TRUE(bench.output.Text().empty());

  // The date picker is among the saved controls.
  d.Open();
  EXPECT_EQ(d.Text("dtFrom"), "1961-03-15");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  // "Other": X1 and X2 in the new worksheet.
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("cboInto"), "X1");
  EXPECT_EQ(d.Text("cboDate"), "X2");
  EXPECT_TRUE(d.Usable("txtColumns"));
  d.PressCancel();
}

TEST_F(JoinDatesDialogueTest, AsksBeforeWritingIntoAWorksheetThatExists) {
  bench.OpenWorksheet(Years(2, 2), "Rain.wor");
  std::ofstream(bench.program.workingFolder + "old.wor") << "x";
  Dialogue dialogue{kJoinDatesForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X2");
  d.Tick("optWs", 1);
  // Browse: a file that exists empties the value column, so OK waits for one to be named.
  bench.prompts.AnswerFile(bench.program.workingFolder + "old.wor");
  d.Click("cmdBrowse");
  EXPECT_EQ(bench.prompts.Questions().back().file.title, "Select Worksheet");
  EXPECT_EQ(d.Text("txtWsName"), bench.program.workingFolder + "old.wor");
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X1");
  bench.prompts.Answer(ui::Reply::No, "exists already");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  bench.prompts.Answer(ui::Reply::Yes, "exists already");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X2;INTo X1;OMIt -99.5;File @old.wor\r\nOPEn @old.wor:DED on\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
