// The rules that take the items chosen in list boxes to another list box or out of theirs
// (MoveSelection, CopySelection, RemoveSelection), on a small form of their own: the order the
// items arrive in, an item never twice, the double click, the Change each press raises and the
// rules that follow the lists; and a button that uncovers the controls it lies over (Uncovers).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

// clang-format off
constexpr ControlRow kMovesControls[] = {
    {.name = "lstColumns", .kind = kListBox, .at = {120, 120, 1500, 1500}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "cmdCopy", .kind = kCommandButton, .caption = "->", .at = {1740, 480, 480, 375}},
    {.name = "cmdRemove", .kind = kCommandButton, .caption = "<-", .at = {1740, 960, 480, 375}},
    {.name = "lstChosen", .kind = kListBox, .at = {2340, 120, 1500, 1500}, .select = ui::MultiSelect::Extended,
     .cellValues = true},
    {.name = "cmdSet", .kind = kCommandButton, .caption = "->", .at = {3960, 480, 480, 375}},
    {.name = "cmdDrop", .kind = kCommandButton, .caption = "<-", .at = {3960, 960, 480, 375}},
    {.name = "lstSet", .kind = kListBox, .at = {4560, 120, 1500, 1500}, .select = ui::MultiSelect::Extended,
     .cellValues = true},
    {.name = "lstPair", .kind = kListBox, .index = 0, .at = {120, 1740, 1500, 1500},
     .select = ui::MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "lstPair", .kind = kListBox, .index = 1, .at = {1740, 1740, 1500, 1500},
     .select = ui::MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "cmdPair", .kind = kCommandButton, .caption = "Both", .at = {3360, 1740, 900, 375}},
};
// clang-format on

bool MovesChoseSome(const ControlValues& values) { return !values.Items("lstChosen").empty(); }

// The array lstPair is named once and stands for both of its members, so one press of cmdPair
// copies from each. OkWhile looks at lstChosen alone: items in lstSet do not keep OK usable once
// lstChosen is empty.
constexpr FormRule kMovesRules[] = {
    CopySelection("lstColumns", "lstChosen", "cmdCopy"),
    // Its double click is the next rule's.
    RemoveSelectionByButton("lstChosen", "cmdRemove"),
    MoveSelection("lstChosen", "lstSet", "cmdSet"),
    RemoveSelection("lstSet", "cmdDrop"),
    CopySelection("lstPair", "lstChosen", "cmdPair"),
    OkWhile(When(MovesChoseSome)),
};

// The text is fixed because the tests judge the lists themselves; a sent MOVE only shows that OK
// went through. Both forms use it.
CommandOutcome MovesCommand(const CommandInputs& /*in*/) { return CommandOutcome::Send("MOVE"); }

// constinit has the form initialised at compile time, so it does not depend on the order in which
// static objects are set up.
constinit const DialogueForm kMovesForm = {.name = "dlg_Moves",
                                           .caption = "Moves",
                                           .size = {0, 0, 6300, 4200},
                                           .controls = kMovesControls,
                                           .rules = kMovesRules,
                                           .build = MovesCommand};

// Counts the Change of each list that follows the moves.
class dlg_Moves final : public Dialogue {
 public:
  explicit dlg_Moves(DialogueServices& services) : Dialogue(kMovesForm, services) {}
  // Both counters run on for the life of the dialogue and are not reset between presses, so the
  // tests compare running totals.
  int chosenChanges = 0;
  int setChanges = 0;

 protected:
  // These handlers work beside the form's rules, not in place of them: OK still follows lstChosen
  // in this class. They capture this, so they must not be called after the dialogue is gone.
  void WireControls() override {
    OnChange("lstChosen", [this] { ++chosenChanges; });
    OnChange("lstSet", [this] { ++setChanges; });
  }
};

class SelectionMovesTest : public ::testing::Test {
 protected:
  // All four columns hold 10 values, so the lists filled with withData offer every one. Only the
  // first has a name, which gives items of both forms: X1(Height) and plain X2, X3, X4.
  void SetUp() override {
    bench.OpenWorksheet(testing::WorksheetWithColumns({{"Height", 10}, {"", 10}, {"", 10}, {"", 10}}));
  }
  // Each test builds its dialogue as a local on bench.services, so the dialogue is destroyed
  // before the bench it uses.
  DialogueBench bench;
};

TEST_F(SelectionMovesTest, CopiedItemsArriveInTheirOrderOnceEachAndTheSourceKeepsThem) {
  dlg_Moves dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Chosen in reverse on purpose: the items must arrive in the order of the source list,
  // X1(Height) before X3, not in the order of choosing.
  d.Select("lstColumns", {"X3", "X1(Height)"});
  d.Click("cmdCopy");
  EXPECT_THAT(d.Items("lstChosen"), ElementsAre("X1(Height)", "X3"));
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X1(Height)", "X2", "X3", "X4"));
  // The cast to a reference throws if the control is not a list box, which fails the test instead
  // of reading a wrong object.
  EXPECT_EQ(dynamic_cast<ui::ListBox&>(d.Control("lstColumns")).SelCount(), 0) << "the copied items are unselected";
  EXPECT_TRUE(d.Usable("cmdOkay")) << "the rules follow the list";

  // X3 is already in lstChosen, so the double click adds nothing. Of X2 and X3 in the next copy
  // only X2 is new, and it goes to the end, after X3.
  d.Select("lstColumns", {"X3"});
  d.DoubleClick("lstColumns");
  d.Select("lstColumns", {"X2", "X3"});
  d.Click("cmdCopy");
  EXPECT_THAT(d.Items("lstChosen"), ElementsAre("X1(Height)", "X3", "X2")) << "an item it holds stays where it is";

  // An array's members in turn: member 0's items, then member 1's.
  d.Select("lstPair", {"X4"}, 0);
  // Member 0 brings X4 first. Member 1 then offers X1(Height) and X4, both held by now, so three
  // items grow to four and not to six.
  d.Select("lstPair", {"X4", "X1(Height)"}, 1);
  d.Click("cmdPair");
  EXPECT_THAT(d.Items("lstChosen"), ElementsAre("X1(Height)", "X3", "X2", "X4"));
  d.Select("lstPair", {"X2"}, 1);
  d.DoubleClick("lstPair", 1);
  EXPECT_THAT(d.Items("lstChosen"), ElementsAre("X1(Height)", "X3", "X2", "X4"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MOVE"));
}

TEST_F(SelectionMovesTest, MovedItemsLeaveTheirListAndRemovedOnesGoNowhere) {
  dlg_Moves dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstColumns", {"X1(Height)", "X2", "X3", "X4"});
  d.Click("cmdCopy");
  d.Select("lstChosen", {"X2", "X4"});
  d.Click("cmdSet");
  EXPECT_THAT(d.Items("lstChosen"), ElementsAre("X1(Height)", "X3"));
  EXPECT_THAT(d.Items("lstSet"), ElementsAre("X2", "X4"));
  d.Select("lstChosen", {"X3"});
  d.DoubleClick("lstChosen");  // the move's, not the removal's
  // X3 lands after X4 because a move appends; the target is not sorted back into column order.
  EXPECT_THAT(d.Items("lstSet"), ElementsAre("X2", "X4", "X3"));

  d.Select("lstChosen", {"X1(Height)"});
  d.Click("cmdRemove");
  EXPECT_THAT(d.Items("lstChosen"), IsEmpty());
  // lstSet still holds three items here, yet OK is off because its rule counts only lstChosen.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // RemoveSelection answers both the double click and the button: X2, X4, X3 loses X4 by the first
  // and X2 by the second, leaving X3.
  d.Select("lstSet", {"X4"});
  d.DoubleClick("lstSet");
  d.Select("lstSet", {"X2"});
  d.Click("cmdDrop");
  EXPECT_THAT(d.Items("lstSet"), ElementsAre("X3"));
  // The first copy left lstColumns whole, and nothing that was moved or removed later is put back
  // into it, so no item shows up twice.
  EXPECT_THAT(d.Items("lstColumns"), ElementsAre("X1(Height)", "X2", "X3", "X4"));
}

TEST_F(SelectionMovesTest, EachPressRaisesTheChangeOfTheListsItActsOnEvenWhenNothingWent) {
  dlg_Moves dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Click("cmdCopy");
  EXPECT_EQ(dialogue.chosenChanges, 1) << "a press with nothing chosen";
  d.Select("lstColumns", {"X1(Height)", "X2"});
  d.Click("cmdCopy");
  EXPECT_EQ(dialogue.chosenChanges, 2);
  d.Select("lstChosen", {"X2"});
  d.Click("cmdSet");  // out of one list, into the other
  // One move raises one Change on each side: lstChosen goes from 2 to 3 and lstSet from 0 to 1.
  EXPECT_EQ(dialogue.chosenChanges, 3);
  EXPECT_EQ(dialogue.setChanges, 1);
  d.Click("cmdDrop");
  EXPECT_EQ(dialogue.setChanges, 2);
  d.Select("lstChosen", {"X1(Height)"});
  d.Click("cmdRemove");
  // The step from 3 to 4 belongs to cmdRemove alone, which also shows that the cmdDrop press
  // before it raised nothing on lstChosen.
  EXPECT_EQ(dialogue.chosenChanges, 4);
  EXPECT_EQ(dialogue.setChanges, 2);
}

// A button over a label, a box and the two members of an array, which their rows hide.
// clang-format off
constexpr ControlRow kCoveredControls[] = {
    {.name = "lblLevel", .kind = kLabel, .caption = "Level", .at = {120, 120, 900, 285}, .visible = false},
    {.name = "txtLevel", .kind = kTextBox, .at = {1080, 120, 900, 315}, .visible = false},
    {.name = "optSide", .kind = kOptionButton, .index = 0, .caption = "Left", .at = {120, 480, 900, 285}, .visible = false},
    {.name = "optSide", .kind = kOptionButton, .index = 1, .caption = "Right", .at = {1080, 480, 900, 285},
     .visible = false},
    {.name = "cmdLevel", .kind = kCommandButton, .caption = "Level", .at = {120, 120, 1860, 645}},
};
// clang-format on
constexpr FormRule kCoveredRules[] = {Uncovers("cmdLevel", "lblLevel|txtLevel|optSide")};
constinit const DialogueForm kCoveredForm = {.name = "dlg_Covered",
                                             .caption = "Covered",
                                             .size = {0, 0, 4200, 2400},
                                             .controls = kCoveredControls,
                                             .rules = kCoveredRules,
                                             .build = MovesCommand};

TEST_F(SelectionMovesTest, AButtonUncoversWhatItLiesOverUntilTheNextOpening) {
  // A plain Dialogue is enough, as there are no list changes to count.
  Dialogue dialogue(kCoveredForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // Members of an array are listed by name and index, though the rule names optSide just once for
  // both.
  const std::vector<std::string> covered = {"lblLevel", "txtLevel", "optSide(0)", "optSide(1)"};
  EXPECT_THAT(d.Showing(covered), IsEmpty());
  d.Click("cmdLevel");
  EXPECT_THAT(d.Showing(covered), ElementsAre("lblLevel", "txtLevel", "optSide(0)", "optSide(1)"));
  EXPECT_FALSE(d.Usable("cmdLevel"));
  d.SetText("txtLevel", "2");
  d.PressOk();
  // The same dialogue object is opened again, so the opening itself must hide the controls and
  // bring the button back; a new object would not prove that.
  d.Open();
  EXPECT_TRUE(d.Usable("cmdLevel"));
  EXPECT_THAT(d.Showing(covered), IsEmpty());
}

}  // namespace
}  // namespace tolvar::dialogues
