// The Display data dialogue driven by the names of its controls: its lists, "<", its
// visibility rules, the worked example through OK, and its values at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/display/display_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/data/display/tests/worked_example.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using testing::EnterWorkedExample;

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// The columns become X1 (Height), X2 without a name, X3 (Site) and X4, which has 0 rows and so
// must be left out of the lists. The arrays count from 0 and the element names from 1: strings[0]
// is S1, labelColumns[1] is L2, and constants[0] and constants[2] are K1 and K3. The skipped L1
// and K2 show that a gap does not shift the names after it.
worksheet::Worksheet DisplaySample() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 20}, {"Site", 20}, {"", 0}});
  ws.strings[0] = "Rainfall at three sites";
  ws.labelColumns[1].labels = {"north", "south"};
  ws.constants[0] = 3.5;
  ws.constants[2] = 7;
  return ws;
}

// The four lists share the name lstData and differ by index: 0 strings, 1 label columns, 2
// constants, 3 columns. The cast is unchecked, so the name must belong to a list box.
std::vector<std::string> Items(DialogueDriver& d, int index) {
  auto& list = static_cast<ui::ListBox&>(d.Control("lstData", index));
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// Each test gets its own bench with rain.wor open. The bench is a member, so it outlives the
// dialogue that a test makes on its services.
class DisplayDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(DisplaySample(), "rain.wor"); }

  DialogueBench bench;
};

TEST_F(DisplayDialogueTest, ListsOfferTheElementsThatHoldData) {
  Dialogue dialogue(kDisplayForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Display data");
  EXPECT_THAT(Items(d, 0), ElementsAre("S1"));
  EXPECT_THAT(Items(d, 1), ElementsAre("L2"));
  EXPECT_THAT(Items(d, 2), ElementsAre("K1", "K3"));
  EXPECT_THAT(Items(d, 3), ElementsAre("X1(Height)", "X2", "X3(Site)"));
  EXPECT_FALSE(d.Usable("cmdOkay"));  // nothing to display yet

  // Choices in several lists all reach the text box with "<".
  d.Select("lstData", {"S1"}, 0);
  d.Select("lstData", {"K1", "K3"}, 2);
  // Three neighbouring columns shrink to the range X1-X3 and lose their names; K1 and K3 are not
  // neighbours and stay apart. The label list has no choice and adds nothing.
  d.Select("lstData", {"X1(Height)", "X2", "X3(Site)"}, 3);
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "S1, K1, K3, X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(DisplayDialogueTest, BoxesShowTheirEntriesAndExcludeEachOther) {
  Dialogue dialogue(kDisplayForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  for (const char* hidden : {"txtFrom", "txtTo", "chkSerial", "txtLine"}) EXPECT_FALSE(d.Usable(hidden)) << hidden;
  d.Tick("chkRows");
  EXPECT_TRUE(d.Usable("txtFrom"));
  EXPECT_TRUE(d.Usable("lblTo"));
  d.Untick("chkRows");
  EXPECT_FALSE(d.Usable("txtTo"));

  d.Tick("chkDataOptions");
  // The frame's box alone is not enough: txtSep also waits for chkSerial.
  EXPECT_FALSE(d.Usable("txtSep"));
  d.Tick("chkColumn");
  // Exclusion is tried in both directions: each tick must clear the other box, and txtSep comes
  // and goes with chkSerial.
  d.Tick("chkSerial");
  EXPECT_EQ(d.Text("chkColumn"), "0");
  EXPECT_TRUE(d.Usable("txtSep"));
  d.Tick("chkColumn");
  EXPECT_EQ(d.Text("chkSerial"), "0");
  EXPECT_FALSE(d.Usable("txtSep"));

  d.Tick("chkDecimal");
  EXPECT_TRUE(d.Usable("txtDecimal"));
  d.Tick("chkSigFigs");
  EXPECT_EQ(d.Text("chkDecimal"), "0");
  EXPECT_FALSE(d.Usable("txtDecimal"));
  EXPECT_TRUE(d.Usable("txtSigFigs"));
  // The test leaves chkSigFigs alone here; its entry goes because the frame's box is off.
  d.Untick("chkDataOptions");
  EXPECT_FALSE(d.Usable("txtSigFigs"));

  d.Tick("chkLayoutOptions");
  EXPECT_TRUE(d.Usable("txtLine"));
  EXPECT_TRUE(d.Usable("txtField"));
  d.PressCancel();
}

TEST_F(DisplayDialogueTest, WorkedExampleThroughOkAndBackAtTheNextOpening) {
  Dialogue dialogue(kDisplayForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EnterWorkedExample(d);
  d.SaveScreenshot("dlg_Display");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIS X1-X3;FROm 5;TO 20;SER;BOT 2;DEC 3;PRI 80"));
  EXPECT_EQ(bench.output.Text(), "\r\nDisplay data\r\n\r\n");
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Display data"));

  // The next opening on the same worksheet shows every value, frames and boxes as they were.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_TRUE(d.Usable("txtFrom"));
  EXPECT_EQ(d.Text("txtFrom"), "5");
  EXPECT_EQ(d.Text("txtTo"), "20");
  EXPECT_TRUE(d.Usable("chkSerial"));
  EXPECT_EQ(d.Text("chkSerial"), "1");
  EXPECT_EQ(d.Text("txtSep"), "2");
  EXPECT_TRUE(d.Usable("txtDecimal"));
  EXPECT_EQ(d.Text("txtDecimal"), "3");
  EXPECT_TRUE(d.Usable("txtLine"));
  EXPECT_EQ(d.Text("txtLine"), "80");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  // OK without touching a control sends the same text again, which shows that no value was lost in
  // between.
  EXPECT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], bench.commands.Sent()[0]);

  // On another worksheet it opens with its design values.
  bench.OpenWorksheet(DisplaySample(), "other.wor");
  // The sample is the same as before, so the difference lies in which worksheet is open, not in
  // its contents.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_FALSE(d.Usable("txtFrom"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(DisplayDialogueTest, TypedTextThatWouldStartAnotherCommandKeepsTheDialogueOpen) {
  Dialogue dialogue(kDisplayForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkLayoutOptions");
  d.SetText("txtField", "8:REMove X1");
  // The answer is set up before OK, because the message appears inside PressOk and needs its reply
  // there.
  bench.prompts.Answer(ui::Reply::Ok, "The field width cannot contain \":\" or \";\" outside a name in apostrophes");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Display data");
  // The open dialogue still holds X1 and the ticked box, so correcting one entry is enough to send
  // the command.
  d.SetText("txtField", "8");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIS X1;FIE 8"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
