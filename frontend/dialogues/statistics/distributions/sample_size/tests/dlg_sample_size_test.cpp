// The sample size and power dialogue driven by the names of its controls: the boxes each data
// kind and function shows, the function moved off one a data kind lacks, the relative risk box
// following the proportions, OK enabled by the boxes the calculation reads, the save list, and
// what OK sends, warns of and refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1-X5 hold 20 values; X6-X12 and the constants are empty.
worksheet::Worksheet SampleSizeTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns;
  // Indices 0 to 4 become the filled columns X1 to X5. X6 is then the first entry of the save
  // list, and X12 the column the last command expects as its temporary one.
  for (int i = 0; i < 12; ++i) columns.push_back({"", i < 5 ? 20 : 0});
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The dialogue is constructed before SetUp runs, but a test opens it afterwards with d.Open(), by
// which time the worksheet is there to fill the save list.
class SampleSizeDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(SampleSizeTrial()); }

  // The value boxes showing, and those whose label is enabled.
  std::vector<int> Shown() const {
    // Collected in ascending index order, so a result can be compared directly with a literal
    // list.
    std::vector<int> shown;
    for (int box = 0; box < kSampleSizeBoxes; ++box)
      if (d.Control("txtData", box).Showing()) shown.push_back(box);
    return shown;
  }
  std::vector<int> Lit() const {
    std::vector<int> lit;
    for (int box = 0; box < kSampleSizeBoxes; ++box) {
      // A label is expected to show in every state and only to be greyed. EXPECT is used because
      // the ASSERT macros cannot stand in a function that returns a value.
      EXPECT_TRUE(d.Control("lblData", box).Showing()) << box;
      if (d.Control("lblData", box).Enabled()) lit.push_back(box);
    }
    return lit;
  }

  // The order of these members matters: the dialogue takes the bench's services and the driver
  // takes the dialogue, and members are built from top to bottom and destroyed in reverse.
  DialogueBench bench;
  Dialogue dialogue{kSampleSizeForm, bench.services};
  DialogueDriver d{dialogue};
};

// Walks one open dialogue through the rows without reopening it, so it also checks that boxes
// hidden by one state come back in a later one.
TEST_F(SampleSizeDialogueTest, EachDataKindAndFunctionShowsItsBoxes) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Sample Size");
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_FALSE(d.Usable("optFunction", kCalcRelativeRisk));
  EXPECT_FALSE(d.Control("cboInto").Showing());
  EXPECT_FALSE(d.Usable("cmdOkay")) << "the difference and the power are empty";

  const struct {
    int kind;
    int function;
    const char* proportion1;
    std::vector<int> shown;
    bool relativeRiskTyped;
  } kCases[] = {
      {0, kCalcSampleSize, "0.1", {0, 1, 3, 4}, false},
      {0, kCalcDifference, "0.1", {0, 1, 2, 4}, false},
      {0, kCalcPower, "0.1", {0, 1, 2, 3}, false},
      {1, kCalcSampleSize, "0.1", {1, 4, 5, 6, 7}, false},
      {1, kCalcPower, "0.1", {1, 2, 5, 6, 7}, false},
      {1, kCalcRelativeRisk, "0.1", {1, 2, 4, 5}, false},
      // Proportion 1 of several values or a column: the relative risk is typed, Proportion 2 goes.
      {1, kCalcSampleSize, "0.1 0.2", {1, 4, 5, 7}, true},
      {1, kCalcPower, "X3", {1, 2, 5, 7}, true},
      {1, kCalcRelativeRisk, "0.1 0.2", {1, 2, 4, 5}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.function) + " " + c.proportion1);
    // The kind is ticked first because ticking it can move the function by itself, and because a
    // function may be disabled under the other kind. Ticking the function afterwards settles the
    // state the row describes.
    d.Tick("optData", c.kind);
    d.Tick("optFunction", c.function);
    if (c.kind == 1) d.SetText("txtData", c.proportion1, kProportion1Box);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Lit(), c.shown) << "a hidden box's label is greyed";
    EXPECT_EQ(d.Control("txtData", kRelativeRiskBox).Enabled(), c.relativeRiskTyped);
    EXPECT_EQ(d.Usable("optFunction", kCalcDifference), c.kind == 0);
    EXPECT_EQ(d.Usable("optFunction", kCalcRelativeRisk), c.kind == 1);
    // Returns to a single value so that the next row does not begin in a layout with a typed
    // relative risk.
    if (c.kind == 1) d.SetText("txtData", "0.1", kProportion1Box);
  }
  d.PressCancel();
}

TEST_F(SampleSizeDialogueTest, ADataKindMovesTheFunctionOffOneItLacks) {
  d.Open();
  d.Tick("optFunction", kCalcDifference);
  d.Tick("optData", 1);
  EXPECT_EQ(d.Text("optFunction", kCalcRelativeRisk), "1");
  // The form starts with 0.1 and 0.2 in the proportions and "2" in the relative risk box. Seeing
  // 0.5 without an edit of either proportion shows that the change of optData alone triggers the
  // derivation.
  EXPECT_EQ(d.Text("txtData", kRelativeRiskBox), " 0.5") << "Proportion 1 / Proportion 2 as the kind is chosen";
  d.Tick("optData", 0);
  EXPECT_EQ(d.Text("optFunction", kCalcDifference), "1");
  d.Tick("optFunction", kCalcPower);
  d.Tick("optData", 1);
  EXPECT_EQ(d.Text("optFunction", kCalcPower), "1") << "the power is both kinds'";
  d.PressCancel();
}

TEST_F(SampleSizeDialogueTest, TheRelativeRiskBoxFollowsTheProportions) {
  d.Open();
  d.Tick("optData", 1);
  // The sample size is the function ticked at opening, so once the power is typed the four boxes
  // it reads are filled and OK is usable before the loop begins.
  d.SetText("txtData", "0.9", kPowerBox);
  const struct {
    const char* proportion1;
    const char* proportion2;
    const char* relativeRisk;
  } kCases[] = {
      {"0.1", "0.05", " 2"},
      {"0.3", "0.05", " 6"},
      {"0.1", "X5", "0.1/Prob2"},
      {"0.1", "0.2 0.3", "0.1/Prob2"},
      // No quotient: the box is emptied, the dialogue goes on.
      {"0.1", "0", ""},
      {"0.1", "0.4", " 0.25"},
  };
  for (const auto& c : kCases) {
    d.SetText("txtData", c.proportion1, kProportion1Box);
    d.SetText("txtData", c.proportion2, kProportion2Box);
    EXPECT_EQ(d.Text("txtData", kRelativeRiskBox), c.relativeRisk) << c.proportion1 << " / " << c.proportion2;
    // This holds even for the row that empties the relative risk box. While Proportion 2 is the
    // input, OK looks at the text of Proportion 2, and "0" is not blank.
    EXPECT_TRUE(d.Usable("cmdOkay"));
  }
  // Several values in Proportion 1: the relative risk is typed, and OK needs it.
  d.SetText("txtData", "0.1 0.2", kProportion1Box);
  EXPECT_FALSE(d.Control("txtData", kProportion2Box).Showing());
  // With Proportion 1 at "0.1 0.2" the relative risk has taken the place of Proportion 2 among the
  // four boxes, so clearing it now disables OK.
  d.SetText("txtData", "", kRelativeRiskBox);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtData", "3", kRelativeRiskBox);
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtData", "0.1", kProportion1Box);
  // Proportion 2 kept the 0.4 of the last row while it was hidden. 0.1 / 0.4 gives 0.25, which
  // replaces the typed 3.
  EXPECT_EQ(d.Text("txtData", kRelativeRiskBox), " 0.25") << "one value again: the quotient";
  d.PressCancel();
}

TEST_F(SampleSizeDialogueTest, OkNeedsTheFourBoxesTheCalculationReads) {
  d.Open();
  const struct {
    int function;
    std::vector<std::pair<int, const char*>> typed;
    bool ok;
  } kCases[] = {
      {kCalcSampleSize, {{kDifferenceBox, "0.5"}}, false},
      {kCalcSampleSize, {{kPowerBox, "0.9"}}, true},
      {kCalcSampleSize, {{kSignificanceBox, " "}}, false},
      {kCalcSampleSize, {{kSignificanceBox, "0.05"}, {kSdBox, ""}}, false},
      {kCalcSampleSize, {{kSdBox, "1"}}, true},
      {kCalcDifference, {}, false},  // the sample size is empty
      {kCalcDifference, {{kSampleSizeBox, "20"}}, true},
      {kCalcPower, {{kDifferenceBox, ""}}, false},
  };
  // Texts carry over from row to row, so the order of the rows counts. The second row passes only
  // because the first typed the difference, and the last fails on the cleared difference although
  // the sample size still holds 20.
  for (const auto& c : kCases) {
    d.Tick("optFunction", c.function);
    for (const auto& [box, text] : c.typed) d.SetText("txtData", text, box);
    EXPECT_EQ(d.Usable("cmdOkay"), c.ok) << c.function;
  }
  d.PressCancel();
}

TEST_F(SampleSizeDialogueTest, OkSendsTheCommandAndTheNextShowingPutsItBack) {
  d.Open();
  EXPECT_THAT(d.Items("cboInto"), ElementsAre("X6", "X7", "X8", "X9", "X10", "X11", "X12", "K1", "K2", "K3", "K4"));
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.Tick("optData", 1);
  d.SetText("txtData", "0.2", kProportion1Box);
  d.SetText("txtData", "0.1", kProportion2Box);
  d.SetText("txtData", "0.9", kPowerBox);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_SampleSize");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Of the two blanks in "REL  2" one belongs to the command and one to the quotient's text, since
  // 0.2 / 0.1 is shown as " 2".
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SIZ ; PRO ;PAR 0.2;POW 0.9;REL  2;SIG 0.05"));

  // The second showing has to restore the proportions as well as the kind, because the relative
  // risk is derived from them again.
  d.Open();
  EXPECT_EQ(d.Text("optData", 1), "1");
  EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 5, 6, 7}));
  EXPECT_EQ(d.Text("txtData", kProportion1Box), "0.2");
  EXPECT_EQ(d.Text("txtData", kRelativeRiskBox), " 2");
  // Saved into a column, with a temporary column for several values of the power.
  d.Tick("optData", 0);
  d.SetText("txtData", "0.5", kDifferenceBox);
  d.SetText("txtData", "0.8 0.9", kPowerBox);
  d.Tick("chkSave");
  d.Choose("cboInto", "X7");
  d.PressOk();
  // Two values of the power cannot stand in the option itself, so they are entered into X12, the
  // highest empty column, which is removed after the command. X7 is the save target and is kept.
  EXPECT_EQ(bench.commands.Sent().back(),
            "ENTer X12;DATa 0.8 0.9\r\nSIZ X7;NDF 0.5;POW X12;STD 1;SIG 0.05:remove X12");
  EXPECT_THAT(bench.worksheetWindow.calls, ::testing::Contains(::testing::StartsWith("ResetOrigin")));
}

TEST_F(SampleSizeDialogueTest, ARelativeRiskOfOneWarnsOfThePowerAndRefusesTheSampleSize) {
  d.Open();
  d.Tick("optData", 1);
  d.SetText("txtData", "0.3", kProportion1Box);
  d.SetText("txtData", "0.3", kProportion2Box);
  d.SetText("txtData", "0.9", kPowerBox);
  // The reply is set up before OK is pressed, because the message appears during the press.
  bench.prompts.Answer(ui::Reply::Ok, "Relative risk is 1.  This needs an infinite sample size!");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_NE(bench.prompts.Questions().back().title, dialogue.Caption()) << "under the program's name";

  // The proportions are still equal, but the power is now the result. The same message is then a
  // warning, so the command goes out and the dialogue closes.
  d.Tick("optFunction", kCalcPower);
  d.SetText("txtData", "100", kSampleSizeBox);
  bench.prompts.Answer(ui::Reply::Ok, "Relative risk is 1.  This needs an infinite sample size!");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("POW ; PRO ;SIZ 100;PAR 0.3;REL  1;SIG 0.05"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
