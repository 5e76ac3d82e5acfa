// The copy columns dialogue driven by name: proposed targets, the kinds, the other
// worksheet's controls and its Browse, and the question before a whole worksheet goes into a
// filled one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::ItemsOf;

// X1 to X3 of 5 values, X4 to X14 free.
worksheet::Worksheet CopySample() {
  // The name on X2 lets the tests see how a named column is listed, as "X2(Height)".
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 5}, {"Height", 5}, {"", 5}};
  for (int i = 0; i < 11; ++i) columns.push_back({"", 0});
  return dialogues::testing::WorksheetWithColumns(columns);
}

TEST(CopyColumnsDialogue, ProposesTargetsOfTheKindAndSendsTheCopy) {
  DialogueBench bench;
  bench.OpenWorksheet(CopySample());
  Dialogue dialogue(kCopyColumnsForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Duplicate (copy/paste) columns");
  // OK waits for both data and targets, and neither is filled yet. The file name box is hidden
  // because the current worksheet is the source at first.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("txtFileName"));
  EXPECT_THAT(ItemsOf(d, "lstData"), ElementsAre("X1", "X2(Height)", "X3"));
  d.SetText("txtData", "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X4-X6");
  // Typing over the proposal holds, because targets are derived again only when the data or the
  // transpose tick changes. Two targets for three columns must then be refused.
  d.SetText("txtInto", "X10-X11");
  // The answer is set up before OK is pressed, since the message is raised and answered inside
  // that call.
  bench.prompts.Answer(ui::Reply::Ok, "3" + std::string(kColumnsNeededMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtInto", "X10-X12");
  d.SaveScreenshot("dlg_Duplicate");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COPy X1-X3;INTo X10-X12"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  // The last number follows the first target, X10, so the worksheet window moves to where the copy
  // lands.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 10"));

  // Transposing proposes one free column per row of the first column; labels cannot transpose
  // and list free label columns first.
  d.Open();
  // Ticked before the data is entered, so the proposal counts rows from the start: X2 has 5
  // values, which gives X4-X8 where a plain copy would need X4 alone.
  d.Tick("chkTranspose");
  d.SetText("txtData", "X2");
  EXPECT_EQ(d.Text("txtInto"), "X4-X8");
  d.SetText("txtData", "");
  EXPECT_EQ(d.Text("txtInto"), "");
  // The tick set above is still on at this point, so the "0" below shows that choosing labels
  // removed it and not that it was never set.
  d.Tick("optType", 1);
  EXPECT_EQ(d.Text("chkTranspose"), "0");
  EXPECT_FALSE(d.Usable("chkTranspose"));
  // X1 to X3 are missing because they hold data.
  EXPECT_THAT(ItemsOf(d, "lstInto"), ElementsAre("L1", "L2", "X4", "X5", "X6", "X7", "X8", "X9", "X10", "X11", "X12",
                                                   "X13", "X14"));
  d.PressCancel();
}

TEST(CopyColumnsDialogue, AWholeWorksheetIntoAFilledOneIsAskedAndCancelSendsNothing) {
  DialogueBench bench;
  bench.OpenWorksheet(CopySample());
  const std::string other = (bench.Folder() / "other.wor").string();
  worksheet::SaveWorksheetFile(CopySample(), other);
  Dialogue dialogue(kCopyColumnsForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optAnother");
  // The list shows the open worksheet's columns, which say nothing about the other file, so it is
  // hidden and the tip takes its place.
  EXPECT_FALSE(d.Usable("lstData"));
  EXPECT_EQ(d.Control("txtData").ToolTipText(),
            "When copying from another worksheet, you need to know what to copy over.");
  d.SetText("txtFileName", other);
  d.Tick("chkWhole");
  // A whole worksheet needs neither data nor targets, so OK is usable with both texts empty while
  // their boxes are hidden.
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("txtInto"));
  bench.prompts.Answer(ui::Reply::Cancel, std::string(kReceiverNotEmptyMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  bench.prompts.Answer(ui::Reply::Ok, std::string(kReceiverNotEmptyMessage));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // ASSERT stops the test here if nothing was sent, so the element read below exists.
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  // Only the two ends are checked, because the folder between them belongs to the test bench and
  // is not a fixed text.
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::StartsWith("INPut @"));
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::EndsWith("other.wor"));

  // Reset brings the other worksheet back; choosing it again empties the data.
  d.Open();
  // All three values are kept by the form. The tick on chkWhole can only survive if optAnother
  // comes back as well, since it is removed whenever the current worksheet is the source.
  EXPECT_EQ(d.Text("optAnother"), "1");
  EXPECT_EQ(d.Text("txtFileName"), other);
  EXPECT_EQ(d.Text("chkWhole"), "1");
  d.PressCancel();
}

TEST(CopyColumnsDialogue, BrowseChoosesAnExistingWorksheetAndStartsNextTimeInItsFolder) {
  DialogueBench bench;
  bench.OpenWorksheet(CopySample());
  Dialogue dialogue(kCopyColumnsForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optAnother");
  bench.prompts.AnswerFile("/data/sites/other.wor");
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtFileName"), "/data/sites/other.wor");
  // An empty optional stands for a cancelled file prompt.
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowse");
  EXPECT_EQ(d.Text("txtFileName"), "/data/sites/other.wor");  // cancelled: unchanged
  const auto& asked = bench.prompts.Questions();
  ASSERT_EQ(asked.size(), 2u);
  // The form gives only "Worksheet" as the title; "Open" is put in front of it on the way to the
  // prompt.
  EXPECT_EQ(asked[0].file.title, "Open Worksheet");
  EXPECT_EQ(asked[0].file.flags, ui::kFileMustExist | ui::kFileHideReadOnly);
  EXPECT_EQ(asked[0].file.defaultExtension, ".wor");
  // Only the start is compared, as the filter reaches the prompt with a closing bar that the
  // form's text does not have.
  EXPECT_THAT(asked[0].file.filter, ::testing::StartsWith("Worksheets (*.wor)|*.wor|Backups (*.bak)|*.bak|"));
  // With nothing chosen yet the first prompt starts in the working folder. The second starts in
  // the folder of the file chosen by the first, with its closing slash.
  EXPECT_EQ(asked[0].file.initialFolder, bench.program.WorkingFolder());
  EXPECT_EQ(asked[1].file.initialFolder, "/data/sites/");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
