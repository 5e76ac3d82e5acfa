// The Copy Special dialogue driven by the names of its controls: the clipboard it fills, the
// main window told, and its defaults at every opening with the last choices behind Reset.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/copy_special/copy_special_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/richtext/rtf.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::richtext::RichDocument;

TEST(CopySpecialDialogue, CopiesTheSelectionAndOpensWithItsDefaults) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 3}}));
  bench.program.outputSelection = RichDocument::FromPlainText("  Height      Site\r\n   1.500     north\r\n");
  Dialogue dialogue{kCopySpecialForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Copy output in special format");
  EXPECT_EQ(d.Text("optText"), "1");
  d.Tick("chkTab");
  d.SaveScreenshot("dlg_CopySpecial");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.program.clipboard.Text(), "  Height\tSite\r\n   1.500\tnorth\r\n");
  EXPECT_EQ(bench.program.clipboardFilled, 1);
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  // It opens with its defaults; Reset brings the last OK's choices back.
  d.Open();
  EXPECT_EQ(d.Text("chkTab"), "0");
  d.PressReset();
  EXPECT_EQ(d.Text("chkTab"), "1");
  d.SetValue("optRTF", 1);
  d.Untick("chkTab");
  d.PressOk();
  EXPECT_EQ(bench.program.clipboard.Text(), "");  // the rich text alone
  EXPECT_EQ(bench.program.clipboard.RichText(), ui::richtext::WriteRtf(bench.program.outputSelection));
  EXPECT_EQ(bench.program.clipboardFilled, 2);
}

}  // namespace
}  // namespace tolvar::dialogues::data
