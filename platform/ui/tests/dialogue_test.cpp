// A dialogue built on the layer, driven offscreen as a user drives it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/locales.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/ui/tests/sample_dialogue.h"

namespace tolvar::ui::test {
namespace {

// Drives SampleDialogue through setters and simulated clicks, typing and keys, then checks its
// flags, values, handler counters and sent commands. ValueOf turns a control's value into text,
// SetValueOf puts such text back, and Snapshot uses ValueOf to make two states of a form
// comparable as strings. The DialogueTest fixture gives each test a new dialogue with scripted
// prompts. User actions come after the dialogue has been shown, while tests that work by setters
// alone just load it.
std::string ValueOf(const Control& control) {
  if (auto* box = dynamic_cast<const CheckBox*>(&control)) return std::to_string(box->Value());
  if (auto* option = dynamic_cast<const OptionButton*>(&control)) return option->Value() ? "True" : "False";
  if (auto* combo = dynamic_cast<const ComboBox*>(&control)) return combo->Text();
  if (auto* list = dynamic_cast<const ListBox*>(&control)) return list->Text();
  if (auto* text = dynamic_cast<const TextBox*>(&control)) return text->Text();
  // A control of another type, such as a button, has no value to compare; Snapshot still lists its
  // flags.
  return {};
}

// Takes the text that ValueOf writes. A check box needs a number here, because std::stoi throws on
// anything else, empty text included. A ListBox has no branch, so its text is left unrestored.
void SetValueOf(Control& control, const std::string& value) {
  if (auto* box = dynamic_cast<CheckBox*>(&control)) box->SetValue(std::stoi(value));
  // The word must stay the one ValueOf writes: any other text, even "true", sets the option to
  // false.
  if (auto* option = dynamic_cast<OptionButton*>(&control)) option->SetValue(value == "True");
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) combo->SetText(value);
  if (auto* text = dynamic_cast<TextBox*>(&control)) text->SetText(value);
}

// Every control's flags and value, one line each.
std::string Snapshot(const Form& form) {
  std::ostringstream out;
  for (const Control* control : form.Controls()) {
    out << control->Name();
    // Members of a control array share one name, so the index tells their lines apart.
    if (control->IsArrayMember()) out << "(" << control->Index() << ")";
    // Flags print as 1 or 0, so a ticked-off box in a hidden frame reads "chkStats(2) visible=1
    // showing=0 enabled=1 value=0".
    out << " visible=" << control->Visible() << " showing=" << control->Showing() << " enabled=" << control->Enabled()
        << " value=" << ValueOf(*control) << "\n";
  }
  return out.str();
}

class DialogueTest : public ::testing::Test {
 protected:
  // Runs after tests that left the dialogue open and after tests that closed it, so Unload must
  // accept a dialogue that is not loaded. The events still queued are then handled while the
  // dialogue and prompts exist.
  void TearDown() override {
    dialogue.Unload();
    ProcessEvents();
  }
  // Declared before the dialogue, which is constructed with it: members are built in this order
  // and destroyed in reverse.
  ScriptedPrompts prompts;
  SampleDialogue dialogue{prompts};
};

TEST_F(DialogueTest, SettingACheckBoxFromCodeRunsItsClickHandlerOnce) {
  dialogue.Load();
  dialogue.chkSave->SetValue(1);
  EXPECT_EQ(dialogue.chkSaveClicks, 1);
  EXPECT_TRUE(dialogue.fraSave->Visible());
  dialogue.chkSave->SetValue(1);  // no change, no event
  EXPECT_EQ(dialogue.chkSaveClicks, 1);
  dialogue.chkSave->SetValue(0);
  EXPECT_EQ(dialogue.chkSaveClicks, 2);
}

TEST_F(DialogueTest, AUsersClickRunsTheSameHandlerOnce) {
  ShowAndActivate(dialogue);
  ClickLikeUser(*dialogue.chkSave);
  EXPECT_EQ(dialogue.chkSave->Value(), 1);
  EXPECT_EQ(dialogue.chkSaveClicks, 1);
  EXPECT_TRUE(dialogue.fraSave->Showing());
}

TEST_F(DialogueTest, AControlInAHiddenFrameKeepsItsOwnVisibleFlag) {
  ShowAndActivate(dialogue);
  // The checks below mean something only if the frame starts hidden, so the test stops here
  // otherwise.
  ASSERT_FALSE(dialogue.fraSave->Visible());
  EXPECT_TRUE(dialogue.chkStats[2]->Visible());
  EXPECT_FALSE(dialogue.chkStats[2]->Showing());
  // The click handler of chkSave shows the frame, and the box inside starts showing without a
  // change to its own flag.
  dialogue.chkSave->SetValue(1);
  EXPECT_TRUE(dialogue.chkStats[2]->Showing());
  dialogue.fraSave->SetEnabled(false);
  EXPECT_TRUE(dialogue.chkStats[2]->Enabled());
  // Enabled() is the control's own flag, while Qt's isEnabled() is also false when a parent widget
  // is disabled.
  EXPECT_FALSE(dialogue.chkStats[2]->Widget()->isEnabled());
}

TEST_F(DialogueTest, ControlsAreFoundByNameIgnoringCaseAndArraysByIndex) {
  dialogue.Load();
  EXPECT_EQ(dialogue.FindControl("CHKSTATS", 3), dialogue.chkStats[3]);
  EXPECT_EQ(dialogue.FindControl("cmdokay"), dialogue.cmdOkay);
  EXPECT_EQ(dialogue.FindControl("chkStats"), nullptr);  // an array needs its index
  EXPECT_EQ(dialogue.FindControl("chkStats", 7), nullptr);
  EXPECT_EQ(dialogue.Find<CheckBox>("chkSAVE"), dialogue.chkSave);
  const std::vector<Control*> stats = dialogue.ControlArray("chkstats");
  // Stops before the loop indexes past the end of a shorter list.
  ASSERT_EQ(stats.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stats[static_cast<std::size_t>(i)]->Index(), i);
  // Names are ASCII: "i" and "I" are one letter whatever the locale's case rules say.
  testkit::UnderEachLocale([&] {
    EXPECT_EQ(dialogue.FindControl("cbostatinto", 1), dialogue.cboStatInto[1]);
    // Turkish rules lower "I" to a dotless letter, so a comparison that followed the locale would
    // miss this name.
    EXPECT_EQ(dialogue.FindControl("CHKSIGTEST"), dialogue.chkSigTest);
    EXPECT_EQ(dialogue.ControlArray("CBOSTATINTO").size(), 4u);
    EXPECT_EQ(dialogue.FindControl("chkS\u0130gTest"), nullptr);
  });
}

// The user's clicks and a restore of the saved values in list order, each from a fresh
// opening, end with the same controls visible, enabled and set.
TEST_F(DialogueTest, RestoringSavedValuesInListOrderReproducesTheUsersState) {
  ShowAndActivate(dialogue);
  ClickLikeUser(*dialogue.chkSave);
  ClickLikeUser(*dialogue.chkStats[1]);
  ClickLikeUser(*dialogue.chkStats[3]);
  ChooseLikeUser(*dialogue.cboMethod, 2);
  TypeLikeUser(*dialogue.txtTrim, "10");
  ClickLikeUser(*dialogue.chkSigTest);
  ASSERT_EQ(dialogue.chkAll->Value(), 2) << "some statistics ticked: greyed";
  for (OptionButton* option : dialogue.optPlot) ASSERT_FALSE(option->Value());
  ASSERT_TRUE(dialogue.fraTrim->Showing());

  std::vector<std::string> saved;
  // Values are saved by position without a name, so StateControls must give the same order at each
  // opening.
  for (Control* control : dialogue.StateControls()) saved.push_back(ValueOf(*control));
  const std::string byUser = Snapshot(dialogue);
  ASSERT_TRUE(dialogue.Unload());

  dialogue.Show();
  EXPECT_NE(Snapshot(dialogue), byUser) << "a new opening starts from the design values";
  const std::vector<Control*> controls = dialogue.StateControls();
  // Setting a value runs the control's handlers, as chkSave's shows fraSave. The flags are thus
  // rebuilt by the handlers, and a value that a handler changes is put right when its own control
  // comes later in the list.
  for (std::size_t i = 0; i < controls.size(); ++i) SetValueOf(*controls[i], saved[i]);
  EXPECT_EQ(Snapshot(dialogue), byUser);
}

TEST_F(DialogueTest, FieldsOutliveTheWindowWhileControlsStartOver) {
  dialogue.Load();
  dialogue.chkSave->SetValue(1);
  dialogue.sent.push_back("kept");
  ASSERT_TRUE(dialogue.Unload());
  EXPECT_FALSE(dialogue.IsLoaded());
  dialogue.Load();
  EXPECT_EQ(dialogue.loads, 2);
  EXPECT_EQ(dialogue.chkSave->Value(), 0);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"kept"});
}

TEST_F(DialogueTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  ShowAndActivate(dialogue);
  ChooseLikeUser(*dialogue.cboMethod, 0);
  // Rows count from 0: row 2 is X3(Height) and method 0 is Mean, which gives the command expected
  // below.
  ChooseLikeUser(*dialogue.lstData, 2);
  // Typing leaves the focus in a text box, so Enter has to reach the default button from there.
  TypeLikeUser(*dialogue.txtTrim, "5");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"DESCribe X3(Height);Mean"});
  EXPECT_FALSE(dialogue.IsLoaded());

  ShowAndActivate(dialogue);
  TypeLikeUser(*dialogue.txtValue, "1");
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(dialogue.IsLoaded());
  // The one command is from the first opening, kept across the unload; Esc added none.
  EXPECT_EQ(dialogue.sent.size(), 1u);
}

TEST_F(DialogueTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  ShowAndActivate(dialogue);
  // No method or data row is chosen, unlike in the test above, so OK is still disabled when Enter
  // arrives.
  TypeLikeUser(*dialogue.txtTrim, "5");
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(dialogue.IsLoaded());
  EXPECT_EQ(dialogue.okRuns, 0);
}

TEST_F(DialogueTest, ApplyThenOkSendsOnce) {
  ShowAndActivate(dialogue);
  ChooseLikeUser(*dialogue.cboMethod, 1);
  ChooseLikeUser(*dialogue.lstData, 0);
  ClickLikeUser(*dialogue.cmdApply);
  // The click first moves the focus from Apply to OK, and Apply's lost-focus rule runs OK at that
  // point. The dialogue then closes, and the rest of the click must not run OK again.
  ClickLikeUser(*dialogue.cmdOkay);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"DESCribe X1;Median"});
  EXPECT_EQ(dialogue.handOvers, 1) << "OK ran from Apply's lost-focus rule";
  EXPECT_EQ(dialogue.okRuns, 1) << "and the click on OK did not run it again";
  EXPECT_FALSE(dialogue.IsLoaded());
}

TEST_F(DialogueTest, ApplyThenAClickElsewhereThenOkSendsTwice) {
  ShowAndActivate(dialogue);
  ChooseLikeUser(*dialogue.cboMethod, 1);
  ClickLikeUser(*dialogue.cmdApply);
  // The focus goes from Apply to the list, not to OK, so the rule hands nothing over and OK later
  // runs from its own click. Apply came before a row was chosen, hence the empty place in the
  // first command.
  ChooseLikeUser(*dialogue.lstData, 1);
  ClickLikeUser(*dialogue.cmdOkay);
  EXPECT_EQ(dialogue.sent, (std::vector<std::string>{"DESCribe ;Median", "DESCribe X2;Median"}));
  EXPECT_EQ(dialogue.handOvers, 0);
  EXPECT_EQ(dialogue.okRuns, 1);
}

// OK run by the lost-focus rule refuses and stays open: the click that moved the focus does
// not run it a second time.
TEST_F(DialogueTest, OkRunByTheLostFocusRuleRunsOnceEvenWhenItStaysOpen) {
  dialogue.refuseOk = true;
  prompts.Answer(Reply::Ok, "You must choose a method");
  ShowAndActivate(dialogue);
  ChooseLikeUser(*dialogue.cboMethod, 1);
  ClickLikeUser(*dialogue.cmdApply);
  ClickLikeUser(*dialogue.cmdOkay);
  EXPECT_EQ(dialogue.handOvers, 1);
  EXPECT_EQ(dialogue.okRuns, 1);
  // A dialogue still open could take the click a second time; the count of 1 above shows that it
  // did not.
  EXPECT_TRUE(dialogue.IsLoaded());
  EXPECT_EQ(prompts.Questions().size(), 1u);
  EXPECT_EQ(prompts.Questions().at(0).title, "Sample Statistics") << "the active window's caption";

  ProcessEvents();
  // The second refusal asks again and needs an answer of its own.
  prompts.Answer(Reply::Ok);
  ClickLikeUser(*dialogue.cmdOkay);  // a later click on OK is a click again
  EXPECT_EQ(dialogue.okRuns, 2);
}

TEST_F(DialogueTest, AModalDialogueReturnsWhenItUnloads) {
  RunModal(dialogue, [this] {
    EXPECT_TRUE(dialogue.IsShown());
    // RunModal returns once the dialogue unloads, so the steps have to close it themselves.
    dialogue.cmdCancel->Click();
  });
  EXPECT_FALSE(dialogue.IsLoaded());
}

// A dialogue that unloads as it loads.
class RefusingDialogue final : public Form {
 public:
  RefusingDialogue() : Form("dlgRefusing") {}

 protected:
  void CreateControls() override {}
  // Unloads during loading, before the form can be shown, so RunModal has no open dialogue to run
  // its steps in.
  void Form_Load() override { Unload(); }
};

// A dialogue that never shows fails the test, and the steps meant for it never run afterwards,
// into whatever the event loop does next.
TEST(RunModalTest, ADialogueThatNeverShowsFailsTheTestAndItsStepsNeverRun) {
  RefusingDialogue refusing;
  bool ran = false;
  // Passes only if the statement raises exactly one non-fatal failure containing this text. Unlike
  // the fatal form of the macro, it lets the statement use locals such as refusing and ran.
  EXPECT_NONFATAL_FAILURE(RunModal(refusing, [&] { ran = true; }), "closed before the test's steps ran");
  // Gives a step left in the queue its chance to run, so that the check of ran would catch it.
  ProcessEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tolvar::ui::test
