// The transformations dialogue driven by the names of its controls: its lists and the controls
// each choice shows, the lag's limit, the preview the user may edit before OK, the earlier
// commands, and what OK sends and keeps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/transform/dlg_transform.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  return GetListItems(static_cast<ui::ComboBox&>(d.Control(name)));
}

std::string Caption(DialogueDriver& d, std::string_view name, int index = -1) {
  return static_cast<ui::Label&>(d.Control(name, index)).Caption();
}

class TransformDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 12}, {"", 0}, {"Root", 0}}), "rain.wor");
  }
  DialogueBench bench;
};

TEST_F(TransformDialogueTest, EachChoiceShowsItsOwnControls) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Transforming data ");
  EXPECT_THAT(Items(d, "cboFrom"), ElementsAre("X1(Height)", "X2"));
  EXPECT_EQ(d.Text("cboFrom"), "");
  EXPECT_THAT(Items(d, "cboInto"), ElementsAre("X3", "X4(Root)"));
  EXPECT_EQ(d.Text("cboInto"), "X3");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboFrom", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X4");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // Non-negative data: the constant, renamed for the logarithms; the power box for Power.
  EXPECT_TRUE(d.Usable("txttrans", 0));
  EXPECT_EQ(Caption(d, "lbltrans", 0), "Constant");
  EXPECT_FALSE(d.Usable("txttrans", 1));
  d.SetValue("optTrans", 1, 2);
  EXPECT_EQ(Caption(d, "lbltrans", 0), "Zero adjustment");
  d.SetValue("optTrans", 1, 3);
  EXPECT_EQ(Caption(d, "lbltrans", 0), "Constant");
  EXPECT_TRUE(d.Usable("txttrans", 1));
  EXPECT_EQ(Caption(d, "lbltrans", 1), "Power value");

  // Percentages and proportions: the adjustment only for Logit and Probit.
  d.SetValue("OptDataType", 1, 1);
  EXPECT_FALSE(d.Usable("txttrans", 0));
  EXPECT_TRUE(d.Usable("optTransp", 2));
  EXPECT_FALSE(d.Usable("txttransp"));
  d.SetValue("optTransp", 1, 1);
  EXPECT_TRUE(d.Usable("txttransp"));
  EXPECT_EQ(Caption(d, "lbltransp", 0), "0% and 100% adjustment");
  d.SaveScreenshot("dlg_Transform_percent");
  d.SetValue("OptDataType", 1, 2);
  EXPECT_EQ(Caption(d, "lbltransp", 0), "0 and 1 adjustment");

  // Circular data disable Inverse; another type enables it again.
  d.SetValue("OptDataType", 1, 3);
  EXPECT_TRUE(d.Usable("txtHarmonic"));
  EXPECT_FALSE(d.Usable("chkInverse"));
  EXPECT_FALSE(d.Usable("optTransp", 0));
  d.SetValue("OptDataType", 1, 0);
  EXPECT_TRUE(d.Usable("chkInverse"));

  // The other transformations: the lag for Lag and Difference only; "Not used" never shows.
  d.SetValue("optBlock", 1, 1);
  EXPECT_FALSE(d.Usable("chkInverse"));
  EXPECT_TRUE(d.Usable("OptType1", 0));
  EXPECT_FALSE(d.Usable("OptType1", 3));
  EXPECT_FALSE(d.Usable("txtLag"));
  d.SetValue("OptType1", 1, 5);
  EXPECT_TRUE(d.Usable("txtLag"));
  d.SetValue("OptType1", 1, 6);
  EXPECT_TRUE(d.Usable("UpDownLag"));
  d.SaveScreenshot("dlg_Transform_other");
  d.SetValue("OptType1", 1, 4);
  EXPECT_FALSE(d.Usable("txtLag"));
  d.PressCancel();
}

TEST_F(TransformDialogueTest, TheLagStopsAtTheLengthOfTheFromColumn) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  auto& arrows = static_cast<ui::UpDown&>(d.Control("UpDownLag"));
  EXPECT_EQ(arrows.Max(), 10);
  d.Choose("cboFrom", "X1(Height)");
  EXPECT_EQ(arrows.Max(), 20);
  d.SetText("cboFrom", "X2");
  EXPECT_EQ(arrows.Max(), 12);
  d.SetText("cboFrom", "X9");
  EXPECT_EQ(arrows.Max(), 10);
  d.SetText("cboFrom", "");
  EXPECT_EQ(arrows.Max(), 10);
  d.Choose("cboFrom", "X1(Height)");
  d.SetValue("optBlock", 1, 1);
  d.SetValue("OptType1", 1, 5);
  d.SetText("txtLag", "19");
  arrows.Step(1);
  arrows.Step(1);
  EXPECT_EQ(d.Text("txtLag"), "20");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LAG 'Height' X3;lag 20"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
  EXPECT_TRUE(bench.output.appends.empty());  // nothing echoed
}

// A constant with an exponent is positive; a power that is no number keeps the dialogue open
// with the focus in the power box.
TEST_F(TransformDialogueTest, AnExponentsSignIsNotTheNumbersAndAPowerMustBeANumber) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X2");
  d.SetValue("optTrans", 1, 3);
  d.SetText("txttrans", "abc", 1);
  bench.prompts.Answer(ui::Reply::Ok, "The power must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Control("txttrans", 1).HasFocus());
  EXPECT_EQ(d.Text("txttrans", 1), "abc");
  d.SetText("txttrans", "2x", 1);
  bench.prompts.Answer(ui::Reply::Ok, "The power must be a number");
  d.Control("txttrans", 0).SetFocus();
  d.PressOk();
  EXPECT_TRUE(d.Control("txttrans", 1).HasFocus());
  EXPECT_TRUE(bench.commands.Sent().empty());

  d.SetText("txttrans", "-5E-1", 1);
  d.SetText("txttrans", "5E-1", 0);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X3 = 1/(X2+5E-1)^5E-1"));
}

// The circular commands need a cycle length: an emptied one keeps the dialogue open with the
// focus in it.
TEST_F(TransformDialogueTest, AnEmptyCycleLengthIsRefusedInItsBox) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X2");
  d.SetValue("OptDataType", 1, 3);
  d.SetText("cboCycle", "");
  bench.prompts.Answer(ui::Reply::Ok, "The cycle length must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Control("cboCycle").HasFocus());
  EXPECT_TRUE(bench.commands.Sent().empty());
  d.SaveScreenshot("dlg_Transform_empty_cycle");

  d.SetText("cboCycle", "365");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X3 = sin(2*pi*X2/365)"));
}

// A refusal of the preview puts the focus in the box it is about, as OK's does, and leaves the
// preview empty; a cycle length of 0 or too small to divide by and a harmonic that rounds to none
// are refused there too.
TEST_F(TransformDialogueTest, APreviewRefusalPutsTheFocusInItsBox) {
  struct Case {
    int type;   // OptDataType
    int trans;  // optTrans, for non-negative data
    std::string box;
    int index;
    std::string typed;
    std::string message;
  };
  const Case kCases[] = {
      {0, 3, "txttrans", 1, "abc", "The power must be a number"},
      {0, 0, "txttrans", 0, "2x", "The constant must be a number"},
      {3, 0, "cboCycle", -1, "", "The cycle length must be a number"},
      {3, 0, "cboCycle", -1, "0", "The cycle length must be a number other than 0"},
      {3, 0, "cboCycle", -1, "1E-320", "The cycle length is too small: the program cannot divide by it"},
      {3, 0, "txtHarmonic", -1, "0.2",
       "The harmonic must be a number from -500000000000000 to 500000000000000, not from -0.25 to 0.25"},
  };
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  for (const Case& c : kCases) {
    d.Open();
    d.Choose("cboFrom", "X2");
    d.SetValue("OptDataType", 1, c.type);
    if (c.type == 0) d.SetValue("optTrans", 1, c.trans);
    d.SetText(c.box, c.typed, c.index);
    bench.prompts.Answer(ui::Reply::Ok, c.message);
    d.Click("cmdPreview");
    EXPECT_TRUE(d.Control(c.box, c.index).HasFocus()) << c.message;
    EXPECT_EQ(d.Text("txtPreview"), "") << c.message;
    EXPECT_EQ(d.Text(c.box, c.index), c.typed) << c.message;
    d.PressCancel();
  }
  EXPECT_TRUE(bench.commands.Sent().empty());
}

TEST_F(TransformDialogueTest, AnEditedPreviewGoesOnlyStraightToOk) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X2");
  d.SetText("txttrans", "0,5", 0);
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "X3 = sqr(X2+0.5)");
  EXPECT_TRUE(d.Control("txtPreview").HasFocus());
  d.SaveScreenshot("dlg_Transform");

  // Moving anywhere else empties the preview; OK then builds afresh.
  d.SetText("txtPreview", "X3 = sqr(X2+0.25)");
  d.Control("txttrans", 0).SetFocus();
  EXPECT_EQ(d.Text("txtPreview"), "");
  d.Click("cmdPreview");
  d.SetText("txtPreview", "X3 = sqr(X2+0.25)");
  d.PressOk();  // straight from the preview
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X3 = sqr(X2+0.25)"));

  bench.commands.Clear();
  d.Open();
  EXPECT_EQ(d.Text("cboFrom"), "X2");  // kept
  EXPECT_EQ(d.Text("txttrans", 0), "0,5");
  d.Click("cmdPreview");
  d.SetText("txtPreview", "X3 = sqr(X2+9)");
  d.Control("cboInto").SetFocus();
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X3 = sqr(X2+0.5)"));
}

TEST_F(TransformDialogueTest, EarlierCommandsArePickedAgainAndKeptOnceWhateverTheirCase) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  for (const char* command : {"SORt X1 X3", "sort x1 x3", "RANk X1 X3"}) {
    d.Open();
    d.Choose("cboFrom", "X1(Height)");
    d.Click("cmdPreview");
    d.SetText("txtPreview", command);
    d.PressOk();
  }
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SORt X1 X3", "sort x1 x3", "RANk X1 X3"));
  EXPECT_THAT(dialogue.Commands().Entries(), ElementsAre("RANk X1 X3", "SORt X1 X3"));

  d.Open();
  EXPECT_THAT(Items(d, "cboPreview"), ElementsAre("RANk X1 X3", "SORt X1 X3", ""));
  EXPECT_EQ(d.Text("cboPreview"), "");
  d.Choose("cboPreview", "SORt X1 X3");
  EXPECT_EQ(d.Text("txtPreview"), "SORt X1 X3");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "SORt X1 X3");
}

TEST_F(TransformDialogueTest, OkSendsTheAdjustmentItShowsAndKeepsTheChoices) {
  dlg_Transform dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X1(Height)");
  d.Choose("cboInto", "X4(Root)");
  d.SetValue("OptDataType", 1, 1);
  d.SetValue("optTransp", 1, 1);
  d.Tick("chkInverse");
  d.SetText("txttransp", "-0.5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("'Root' = ((100+0.5)* exp('Height') - 0.5)/(1 + exp('Height'))"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Transforming data "));

  d.Open();
  EXPECT_EQ(d.Text("txttransp"), "0.5");
  EXPECT_EQ(d.Text("OptDataType", 1), "1");
  EXPECT_TRUE(d.Usable("txttransp"));
  EXPECT_EQ(d.Text("chkInverse"), "1");
  EXPECT_EQ(d.Text("cboInto"), "X3");  // proposed afresh
  // A typed text that would end the command keeps the dialogue open.
  d.SetText("txttransp", "0.5:QUIt");
  bench.prompts.Answer(ui::Reply::Ok, "The adjustment cannot contain \":\" or \";\" outside a name in apostrophes");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
  // So does an adjustment with letters after its number: it keeps its text.
  d.SetText("txttransp", "0.5x");
  bench.prompts.Answer(ui::Reply::Ok, "The adjustment must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txttransp"), "0.5x");
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
