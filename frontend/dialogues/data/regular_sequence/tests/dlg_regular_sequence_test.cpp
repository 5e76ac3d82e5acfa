// The Entry of regular sequence dialogue driven by the names of its controls: the actions and
// what they show, where the column is filled from, Apply followed by OK or by another control,
// the preview, the refusals that keep it open, and its values at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/regular_sequence/dlg_regular_sequence.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using dialogues::testing::WorksheetWithColumns;

std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  auto& combo = static_cast<ui::ComboBox&>(d.Control(name));
  std::vector<std::string> items;
  for (int i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
  return items;
}

void SetDate(DialogueDriver& d, std::string_view name, int year, int month, int day) {
  ASSERT_TRUE(d.Usable(name)) << name;
  static_cast<ui::DatePicker&>(d.Control(name)).SetValue({year, month, day});
}

// 50 rows: X1 full, X2 with 10 values and a name, X3 to X5 empty.
class RegularSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(WorksheetWithColumns({{"Day", 50}, {"Rain", 10}, {"", 0}, {"", 0}, {"", 0}}), "rain.wor");
  }

  DialogueBench bench;
  dlg_RegularSequence dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(RegularSequenceTest, OpensOnTheFirstFreeColumnAndTheColumnLength) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Entry of regular sequence");
  EXPECT_THAT(Items(d, "cboInto"), ElementsAre("X3", "X4", "X5"));
  EXPECT_EQ(d.Text("cboInto"), "X3");
  EXPECT_EQ(d.Text("txtregular", 1), "50");
  EXPECT_EQ(d.Text("txtValue", 1), "50");
  EXPECT_EQ(d.Text("cboStepType"), "Days");
  EXPECT_EQ(dialogue.FindControl("OptWhere", 1), nullptr);  // there is no option 1
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  for (const char* hidden : {"fraValue", "dtFrom", "dtTo", "cboStepType", "cmdRefreshPreview", "txtPreview"})
    EXPECT_FALSE(d.Usable(hidden)) << hidden;

  // OK and Apply need a target.
  d.SetText("cboInto", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  d.SetText("cboInto", "X4");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // Row and Append offer the columns that hold data, none chosen; Top the free ones again.
  d.Tick("OptWhere", 3);
  EXPECT_THAT(Items(d, "cboInto"), ElementsAre("X1(Day)", "X2(Rain)"));
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Tick("OptWhere", 0);
  EXPECT_EQ(d.Text("cboInto"), "X3");
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(RegularSequenceTest, WithoutAFreeColumnOkWaitsForATarget) {
  bench.OpenWorksheet(WorksheetWithColumns({{"", 20}, {"", 20}}), "full.wor");
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X2");
  d.Tick("OptWhere", 3);
  d.Choose("cboInto", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer X2\r\nX2\r\n(1]20)\r\n\r\n"));
}

TEST_F(RegularSequenceTest, ActionsShowTheirEntries) {
  d.Open();
  d.SetText("txtregular", "7", 0);
  d.Tick("optAction", 1);
  EXPECT_TRUE(d.Usable("txtValue", 0));
  EXPECT_FALSE(d.Usable("txtregular", 2));
  EXPECT_FALSE(d.Usable("cmdPreview"));
  d.SetText("txtValue", "2.5", 0);
  d.SetText("txtValue", "4", 1);
  d.SaveScreenshot("dlg_RegularSequence_SingleValue");

  d.Tick("optAction", 2);
  for (const char* shown : {"dtFrom", "dtTo", "cboStepType", "cmdPreview"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  EXPECT_TRUE(d.Usable("txtregular", 2));
  EXPECT_FALSE(d.Usable("txtregular", 0));
  EXPECT_FALSE(d.Usable("txtregular", 1));
  EXPECT_FALSE(d.Usable("fraValue"));

  d.Tick("optAction", 0);
  EXPECT_TRUE(d.Usable("txtregular", 0));
  EXPECT_EQ(d.Text("txtregular", 0), "1");   // From starts again at 1 ...
  EXPECT_EQ(d.Text("txtregular", 1), "50");  // ... To at the available length
  EXPECT_FALSE(d.Usable("dtFrom"));
  d.Tick("optAction", 1);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer X3\r\n4(2.5)\r\n\r\n"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
  EXPECT_THAT(bench.output.appends, IsEmpty());  // nothing echoed
}

TEST_F(RegularSequenceTest, ApplyThenOkSendsOnce) {
  d.Open();
  d.SetText("txtregular", "10", 1);
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer X3\r\n(1]10)\r\n\r\n"));
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Entry of regular sequence"));
}

TEST_F(RegularSequenceTest, ApplyThenAnotherControlProposesTheNextFreeColumn) {
  d.Open();
  d.SetText("txtregular", "10", 1);
  d.PressApply();
  d.Control("txtregular", 2).SetFocus();  // the user goes on elsewhere
  EXPECT_EQ(d.Text("cboInto"), "X4");     // the server has not yet filled X3, but it is left out
  EXPECT_THAT(Items(d, "cboInto"), ElementsAre("X4", "X5"));
  d.SetText("txtregular", "2", 2);
  d.PressApply();
  d.Control("txtregular", 3).SetFocus();
  EXPECT_EQ(d.Text("cboInto"), "X5");
  d.PressApply();
  d.Control("txtregular", 3).SetFocus();
  // No free column is left: none is proposed, and OK waits for one.
  EXPECT_EQ(d.Text("cboInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ENTer X3\r\n(1]10)\r\n\r\n", "ENTer X4\r\n(1]10!2)\r\n\r\n", "ENTer X5\r\n(1]10!2)\r\n\r\n"));

  // A refused Apply fills nothing: the target stays.
  d.SetText("cboInto", "X4");
  d.SetText("txtregular", "40000", 3);
  bench.prompts.Answer(ui::Reply::Ok, "The number of times each value is repeated");
  d.PressApply();
  d.Control("txtregular", 3).SetFocus();
  EXPECT_EQ(d.Text("cboInto"), "X4");
  EXPECT_EQ(bench.commands.Sent().size(), 3u);
  d.PressCancel();
}

TEST_F(RegularSequenceTest, RefusedEntriesKeepTheDialogueOpen) {
  d.Open();
  d.Tick("OptWhere", 2);
  d.Choose("cboInto", "X1");
  d.SetText("txtRow", "60", 1);
  bench.prompts.Answer(ui::Reply::Ok, "The row to start from must be empty or a whole number from 0 to 50");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Control("txtRow", 1).HasFocus());

  d.SetText("txtRow", "45", 1);
  d.Tick("optAction", 2);
  d.SetText("txtregular", "40000", 4);
  bench.prompts.Answer(ui::Reply::Ok,
                       "The number of times the sequence is repeated must be a number from -32768 to 32767");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Control("txtregular", 4).HasFocus());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Entry of regular sequence");

  d.SetText("txtregular", "0", 4);  // once, as 1 is
  SetDate(d, "dtFrom", 2024, 2, 27);
  SetDate(d, "dtTo", 2024, 3, 2);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer 45 X1\r\n(45349]45353)\r\n\r\n"));
}

// The preview refuses what OK refuses, with the focus in the same box.
TEST_F(RegularSequenceTest, ARefusedPreviewPutsTheFocusInItsBox) {
  d.Open();
  d.Tick("optAction", 2);
  d.SetText("txtregular", "40000", 4);
  bench.prompts.Answer(ui::Reply::Ok,
                       "The number of times the sequence is repeated must be a number from -32768 to 32767");
  d.Click("cmdPreview");
  EXPECT_TRUE(d.Control("txtregular", 4).HasFocus());
  d.PressCancel();
}

TEST_F(RegularSequenceTest, PreviewListsExactlyTheValuesThatFit) {
  d.Open();
  const int narrow = dialogue.Width();
  d.SetText("txtregular", "100", 1);
  d.Click("cmdPreview");
  EXPECT_GT(dialogue.Width(), narrow);
  EXPECT_TRUE(d.Usable("txtPreview"));
  EXPECT_TRUE(d.Usable("cmdRefreshPreview"));
  EXPECT_EQ(d.Text("txtLength"), "50");
  std::string expected;
  for (int v = 1; v <= 50; ++v) expected += std::to_string(v) + "\r\n";
  EXPECT_EQ(d.Text("txtPreview"), expected + "\r\n");
  d.SaveScreenshot("dlg_RegularSequence");

  // After X2's ten values, forty fit.
  d.Tick("OptWhere", 3);
  d.Choose("cboInto", "X2");
  d.Click("cmdRefreshPreview");
  EXPECT_EQ(d.Text("txtLength"), "40");

  d.Click("cmdPreview");
  EXPECT_EQ(dialogue.Width(), narrow);
  EXPECT_FALSE(d.Usable("cmdRefreshPreview"));
  EXPECT_FALSE(d.Usable("txtPreview"));

  // Choosing an action hides the preview.
  d.Click("cmdPreview");
  d.Tick("optAction", 2);
  EXPECT_EQ(dialogue.Width(), narrow);
  d.PressCancel();
}

TEST_F(RegularSequenceTest, DatesByMonthsPreviewedThenSentAndBackAtTheNextOpening) {
  d.Open();
  d.Tick("optAction", 2);
  SetDate(d, "dtFrom", 2024, 1, 31);
  SetDate(d, "dtTo", 2024, 4, 30);
  d.Choose("cboStepType", "Months");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "31-Jan-24\r\n28-Feb-24\r\n31-Mar-24\r\n30-Apr-24\r\n\r\n");
  EXPECT_EQ(d.Text("txtLength"), "4");
  d.SaveScreenshot("dlg_RegularSequence_Dates");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer X3\r\n45322\r\n45350\r\n45382\r\n45412\r\n\r\n"));

  d.Open();
  EXPECT_TRUE(d.Usable("dtFrom"));
  EXPECT_EQ(d.Text("dtFrom"), "2024-01-31");
  EXPECT_EQ(d.Text("dtTo"), "2024-04-30");
  EXPECT_EQ(d.Text("cboStepType"), "Months");
  EXPECT_EQ(d.Text("cboInto"), "X3");  // not kept: the first free column again
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data
