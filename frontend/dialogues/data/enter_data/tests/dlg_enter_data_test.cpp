// The Enter data dialogue driven by the names of its controls: the rows proposing free
// elements, the type switching the visible frame, the keypad, the reference lists, the history
// of four column entries, the worked example through OK and the refusals that keep it open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/enter_data/dlg_enter_data.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 (Height) and X2 hold data, X3 and X4 are free; K1 and K3 hold values.
worksheet::Worksheet EntrySample() {
  // Columns given 0 rows count as free; constants are zero-based, so constants[0] is K1 and
  // constants[2] is K3, which leaves K2 and K4 for the dialogue to propose.
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 10}, {"", 0}, {"", 0}});
  ws.constants[0] = 3.5;
  ws.constants[2] = 7;
  return ws;
}

// Reads the entries in list order. The cast is unchecked, so List has to be the control's real
// class: ui::ListBox for the reference lists, ui::ComboBox for the history.
template <class List>
std::vector<std::string> Items(DialogueDriver& d, std::string_view name, int index = -1) {
  auto& list = static_cast<List&>(d.Control(name, index));
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// The member order matters: the dialogue is built from the bench's services and the driver from
// the dialogue, so each must be declared after what it refers to. Every test gets a fresh set, so
// no type or history carries over between tests.
class EnterDataTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(EntrySample(), "rain.wor"); }

  DialogueBench bench;
  dlg_EnterData dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(EnterDataTest, RowsProposeTheFreeElementsAndTheTypeShowsItsFrame) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Enter data");
  EXPECT_TRUE(d.Usable("txtFormula"));
  // The data column, type 3, is the type at the first opening, so the other three frames start out
  // of use.
  for (int type : {0, 1, 2}) EXPECT_FALSE(d.Usable("fraTypes", type)) << type;
  EXPECT_EQ(d.Text("cboInto"), "X3");
  // Only elements that hold something are offered as references; a named column shows its name in
  // brackets after the reference.
  EXPECT_THAT(Items<ui::ListBox>(d, "lstDataAvailable"), ElementsAre("X1(Height)", "X2"));
  EXPECT_THAT(Items<ui::ListBox>(d, "lstKavailable"), ElementsAre("K1", "K3"));

  d.Tick("Opttype", 0);
  EXPECT_TRUE(d.Usable("txtS", 0));
  EXPECT_FALSE(d.Usable("fraTypes", 3));
  EXPECT_EQ(d.Text("cboS", 0), "S1");
  EXPECT_EQ(d.Text("cboS", 1), "S2");
  EXPECT_EQ(d.Text("cboS", 2), "S3");
  d.SetText("txtS", "Rainfall at Kabete", 0);
  d.SaveScreenshot("dlg_EnterData_Strings");
  d.Tick("Opttype", 1);
  EXPECT_EQ(d.Text("cboL", 1), "L2");
  EXPECT_EQ(d.Text("cboL", 2), "");  // only two label columns
  EXPECT_EQ(d.Control("txtL", 0).ToolTipText(),
            "Enter a set of labels, up to 8 characters per label, separated by spaces");
  d.Tick("Opttype", 2);
  // K1 and K3 are taken, so the first two rows skip over them.
  EXPECT_EQ(d.Text("cboK", 0), "K2");
  EXPECT_EQ(d.Text("cboK", 1), "K4");
  d.PressCancel();

  // A worksheet without constants cannot take any.
  worksheet::Worksheet noConstants = EntrySample();
  // The same dialogue object is opened again, so what it offers has to follow the worksheet open
  // at that moment.
  noConstants.constants.clear();
  bench.OpenWorksheet(noConstants, "plain.wor");
  d.Open();
  EXPECT_FALSE(d.Usable("Opttype", 2));
  EXPECT_TRUE(d.Usable("Opttype", 1));
  d.PressCancel();
}

TEST_F(EnterDataTest, WorkedExampleThroughOkAndTheTypeBackAtTheNextOpening) {
  d.Open();
  d.Tick("Opttype", 0);
  d.SetText("txtS", "North", 0);
  d.Tick("Opttype", 2);
  d.SetText("txtK", "3.5", 0);
  d.Tick("Opttype", 3);
  d.SetText("txtFormula", "1 2 3 (1]5)");
  d.SetText("cboInto", "X4");
  d.SaveScreenshot("dlg_EnterData");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // OK gathers the filled rows of all types, not just the one showing: the string and the constant
  // were typed in frames that are hidden by now.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer S1;DATa North\r\nENTer K2;DATa 3.5\r\nENTer X4;DATa 1 2 3 (1]5)"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Enter data"));

  // Only the type is kept; the rows start empty.
  d.Open();
  // The proposed target L1 is left alone; typing values is enough to complete the row.
  d.Tick("Opttype", 1);
  d.SetText("txtL", "a b", 0);
  d.PressOk();
  d.Open();
  EXPECT_TRUE(d.Usable("txtL", 0));
  EXPECT_EQ(d.Text("txtL", 0), "");
  EXPECT_EQ(d.Text("Opttype", 1), "1");
  d.PressCancel();
}

TEST_F(EnterDataTest, KeypadWritesItsCaptionsAtTheCaret) {
  d.Open();
  // The position in this array is the index of the key, so the clicks below can be read from it:
  // 12 is "(", 14 is "]", 17 is "%p" and 19 is a blank.
  const char* captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "E", ".", "(", ")", "]", "!", "%", "%p", ",", " "};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<ui::CommandButton&>(d.Control("cmddigit", i)).Caption(), captions[i]);
  EXPECT_EQ(d.Control("cmddigit", 13).ToolTipText(),
            "Usually used when entereing regularly spaced data, e.g. (1]3)2 gives 1 2 3 1 2 3");
  EXPECT_EQ(d.Control("cmddigit", 16).ToolTipText(), "%1 to %9 are system integers, normally set up with a CALC command. ");
  EXPECT_EQ(d.Control("cmddigit", 5).ToolTipText(), "");

  for (int key : {2, 12, 1, 14, 3, 13, 19, 17, 1}) d.Click("cmddigit", key);
  EXPECT_EQ(d.Text("txtFormula"), "2(1]3) %p1");
  // Each click hands the focus back to the box, so typing can go on after a key.
  EXPECT_TRUE(d.Control("txtFormula").HasFocus());

  // A reference chosen in a list goes in with a comma, in place of the selection.
  auto& formula = static_cast<ui::TextBox&>(d.Control("txtFormula"));
  // Characters 7 to 9 of "2(1]3) %p1" are "%p1", which the reference replaces. Only "X1" goes in,
  // without the name in brackets, and the caret ends up after the comma, where "K3," follows.
  formula.SetSelStart(7);
  formula.SetSelLength(3);
  d.Choose("lstDataAvailable", "X1(Height)");
  EXPECT_EQ(d.Text("txtFormula"), "2(1]3) X1,");
  d.Choose("lstKavailable", "K3");
  EXPECT_EQ(d.Text("txtFormula"), "2(1]3) X1,K3,");
  formula.SetSelStart(0);
  d.Choose("lstDataAvailable", "X2");
  EXPECT_EQ(d.Text("txtFormula"), "X2,2(1]3) X1,K3,");
  d.PressCancel();
}

TEST_F(EnterDataTest, HistoryKeepsTheLastFourColumnEntries) {
  // Five entries for four places: the newest comes first, "1 2" drops off the end, and the
  // repeated "(1]5)" keeps both its places.
  for (const char* entry : {"1 2", "(1]5)", "3(7)", "(1]5)", "X1"}) {
    d.Open();
    d.SetText("txtFormula", entry);
    d.PressOk();
  }
  EXPECT_THAT(dialogue.History(), ElementsAre("X1", "(1]5)", "3(7)", "(1]5)"));
  // An OK without a column line leaves the history as it is.
  d.Open();
  d.Tick("Opttype", 0);
  d.SetText("txtS", "North", 0);
  d.PressOk();
  EXPECT_THAT(dialogue.History(), ElementsAre("X1", "(1]5)", "3(7)", "(1]5)"));

  d.Open();
  // The OK before this left the strings type chosen, so the column type has to be ticked again to
  // reach the history list.
  d.Tick("Opttype", 3);
  EXPECT_THAT(Items<ui::ComboBox>(d, "cboFormula"), ElementsAre("X1", "(1]5)", "3(7)", "(1]5)"));
  EXPECT_EQ(d.Text("cboFormula"), "");
  d.Choose("cboFormula", "3(7)");
  EXPECT_EQ(d.Text("txtFormula"), "3(7)");
  d.PressCancel();
}

TEST_F(EnterDataTest, NothingFilledOrTextThatWouldEndTheCommandKeepsItOpen) {
  d.Open();
  // The answer is set up before OK is pressed, because the message comes up during the press.
  bench.prompts.Answer(ui::Reply::Ok, "You must specify the values to enter and where to enter them");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  // The ":" would end the ENTer command and let REMove X1 run as a command of its own.
  d.SetText("txtFormula", "1 2:REMove X1");
  bench.prompts.Answer(ui::Reply::Ok, "The entry for X3 cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  // The history is four empty places until a column entry is sent; a refused one is not recorded.
  EXPECT_THAT(dialogue.History(), ElementsAre("", "", "", ""));
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Enter data");

  // The dialogue is still open from the refusals, so correcting the text is enough: the target X3
  // has been kept.
  d.SetText("txtFormula", "1 2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer X3;DATa 1 2"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
