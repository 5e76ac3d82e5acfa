// The factor definition dialogue driven by the names of its controls: the options a column
// offers, the proposed levels and labels, moving labels, Apply and OK, and the copy controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/factor/dlg_factor.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X2 with its first two labels swapped. Each line after REOrder gives a label's old position, then
// its new one: "2 1" brings the second label to the top. The third label stayed put and gets no
// line. No column follows REOrder because the factor itself is recoded, not a copy.
constexpr char kSwapped[] = "FAC X2 L1\r\nWARn OFF:RECode X2 X2;REOrder \r\n2 1\r\n1 2\r\n\r\nWARn ON";

// X1 levels 1-3 as plain numbers, X2 a factor of three levels labelled in L1, X3 with a
// fraction; L2 free; X4 onwards free.
worksheet::Worksheet FactorSample() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Site", 6}, {"", 6}, {"", 6}, {"", 0}, {"", 0}});
  // -9999 stands for a missing value, so the levels counted here are just 1, 2 and 3.
  ws.columns[0].values = {1, 2, 3, 1, -9999, 2};
  ws.columns[1].values = {1, 2, 3, 3, 2, 1};
  ws.columns[1].type = worksheet::kFactor;
  // One less than the number of levels, which is how detaching the labels arrives at 3.
  ws.columns[1].degreesOfFreedom = 2;
  ws.columns[2].values = {1, 2.5, 3, 1, 2, 2};
  ws.labelColumns[0].labels = {"low", "mid", "high"};
  ws.links.push_back({{worksheet::ElementKind::Column, 2}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

std::vector<std::string> Labels(DialogueDriver& d) {
  auto& list = static_cast<ui::ListBox&>(d.Control("lstLabels"));
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

std::vector<std::string> MessageTexts(const DialogueBench& bench) {
  std::vector<std::string> texts;
  for (const auto& question : bench.prompts.Questions()) texts.push_back(question.text);
  return texts;
}

class FactorDialogueTest : public ::testing::Test {
 protected:
  // The worksheet must be open before a dialogue opens, as the lists are filled from it. Each test
  // has a bench of its own, so no sent command carries over from another test.
  void SetUp() override { bench.OpenWorksheet(FactorSample(), "crops.wor"); }
  DialogueBench bench;
};

TEST_F(FactorDialogueTest, AFactorWithLabelsOpensOnItsLabelColumn) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Make or modify a factor column");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // no column yet
  d.Choose("cboData", "X2");
  EXPECT_EQ(static_cast<ui::Frame&>(d.Control("fraOptions")).Caption(), "Change an existing factor");
  EXPECT_EQ(d.Text("optLevels", 1), "1");
  EXPECT_EQ(d.Text("cboExisting"), "L1");
  EXPECT_THAT(Labels(d), ElementsAre("low", "mid", "high"));
  EXPECT_EQ(static_cast<ui::OptionButton&>(d.Control("optLevels", 0)).Caption(), "Detach label column");
  // A factor may be turned back into an ordinary column (3) but is not offered labels made from
  // its data (4); for a plain column it is the other way round.
  EXPECT_TRUE(d.Usable("optLevels", 3));
  EXPECT_FALSE(d.Usable("optLevels", 4));
  EXPECT_TRUE(d.Usable("cmdApply"));

  // Detaching sends the number of levels: degrees of freedom plus 1.
  d.Tick("optLevels", 0);
  EXPECT_EQ(d.Text("txtLevels"), "3");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAC X2 3"));
  EXPECT_THAT(bench.output.appends, IsEmpty());  // no echo
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 2"));
}

// OK finds the command Apply has just sent unchanged, so it closes without sending again. The
// command recodes X2 in place, so sending it twice would apply the swap twice.
TEST_F(FactorDialogueTest, SwappedLabelsThroughApplyThenOkSendOnce) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X2");
  d.Choose("lstLabels", "mid");
  d.Click("cmdMove", 1);  // up
  EXPECT_THAT(Labels(d), ElementsAre("mid", "low", "high"));
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();  // the focus goes straight from Apply to OK
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kSwapped));
}

TEST_F(FactorDialogueTest, ApplyThenAClickOnAListThenOkSendsOnce) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X2");
  d.Choose("lstLabels", "mid");
  d.Click("cmdMove", 1);
  d.PressApply();
  d.Control("lstLabels").SetFocus();  // the focus leaves Apply for the list
  d.Choose("lstLabels", "high");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kSwapped));

  // A change after Apply is sent at OK.
  bench.commands.Clear();
  d.Open();
  d.Choose("cboData", "X2");
  // No label was moved since the dialogue was opened again, so the command has no RECode block.
  d.PressApply();
  d.Control("optLevels", 0).SetFocus();
  d.Tick("optLevels", 0);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAC X2 L1", "FAC X2 3"));
}

TEST_F(FactorDialogueTest, APlainColumnProposesLevelsAndLabels) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X1(Site)");
  EXPECT_EQ(static_cast<ui::Frame&>(d.Control("fraOptions")).Caption(), "Make variable into a factor");
  EXPECT_EQ(d.Text("txtLevels"), "3");  // 1 to 3 and a missing value
  EXPECT_FALSE(d.Usable("optLevels", 3));
  EXPECT_TRUE(d.Usable("optLevels", 4));

  d.Tick("optLevels", 2);
  EXPECT_EQ(d.Text("cboNew"), "L2");
  EXPECT_EQ(d.Text("txtLabelData"), "Level1\r\nLevel2\r\nLevel3\r\n");
  // The empty line between North and South is dropped: in the command an empty line ends the ENTer
  // block, so South and East would otherwise fall outside it.
  d.SetText("txtLabelData", "North\r\n\r\nSouth\r\nEast\r\n");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ENTer L2\r\nNorth\r\nSouth\r\nEast\r\n\r\nFAC 'Site' L2"));

  // A column with a fraction proposes nothing: only the labels from the data remain.
  bench.commands.Clear();
  d.Open();
  d.Choose("cboData", "X3");
  // 2.5 is no whole number, so no count is proposed, and the three options that rest on a count or
  // on given labels cannot be used; option 4 is then chosen without a click.
  EXPECT_EQ(d.Text("txtLevels"), "");
  EXPECT_FALSE(d.Usable("optLevels", 0));
  EXPECT_FALSE(d.Usable("optLevels", 1));
  EXPECT_FALSE(d.Usable("optLevels", 2));
  EXPECT_EQ(d.Text("optLevels", 4), "1");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAC X3 ;LEVel L2"));
}

// The copy X4 is first tied to L1, which X2 uses too. The new order therefore goes into a separate
// label column, L2, so that the labels X2 shows keep their order.
TEST_F(FactorDialogueTest, MovedLabelsOfACopyNeedTheirOwnLabelColumn) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X2");
  d.Tick("chkCopy");
  EXPECT_EQ(d.Text("cboCopy"), "X4");
  EXPECT_FALSE(d.Usable("cboCopyLabel"));
  d.Choose("lstLabels", "low");
  d.Click("cmdMove", 3);  // to the bottom
  EXPECT_THAT(Labels(d), ElementsAre("mid", "high", "low"));
  EXPECT_TRUE(d.Usable("lblCopyLabel"));
  EXPECT_EQ(d.Text("cboCopyLabel"), "L2");
  d.SaveScreenshot("dlg_Factor");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("X4=X2\r\nFAC X4 L1\r\nWARn OFF:RECode X4 X4;REOrder L2\r\n2 1\r\n3 2\r\n1 3\r\n\r\nWARn ON"));

  // Choosing another option forgets the new order.
  bench.commands.Clear();
  d.Open();
  d.Choose("cboData", "X2");
  d.Choose("lstLabels", "low");
  d.Click("cmdMove", 2);
  // Going to option 0 and back restores the first order of the list and clears the record of
  // moves, so the command has no RECode although low was moved down once.
  d.Tick("optLevels", 0);
  d.Tick("optLevels", 1);
  EXPECT_THAT(Labels(d), ElementsAre("low", "mid", "high"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAC X2 L1"));
}

TEST_F(FactorDialogueTest, OkClosesAfterItsMessageButApplyStaysOpen) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X1(Site)");
  // The count is emptied and option 0 enabled by hand, so that each press reaches the refusal for
  // a missing count.
  d.SetText("txtLevels", "");
  d.Control("optLevels", 0).SetEnabled(true);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kLevelsMissingMessage))
      .Answer(ui::Reply::Ok, std::string(kLevelsMissingMessage));
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(MessageTexts(bench), ElementsAre(std::string(kLevelsMissingMessage), std::string(kLevelsMissingMessage)));
  // Its values were kept all the same.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X1(Site)");
  d.PressCancel();
}

TEST_F(FactorDialogueTest, ALabelLineThatWouldBreakTheBlockKeepsTheDialogueOpen) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X1(Site)");
  d.Tick("optLevels", 2);
  // The character 0x1B in the second label is what is refused; the CR LF only separates the two
  // labels. The refusal covers the whole command, so North is not sent either, and unlike a
  // missing count it leaves the dialogue open after OK.
  d.SetText("txtLabelData", "North\r\nSo\x1buth");
  bench.prompts.Answer(ui::Reply::Ok, "A label cannot contain a line break");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(FactorDialogueTest, OpensOnTheGridsColumnUntilAnOkKeptAnother) {
  // The cursor is placed before the dialogue opens, since its column is taken as the first choice
  // only while no column has been kept.
  bench.worksheet.Model().MoveCursorTo(worksheet::kColumnsGrid, {.row = 1, .col = 2});
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(Site)", "X2", "X3"));
  EXPECT_EQ(d.Text("cboData"), "X2");
  EXPECT_EQ(d.Text("cboExisting"), "L1");
  EXPECT_THAT(Labels(d), ElementsAre("low", "mid", "high"));
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1(Site)");
  d.Tick("optLevels", 0);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FAC 'Site' 3"));

  d.Open();
  // The cursor was left in X2, but the column kept by OK comes first.
  EXPECT_EQ(d.Text("cboData"), "X1(Site)");
  EXPECT_EQ(d.Text("txtLevels"), "3");
  EXPECT_EQ(d.Text("cboNew"), "L2");
  d.PressCancel();
}

// Each move of a label offers the copy's columns afresh, as a tick of the box does; a move that
// cannot go changes nothing.
TEST_F(FactorDialogueTest, EachMoveOffersTheCopysColumnsAfresh) {
  dlg_Factor dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X2");
  d.Tick("chkCopy");
  EXPECT_THAT(d.Items("cboCopy"), ElementsAre("X4", "X5", ""));
  // X5 is not the proposed column, so a return to X4 shows that the list was filled again.
  d.Choose("cboCopy", "X5");
  d.Choose("lstLabels", "low");
  d.Click("cmdMove", 1);  // already at the top
  EXPECT_EQ(d.Text("cboCopy"), "X5");
  EXPECT_FALSE(d.Usable("cboCopyLabel"));
  d.Click("cmdMove", 2);
  EXPECT_EQ(d.Text("cboCopy"), "X4");
  EXPECT_EQ(d.Text("cboCopyLabel"), "L2");
  d.Choose("cboCopy", "X5");
  d.Choose("cboCopyLabel", "");
  // low is still the chosen item after the last move, so this click carries it from position 2 to
  // 3.
  d.Click("cmdMove", 2);
  EXPECT_THAT(Labels(d), ElementsAre("mid", "high", "low"));
  EXPECT_EQ(d.Text("cboCopy"), "X4");
  EXPECT_EQ(d.Text("cboCopyLabel"), "L2");
  // Unticked and ticked again: the copy's columns afresh; the label column while labels stay moved.
  d.Choose("cboCopy", "X5");
  d.Untick("chkCopy");
  EXPECT_EQ(d.Text("cboCopy"), "X5");
  d.Tick("chkCopy");
  EXPECT_EQ(d.Text("cboCopy"), "X4");
  EXPECT_TRUE(d.Usable("cboCopyLabel"));
  // The two single steps add up to one move from top to bottom, so the command equals that of one
  // jump: its lines hold first and final positions, not each step.
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("X4=X2\r\nFAC X4 L1\r\nWARn OFF:RECode X4 X4;REOrder L2\r\n2 1\r\n3 2\r\n1 3\r\n\r\nWARn ON"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
