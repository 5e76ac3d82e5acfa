// The histogram dialogue driven by the names of its controls: the colour lists open at the graph
// settings (so an untouched OK sends no COL line), what shows when, the colour frame widening the
// window, and what the next opening brings back.

#include "frontend/dialogues/graphics/histogram/histogram_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 "height" and X2 with data, X3 and X4 empty.
worksheet::Worksheet Sample() { return dialogues::testing::WorksheetWithColumns({{"height", 12}, {"", 12}, {"", 0}, {"", 0}}); }

class HistogramDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
  Dialogue histogram{kHistogramForm, bench.services};
  DialogueDriver d{histogram};
};

TEST_F(HistogramDialogueTest, TheListsOpenAtTheSettingsSoAnUntouchedOkSendsNoColourLine) {
  const std::pair<config::GraphTableSettings, std::vector<std::string>> kCases[] = {
      // fill, pattern, border, background, text as the lists show them
      {{3, 4, 1, 7, 9, 0, 15}, {"Yellow", "Filled Diagonal", "Red", "White", "Black"}},
      {{16, 19, 15, 0, 9, 16, 15}, {"None", "Back cross small", "Light Grey", "Black", "None"}},
      // Settings no list has an item for: nothing chosen, nothing sent.
      {{17, 25, 16, 40, 9, 17, 15}, {"", "", "", "", ""}},
  };
  bench.OpenWorksheet(Sample());
  for (const auto& [settings, shown] : kCases) {
    bench.program.graphTableSettings = settings;
    bench.commands.Clear();
    Dialogue fresh{kHistogramForm, bench.services};  // nothing saved yet
    DialogueDriver f{fresh};
    f.Open();
    EXPECT_EQ(fresh.Caption(), "Histogram");
    EXPECT_FALSE(f.Usable("cmdOkay"));
    EXPECT_FALSE(f.Usable("cboFill"));
    EXPECT_THAT((std::vector<std::string>{f.Text("cboFill"), f.Text("cboPattern"), f.Text("cboBorder"),
                                          f.Text("cboBack"), f.Text("cboText")}),
                ::testing::ElementsAreArray(shown));
    f.Choose("cboSelect", "X1(height)");
    f.PressOk();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_THAT(bench.commands.Sent(), ElementsAre(settings[0] == 16 ? "HISt 'height';NOF" : "HISt 'height'"));
  }
  EXPECT_EQ(bench.output.Text(), "");
}

TEST_F(HistogramDialogueTest, OptionsShowTheirBoxesAndGraphColoursWidensTheWindow) {
  bench.OpenWorksheet(Sample());
  d.Open();
  for (const char* hidden : {"txtWidth", "txtClasses", "txtFrom", "txtTo", "cboFreq", "cboMid", "cboBorder"})
    EXPECT_FALSE(d.Usable(hidden)) << hidden;
  d.SetText("cboSelect", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  d.Tick("chkWidth");
  EXPECT_TRUE(d.Usable("txtWidth"));
  d.Tick("chkClasses");
  EXPECT_EQ(d.Text("chkWidth"), "0");
  EXPECT_FALSE(d.Usable("txtWidth"));
  d.SetText("txtClasses", "8");
  d.Tick("chkXaxis");
  d.SetText("txtFrom", "0");
  d.SetText("txtTo", "20");
  d.Tick("chkSave");
  d.Choose("cboFreq", "X3");
  d.Choose("cboMid", "X4");

  const int narrow = histogram.Width();
  d.Tick("chkColour");
  EXPECT_GT(histogram.Width(), narrow);
  d.Choose("cboFill", "None");
  d.Choose("cboPattern", "Diagonal Cross ");
  d.SetText("txtTitle", "Heights");
  d.SaveScreenshot("dlg_Histogram");
  d.Untick("chkColour");
  EXPECT_EQ(histogram.Width(), narrow);
  EXPECT_FALSE(d.Usable("cboFill"));

  // The lists count whether or not their frame shows.
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("COL;HIS 16;PAL 7\r\nHISt X2;NUMber 8;title \"Heights\";NOF;FRE X3;MID X4;XAX 0 20"));
}

TEST_F(HistogramDialogueTest, TheNextOpeningBringsBackTheChoicesAndTheirBoxes) {
  bench.OpenWorksheet(Sample(), "trees.wor");
  d.Open();
  d.Choose("cboSelect", "X2");
  d.Tick("chkWidth");
  d.SetText("txtWidth", "2,5");
  d.Tick("chkSave");
  d.Choose("cboFreq", "X3");
  d.Tick("chkColour");
  d.Choose("cboPattern", "Vertical");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COL;PAL 3\r\nHISt X2;WIDth 2.5;FRE X3"));

  // The server took the pattern: the next OK has nothing to change.
  bench.program.graphTableSettings[1] = 3;
  const int narrow = histogram.Width();
  d.Open();
  EXPECT_EQ(d.Text("cboSelect"), "X2");
  EXPECT_TRUE(d.Usable("txtWidth"));
  EXPECT_EQ(d.Text("txtWidth"), "2,5");
  EXPECT_TRUE(d.Usable("cboFreq"));
  EXPECT_EQ(d.Text("cboFreq"), "X3");
  EXPECT_TRUE(d.Usable("cboPattern"));
  EXPECT_EQ(d.Text("cboPattern"), "Vertical");
  EXPECT_GT(histogram.Width(), narrow) << "the colour frame shows again";
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], "HISt X2;WIDth 2.5;FRE X3");
}

// A choice the server has not taken (the settings stand as they were) is the user's: the next
// opening shows it, not the setting, and OK asks for it again.
TEST_F(HistogramDialogueTest, AKeptColourWinsOverTheSettingAtTheNextOpening) {
  bench.OpenWorksheet(Sample(), "trees.wor");
  d.Open();
  d.Choose("cboSelect", "X2");
  d.Tick("chkColour");
  d.Choose("cboPattern", "Vertical");
  d.PressOk();
  d.Open();
  EXPECT_EQ(d.Text("cboPattern"), "Vertical");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], bench.commands.Sent()[0]);
}

TEST_F(HistogramDialogueTest, ARefusedTitleKeepsTheDialogueOpenAndSendsNothing) {
  bench.OpenWorksheet(Sample());
  d.Open();
  d.Choose("cboSelect", "X2");
  d.SetText("txtTitle", "the \"best\" plot");
  bench.prompts.Answer(ui::Reply::Ok, "The title cannot contain a double quote (\")");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

// As it opens and with every box ticked (the colour frame showing), nothing overlaps and every
// caption fits.
TEST_F(HistogramDialogueTest, NoControlOverlapsAnother) {
  bench.OpenWorksheet(Sample());
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(histogram), IsEmpty());
  ui::test::TickEveryBox(histogram);
  EXPECT_TRUE(d.Usable("cboText"));
  EXPECT_THAT(ui::test::LayoutFindings(histogram), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
