// The probability plot dialogue driven by the names of its controls: what it offers, what shows
// when, the example through OK with no heading echoed, its values at the next opening, and the
// message that keeps it open when the worksheet has too few free columns.

#include "frontend/dialogues/graphics/probability/probability_plot_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 "height" with data, X2 a factor with data, then `free` empty columns.
worksheet::Worksheet Sample(int free) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"height", 12}, {"site", 12, 0, worksheet::kFactor}};
  columns.resize(2 + free);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class ProbabilityPlotDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
  Dialogue dialogue{kProbabilityPlotForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ProbabilityPlotDialogueTest, OffersDataColumnsAndShowsWhatTheBoxesAskFor) {
  bench.OpenWorksheet(Sample(8));
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Probability Plots");
  EXPECT_THAT(d.Items("cboYvar"), ElementsAre("X1(height)"));  // not the factor, not the empty ones
  EXPECT_EQ(d.Text("cboYvar"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_EQ(d.Text("OptProb", 1), "1");
  for (const char* hidden : {"LblLimit", "FraLine", "FraSymbol", "cboLineType", "txtSymbolSize"})
    EXPECT_FALSE(d.Usable(hidden)) << hidden;
  EXPECT_FALSE(d.Usable("TxtLimit", 0));

  d.Tick("OptProb", 0);
  EXPECT_FALSE(d.Usable("Chk1to1"));
  d.Tick("OptProb", 4);
  EXPECT_TRUE(d.Usable("Chk1to1"));
  d.Tick("chkLimits");
  EXPECT_TRUE(d.Usable("LblLimit"));
  EXPECT_EQ(d.Text("TxtLimit", 0), "0");
  EXPECT_EQ(d.Text("TxtLimit", 1), "");
  d.Tick("ChkLineSymbol");
  EXPECT_EQ(d.Text("cboLineType"), "Normal");
  EXPECT_EQ(d.Text("cboLineStyle"), "Solid");
  EXPECT_EQ(d.Text("cboLineColour"), "Dark Blue");
  EXPECT_EQ(d.Text("cboSymbolType"), "Circle");
  EXPECT_EQ(d.Text("txtSymbolSize"), "2");
  EXPECT_EQ(d.Text("cboSymbolColour"), "Dark Blue");
  d.Untick("ChkLineSymbol");
  EXPECT_FALSE(d.Usable("cboSymbolColour"));

  d.Choose("cboYvar", "X1(height)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboYvar", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(ProbabilityPlotDialogueTest, TheExampleGoesWithoutAHeadingAndComesBackAtTheNextOpening) {
  bench.OpenWorksheet(Sample(8), "trees.wor");
  d.Open();
  d.Choose("cboYvar", "X1(height)");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // X2 holds data here, so the work columns start at X3.
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::StartsWith("\r\nREStore:COM OFF:WARn OFF\r\nname X3 'Data\r\n"));
  EXPECT_EQ(bench.output.Text(), "");
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Probability Plots"));

  // Every value comes back, with what its box shows.
  d.Open();
  d.Tick("OptProb", 0);
  d.Tick("chkLimits");
  d.SetText("TxtLimit", "100", 1);
  d.Tick("ChkKeep");
  d.Tick("ChkLineSymbol");
  d.Choose("cboLineStyle", "Dotted");
  d.SetText("txtSymbolSize", "4");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("OptProb", 0), "1");
  EXPECT_FALSE(d.Usable("Chk1to1"));
  EXPECT_TRUE(d.Usable("TxtLimit", 1));
  EXPECT_EQ(d.Text("TxtLimit", 1), "100");
  EXPECT_EQ(d.Text("ChkKeep"), "1");
  EXPECT_EQ(d.Text("cboYvar"), "X1(height)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cboLineStyle"));
  EXPECT_EQ(d.Text("cboLineStyle"), "Dotted");
  EXPECT_EQ(d.Text("txtSymbolSize"), "4");
  d.SaveScreenshot("dlg_ProbabilityPlot");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 3u);
  EXPECT_EQ(bench.commands.Sent()[2], bench.commands.Sent()[1]);
  EXPECT_THAT(bench.commands.Sent()[2], ::testing::HasSubstr("LINe X3  1 3 12\r\n"));
  EXPECT_THAT(bench.commands.Sent()[2],
              ::testing::HasSubstr(";yaxis 0 100;TITle \"Percent Probability Plot of height\""));
  EXPECT_THAT(bench.commands.Sent()[2], ::testing::EndsWith("rem X5-X10\r\n"));
}

TEST_F(ProbabilityPlotDialogueTest, TooFewFreeColumnsKeepTheDialogueOpenAndSendNothing) {
  bench.OpenWorksheet(Sample(7));
  d.Open();
  d.Choose("cboYvar", "X1(height)");
  bench.prompts.Answer(
      ui::Reply::Ok, "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  ASSERT_EQ(bench.prompts.Questions().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions()[0].title, "Tolvar");
  EXPECT_EQ(d.Text("cboYvar"), "X1(height)");
  d.PressCancel();
}

// Symbol sizes are numbers; one that is not keeps the dialogue open at its box.
TEST_F(ProbabilityPlotDialogueTest, ASymbolSizeThatIsNoNumberIsSaidAtItsBox) {
  bench.OpenWorksheet(Sample(8));
  d.Open();
  d.Choose("cboYvar", "X1(height)");
  d.Tick("ChkLineSymbol");
  d.SetText("txtSymbolSize", "3;REM X1");
  bench.prompts.Answer(ui::Reply::Ok, "The symbol size must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtSymbolSize", "3");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::HasSubstr("SYMbol X3  1 3 12\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
