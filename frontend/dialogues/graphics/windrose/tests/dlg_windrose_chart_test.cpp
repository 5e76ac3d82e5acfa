// The wind rose dialogue driven by the names of its controls: the By list and the sectors box
// following the direction, the commands through OK with no heading echoed, and its values at
// the next opening.

#include "frontend/dialogues/graphics/windrose/windrose_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 data, X2 "Dir" directions, X3 "Speed" a factor of 4 levels, X4 "Quarter" of 6, X5 empty.
worksheet::Worksheet Winds() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
      {{"", 12}, {"Dir", 12}, {"Speed", 12, 0, worksheet::kFactor}, {"Quarter", 12, 0, worksheet::kFactor}, {"", 0}});
  ws.columns[2].degreesOfFreedom = 3;
  ws.columns[3].degreesOfFreedom = 5;
  return ws;
}

class WindroseDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Winds(), "winds.wor"); }
  DialogueBench bench;
  Dialogue dialogue{kWindroseForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(WindroseDialogueTest, TheDirectionRefillsTheClassesAndAFactorFixesTheSectors) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Windrose");
  EXPECT_THAT(d.Items("cboDirection"), ElementsAre("X1", "X2(Dir)", "X3(Speed)", "X4(Quarter)"));
  EXPECT_THAT(d.Items("cboSpeed"), ElementsAre("X1", "X2(Dir)", "X3(Speed)", "X4(Quarter)"));
  EXPECT_THAT(d.Items("cboSectors"), ElementsAre("4", "8", "16", "32"));
  EXPECT_EQ(d.Text("cboSectors"), "8");
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Choose("cboDirection", "X4(Quarter)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_THAT(d.Items("cboSpeed"), ElementsAre("X3(Speed)"));
  EXPECT_EQ(d.Text("cboSectors"), "6");
  EXPECT_FALSE(d.Usable("cboSectors"));
  d.Choose("cboSpeed", "X3(Speed)");

  // Another direction clears the classes and leaves itself out of them; the sectors are free
  // again and keep their number.
  d.Choose("cboDirection", "X3(Speed)");
  EXPECT_EQ(d.Text("cboSpeed"), "");
  EXPECT_THAT(d.Items("cboSpeed"), ElementsAre("X4(Quarter)"));
  EXPECT_EQ(d.Text("cboSectors"), "4");
  d.SetText("cboDirection", "X2");
  EXPECT_TRUE(d.Usable("cboSectors"));
  EXPECT_EQ(d.Text("cboSectors"), "4");
  EXPECT_THAT(d.Items("cboSpeed"), ElementsAre("X3(Speed)", "X4(Quarter)"));

  d.SetText("cboDirection", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(WindroseDialogueTest, OkSendsWithoutAHeadingAndTheValuesComeBack) {
  d.Open();
  d.Choose("cboDirection", "X2(Dir)");
  d.Choose("cboSpeed", "X3(Speed)");
  d.Choose("cboSectors", "16");
  d.SetText("txtTitle", "Winds at Kew");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ROSe X2;BY X3(Speed);SEC 16;TIT \"Winds at Kew\""));
  EXPECT_EQ(bench.output.Text(), "");

  d.Open();
  EXPECT_EQ(d.Text("cboDirection"), "X2(Dir)");
  EXPECT_EQ(d.Text("cboSpeed"), "X3(Speed)");
  EXPECT_THAT(d.Items("cboSpeed"), ElementsAre("X3(Speed)", "X4(Quarter)"));
  EXPECT_EQ(d.Text("cboSectors"), "16");
  EXPECT_EQ(d.Text("txtTitle"), "Winds at Kew");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_WindroseChart");

  // A six-level factor direction: six sectors, restored disabled.
  d.Choose("cboDirection", "X4(Quarter)");
  d.SetText("txtTitle", "  ");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], "ROSe X4;SEC 6");
  d.Open();
  EXPECT_EQ(d.Text("cboSectors"), "6");
  EXPECT_FALSE(d.Usable("cboSectors"));
  EXPECT_EQ(d.Text("cboSpeed"), "");
  d.PressCancel();
}

TEST_F(WindroseDialogueTest, ATypedSectorCountThatIsNoNumberKeepsTheDialogueOpen) {
  d.Open();
  d.Choose("cboDirection", "X2(Dir)");
  d.SetText("cboSectors", "16;REM X1");
  bench.prompts.Answer(ui::Reply::Ok,
                       "The number of sectors cannot contain \":\" or \";\" outside a name in apostrophes");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("cboSectors", "8.0");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ROSe X2"));
}

// An emptied sector count is no 8: the option goes with nothing after it, for the server.
TEST_F(WindroseDialogueTest, AnEmptiedSectorCountSendsTheOptionAlone) {
  d.Open();
  d.Choose("cboDirection", "X2(Dir)");
  d.SetText("cboSectors", "");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ROSe X2;SEC "));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
