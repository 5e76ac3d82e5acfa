// The line and symbol dialogue driven by the names of its controls: the columns its opener
// gives, the colours the graph settings start at, the line type's rule, Apply and OK (what goes
// once, what goes twice, what a focus move does), and Reset after the first column is chosen.

#include "frontend/dialogues/graphics/linesymbol/dlg_plot_line_symbol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kAsLoaded = "LINe X3:SYMbol X3 1 2 9\r\n";

class LineSymbolDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"", 12}, {"Height", 12}, {"", 12}}),
                        "fits.wor");
    dialogue.SetOpenerInput("X3 X5-X4 'Height'");
  }
  void TearDown() override {
    if (dialogue.IsLoaded()) dialogue.Unload();
    ui::test::ProcessEvents();
  }

  DialogueBench bench;
  dlg_PlotLineSymbol dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(LineSymbolDialogueTest, OffersItsOpenersColumnsAndTheSettingsColours) {
  bench.program.graphTableSettings = {3, 1, 4, 7, 12, 0, 15};
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Specify Line and Symbol Characteristics");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X3", "X5", "X4", "'Height'"));
  EXPECT_EQ(d.Text("cboData"), "X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  EXPECT_EQ(d.Text("cboLineColour"), "Blue");
  EXPECT_EQ(d.Text("cboSymbolColour"), "Dark Blue");
  EXPECT_EQ(d.Text("cboLineStyle"), "Ditted");
  EXPECT_FALSE(d.Usable("cboLineStyle"));
  EXPECT_FALSE(d.Usable("cboLineColour"));

  // A line type always brings "Solid"; "None" disables style and colour, which keep their values.
  d.Choose("cboLineType", "Normal");
  EXPECT_EQ(d.Text("cboLineStyle"), "Solid");
  d.Choose("cboLineStyle", "Dashed");
  d.Choose("cboLineType", "Vertical");
  EXPECT_EQ(d.Text("cboLineStyle"), "Solid");
  d.Choose("cboLineStyle", "Dot ");
  d.Choose("cboLineType", "None");
  EXPECT_FALSE(d.Usable("cboLineStyle"));
  EXPECT_EQ(d.Text("cboLineStyle"), "Dot ");
  d.Choose("cboSymbolType", "None");
  EXPECT_FALSE(d.Usable("txtSymbolSize"));
  EXPECT_FALSE(d.Usable("cboSymbolColour"));

  // Without a column neither OK nor Apply can be pressed; a typed one will do.
  d.SetText("cboData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  d.SetText("cboData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LINe X2:SYMbol X2 8 2 12\r\n"));
  EXPECT_EQ(bench.output.Text(), "");
}

TEST_F(LineSymbolDialogueTest, OkAfterApplySendsAgainOnlyAfterAChange) {
  // Apply, then a click on OK: once.
  d.Open();
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kAsLoaded));

  // Apply, a change of a list, OK: twice.
  bench.commands.Clear();
  d.Open();
  d.PressApply();
  d.Choose("cboSymbolType", "Star");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kAsLoaded, "LINe X3:SYMbol X3 3 2 9\r\n"));

  // Apply for one column after another.
  bench.commands.Clear();
  d.Open();
  d.Choose("cboData", "X5");
  d.PressApply();
  d.Choose("cboData", "X4");
  d.PressApply();
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LINe X5:SYMbol X5 3 2 9\r\n", "LINe X4:SYMbol X4 3 2 9\r\n"));
}

TEST_F(LineSymbolDialogueTest, MovingTheFocusFromApplyLeavesTheDialogueOpen) {
  ui::test::ShowAndActivate(dialogue);
  d.PressApply();
  ui::test::PressKey(Qt::Key_Tab);
  EXPECT_TRUE(d.IsOpen());
  dialogue.cmdApply->SetFocus();
  dialogue.cmdOkay->SetFocus();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kAsLoaded));
  d.PressOk();  // nothing changed since Apply
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kAsLoaded));
}

TEST_F(LineSymbolDialogueTest, TheFirstColumnIsChosenThenResetBringsBackTheSavedOne) {
  d.Open();
  d.Choose("cboData", "'Height'");
  d.Choose("cboLineType", "Vertical");
  d.Choose("cboLineStyle", "Dashed");
  d.SetText("txtSymbolSize", "5");
  d.PressOk();
  ASSERT_THAT(bench.commands.Sent(), ElementsAre("LINe 'Height' 2 0 1:SYMbol 'Height' 1 5 9\r\n"));

  // The style restored after the type keeps its value; the type's rule ran as it came back.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "'Height'");
  EXPECT_EQ(d.Text("cboLineType"), "Vertical");
  EXPECT_EQ(d.Text("cboLineStyle"), "Dashed");
  EXPECT_TRUE(d.Usable("cboLineStyle"));
  EXPECT_EQ(d.Text("txtSymbolSize"), "5");
  d.PressCancel();

  // For another worksheet nothing comes back: the first column is chosen.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"", 12}}), "other.wor");
  dialogue.SetOpenerInput("X2-X3");
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X2");
  EXPECT_EQ(d.Text("cboLineType"), "None");
  d.PressCancel();
}

TEST_F(LineSymbolDialogueTest, OpenedForTheNextPlotItStylesThatPlotsElementNotTheSavedOne) {
  dialogue.SetOpenerInput("S2");
  d.Open();
  d.Choose("cboLineType", "Normal");
  d.PressOk();
  ASSERT_THAT(bench.commands.Sent(), ElementsAre("LINe S2 1 6 1:SYMbol S2 1 2 9\r\n"));

  // The next plot's element is S3: it is offered and chosen; the settings of the last OK stay.
  dialogue.SetOpenerInput("S3");
  d.Open();
  EXPECT_THAT(d.Items("cboData"), ElementsAre("S3"));
  EXPECT_EQ(d.Text("cboData"), "S3");
  EXPECT_EQ(d.Text("cboLineType"), "Normal");
  d.PressReset();
  EXPECT_EQ(d.Text("cboData"), "S3");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "LINe S3 1 6 1:SYMbol S3 1 2 9\r\n");

  // A saved column that is offered still comes back.
  dialogue.SetOpenerInput("S2 S3");
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "S3");
  d.PressCancel();
}

TEST_F(LineSymbolDialogueTest, TypedTextThatWouldAlterTheCommandIsRefused) {
  d.Open();
  d.SetText("cboData", "X3 X4");
  bench.prompts.Answer(ui::Reply::Ok, "The Y-variable, \"X3 X4\", names more than one column");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());

  // A size that is no number, in a box that symbol type "None" disabled but still sends.
  d.SetText("cboData", "X3");
  d.SetText("txtSymbolSize", "2 9");
  d.Choose("cboSymbolType", "None");
  bench.prompts.Answer(ui::Reply::Ok, "The symbol size must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

// As it opens, with every list enabled, and with every box ticked: nothing overlaps, every
// caption fits.
TEST_F(LineSymbolDialogueTest, NoControlOverlapsAnother) {
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.Choose("cboLineType", "Normal");
  d.Choose("cboLineColour", "Dark Magenta");
  d.Choose("cboSymbolType", "Down Triangle");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_PlotLineSymbol");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
