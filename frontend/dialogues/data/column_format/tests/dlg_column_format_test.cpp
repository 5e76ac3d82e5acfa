// The Format data dialogue driven by the names of its controls: its list, the month box,
// Apply and OK handing the formats to the worksheet window, and what it keeps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/column_format/column_format_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class ColumnFormatDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X2 holds no data, so the list has to skip it, while X1 and X3 stay on offer.
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 0}, {"Rain", 10}});
    // The constants count from 0, so index 1 is K2.
    ws.constants[1] = 2.5;
    bench.OpenWorksheet(ws, "rain.wor");
    // April differs from the July chosen below, which lets the test tell the configured month from
    // a restored one.
    bench.program.startMonth = 4;
  }

  DialogueBench bench;
};

TEST_F(ColumnFormatDialogueTest, ListsColumnsThenConstantsAndFormatsThem) {
  // A plain Dialogue works from the form alone, so OK runs the form's builder,
  // ColumnFormatCommand, and not dlg_ColumnFormat::CarryOut.
  Dialogue dialogue{kColumnFormatForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Format data");
  auto& list = static_cast<ui::ListBox&>(d.Control("lstData"));
  // X1, X3 and K2: columns come before constants, so K2 is at index 2.
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "X1(Height)");
  EXPECT_EQ(list.List(2), "K2");
  EXPECT_EQ(static_cast<ui::ComboBox&>(d.Control("cboFormat")).ListCount(), 24);
  // Both buttons wait for a filled txtData, which is still empty at the first opening.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  EXPECT_FALSE(d.Usable("cboMonth"));

  d.Select("lstData", {"X1(Height)", "X3(Rain)", "K2"});
  d.Click("cmdData");
  // Picking writes the bare references, without the names the list shows in brackets.
  EXPECT_EQ(d.Text("txtData"), "X1, X3, K2");
  d.Choose("cboFormat", "Day of year");
  EXPECT_TRUE(d.Usable("cboMonth"));
  EXPECT_EQ(d.Text("cboMonth"), "April");  // the configured start of the climatic year
  d.Choose("cboMonth", "July");
  d.SaveScreenshot("dlg_ColumnFormat");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The 7 is July's position, so the user's choice wins over the proposed April, which would have
  // given 4.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("SetColumnFormat 1 Day of year7", "SetColumnFormat 3 Day of year7",
                                                       "SetConstantFormat 2 Day of year7"));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Format data"));

  // Reset brings the list and format back; the month starts at the configured one again.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1, X3, K2");
  EXPECT_EQ(d.Text("cboFormat"), "Day of year");
  // cboMonth is among the kept controls, yet the opening rule sets it after the restore and July
  // gives way to April.
  EXPECT_EQ(d.Text("cboMonth"), "April");
  d.SetText("cboFormat", "Day of year5");  // a typed month: the box hides
  EXPECT_FALSE(d.Usable("cboMonth"));
  d.PressCancel();
}

// Three rounds on one dialogue, with the recorder emptied between them: OK after Apply repeats the
// calls only when a value has changed since.
TEST_F(ColumnFormatDialogueTest, ApplyThenOkFormatsOnceAndAgainOnlyAfterAChange) {
  Dialogue dialogue{kColumnFormatForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Choose("cboFormat", "0.00");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("SetColumnFormat 1 0.00"));

  bench.worksheetWindow.calls.clear();
  d.Open();
  // The values equal those of the first round, but Apply in a newly opened dialogue hands them
  // over again.
  d.PressApply();
  d.Control("txtData").SetFocus();  // the user goes on elsewhere and changes nothing
  d.PressOk();
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("SetColumnFormat 1 0.00"));

  bench.worksheetWindow.calls.clear();
  d.Open();
  d.PressApply();
  // X2 is not on offer in the list, as it holds no data, but a typed reference to it is still
  // formatted.
  d.SetText("txtData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("SetColumnFormat 1 0.00", "SetColumnFormat 2 0.00"));
}

TEST_F(ColumnFormatDialogueTest, LabelColumnIsRefusedAndTheDialogueStaysOpen) {
  Dialogue dialogue{kColumnFormatForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "L2");
  d.Choose("cboFormat", "0.0");
  // The answer is set up before OK is pressed because the message box appears during PressOk.
  bench.prompts.Answer(ui::Reply::Ok, "Only data columns (X) and constants (K) can be formatted: L2 is neither");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // The refusal comes before the window is called at all, so nothing is recorded.
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Format data");
  d.PressCancel();
}

// A saved list naming an element that no longer holds data comes back empty.
TEST_F(ColumnFormatDialogueTest, SavedElementWithoutDataIsDropped) {
  Dialogue dialogue{kColumnFormatForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X3");
  d.Choose("cboFormat", "0");
  d.PressOk();
  // The worksheet still has three columns, but the third is now empty and drops out of lstData;
  // the kept "X3" is then unlisted and the box is emptied on opening.
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 0}, {"", 0}});
  bench.OpenWorksheet(ws, "rain.wor");
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data
