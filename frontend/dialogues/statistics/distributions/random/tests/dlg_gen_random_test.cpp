// The random samples dialogue driven by the names of its controls: what each sample type and
// plot choice shows, the distributions' parameter labels and the emptying of the parameters, the
// into columns the number of samples proposes, OK's note on short columns, and the values kept
// for the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/random/gen_random_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;

// X1 "Height", X2 and X4 hold 10 values (the column length is 20); X3 and X5-X12 are empty.
worksheet::Worksheet GenRandomTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Height", 10}, {"", 10}, {"", 0}, {"", 10}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class GenRandomDialogueTest : public dialogues::testing::FormDialogueTest<kGenRandomForm, GenRandomTrial> {
 protected:
  std::string Caption(std::string_view label) const { return dynamic_cast<ui::Label&>(d.Control(label)).Caption(); }
};

TEST_F(GenRandomDialogueTest, EachSampleTypeShowsItsControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Generate Random Samples");
  EXPECT_EQ(d.Text("cboSample"), "Probability distribution");
  EXPECT_EQ(d.Text("cboDisType"), "Normal");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(Height)", "X2", "X4", ""));
  EXPECT_THAT(d.Items("lstInto"), ElementsAre("X3", "X5", "X6", "X7", "X8", "X9", "X10", "X11", "X12"));
  d.Tick("chkPlot");
  const struct {
    const char* type;
    bool distribution, sample, probabilities;
  } kTypes[] = {
      {"Data column (without replacement)", false, true, false},
      {"Data column (with replacement)", false, true, true},
      {"Permute integers 1 to n", false, false, false},
      {"Probability distribution", true, false, false},
  };
  for (const auto& t : kTypes) {
    SCOPED_TRACE(t.type);
    d.Choose("cboSample", t.type);
    EXPECT_EQ(d.Usable("fraDist"), t.distribution);
    EXPECT_EQ(d.Usable("chkPlot"), t.distribution);
    EXPECT_EQ(d.Usable("fraPlot"), t.distribution);  // Plot stays ticked
    EXPECT_EQ(d.Usable("fraSample"), t.sample);
    EXPECT_EQ(d.Usable("cboProbs"), t.probabilities);
    EXPECT_EQ(d.Usable("lblProbs"), t.probabilities);
  }
  d.Untick("chkPlot");
  EXPECT_FALSE(d.Usable("fraPlot"));
}

TEST_F(GenRandomDialogueTest, EachDistributionLabelsItsParametersAndEmptiesThem) {
  d.Open();
  d.Tick("chkPlot");
  EXPECT_EQ(Caption("lblParam1"), "Mean");
  EXPECT_EQ(Caption("lblParam2"), "St. dev.");
  // Each in turn after its neighbour, Normal last (after Autoregressive, whose labels differ
  // only in the first).
  for (std::size_t i = 1; i <= std::size(kGenDistributions); ++i) {
    const GenDistribution& g = kGenDistributions[i % std::size(kGenDistributions)];
    SCOPED_TRACE(g.entry);
    d.SetText("txtParam1", "7");
    if (d.Usable("txtParam2")) d.SetText("txtParam2", "8");
    d.Choose("cboDisType", g.entry);
    EXPECT_EQ(Caption("lblParam1"), g.parameters[0]);
    const bool two = !g.parameters[1].empty();
    EXPECT_EQ(d.Usable("txtParam2"), two);
    EXPECT_EQ(d.Usable("lblParam2"), two);
    if (two) {
      EXPECT_EQ(Caption("lblParam2"), g.parameters[1]);
    }
    EXPECT_FALSE(d.Usable("txtParam3"));
    EXPECT_EQ(d.Text("txtParam1"), "");
    EXPECT_EQ(d.Text("txtParam2"), "");
    EXPECT_EQ(d.Usable("OptPlot", 2), g.keyword == "NORmal");
  }
}

TEST_F(GenRandomDialogueTest, ThePlotChoiceShowsItsOptions) {
  d.Open();
  d.Tick("chkPlot");
  EXPECT_EQ(d.Text("OptPlot", 2), "1");
  const struct {
    int plot;
    bool data, summary;
  } kPlots[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const auto& p : kPlots) {
    SCOPED_TRACE(p.plot);
    d.Tick("OptPlot", p.plot);
    EXPECT_EQ(d.Usable("Optseries", 1), p.data);
    EXPECT_EQ(d.Usable("chkPlotSummary", 1), p.summary);
  }
  // Confidence limits stay chosen, greyed, for another distribution.
  d.Choose("cboDisType", "Weibull");
  EXPECT_EQ(d.Text("OptPlot", 2), "1");
  EXPECT_FALSE(d.Usable("OptPlot", 2));
}

TEST_F(GenRandomDialogueTest, TheNumberOfSamplesProposesThatManyEmptyColumns) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtSampleSize", "10");
  const struct {
    const char* typed;
    const char* into;
  } kKeys[] = {
      {"5", "X3, X5-X8"},   {"2.9", "X3, X5"}, {"9", "X3, X5-X12"}, {"10", ""}, {"0", ""},
      {"-2", ""}, {"abc", ""}, {"1e12", ""},  {"1", "X3"},          {"", ""},
  };
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.typed);
    d.SetText("txtNoOfSamples", k.typed);
    EXPECT_EQ(d.Text("txtInto"), k.into);
    EXPECT_EQ(d.Usable("cmdOkay"), *k.into != '\0');
  }
  // Columns typed or picked from the list do as well.
  d.Select("lstInto", {"X7", "X8"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X7, X8");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtSampleSize", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(GenRandomDialogueTest, OkSendsAndTheNextShowingHasTheDistributionWithItsParameters) {
  d.Open();
  d.Choose("cboDisType", "Binomial");
  d.SetText("txtParam1", "10");
  d.SetText("txtParam2", ".3");
  d.SetText("txtSampleSize", "15");
  d.SetText("txtNoOfSamples", "2");
  d.SetText("txtSeed", "42");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("GEN 15 X3, X5;BINomial 10 .3 ;SEEd 42"));

  d.Open();
  EXPECT_EQ(d.Text("cboDisType"), "Binomial");
  EXPECT_EQ(Caption("lblParam1"), "Number");
  EXPECT_EQ(d.Text("txtParam1"), "10");
  EXPECT_EQ(d.Text("txtParam2"), ".3");
  EXPECT_EQ(d.Text("txtNoOfSamples"), "2");
  EXPECT_EQ(d.Text("txtInto"), "X3, X5");  // proposed afresh
  EXPECT_EQ(d.Text("txtSeed"), "42");
  d.PressCancel();
}

// The columns hold 20 rows: one sample of 15 fits, so the data plot shows the first only, and
// says so before the command goes.
TEST_F(GenRandomDialogueTest, TheDataPlotOfSamplesTooLongForTheColumnsWarnsAndGoesOn) {
  d.Open();
  d.SetText("txtParam1", "10");
  d.SetText("txtParam2", "2");
  d.SetText("txtSampleSize", "15");
  d.SetText("txtNoOfSamples", "2");
  d.Tick("chkPlot");
  d.Tick("OptPlot", 0);
  d.Tick("Optseries", 1);
  bench.prompts.Answer(ui::Reply::Ok, "Worksheet columns not long enough to plot all data.just the first 1 columns");
  d.PressOk();
  ASSERT_THAT(bench.commands.Sent(), ::testing::SizeIs(1));
  EXPECT_THAT(bench.commands.Sent().front(), ::testing::StartsWith("GEN 15 X3, X5;NORmal 10 2 \r\njoin X3;into X6;"));
}

TEST_F(GenRandomDialogueTest, TheSummaryPlotAsTheUserSeesIt) {
  d.Open();
  d.SetText("txtSampleSize", "20");
  d.SetText("txtNoOfSamples", "5");
  d.SetText("txtParam1", "10");
  d.SetText("txtParam2", "2");
  d.SetText("txtSeed", "123");
  d.Tick("chkPlot");
  d.Tick("OptPlot", 1);
  d.Tick("chkPlotSummary", 0);
  d.Tick("chkPlotSummary", 1);
  d.SaveScreenshot("dlg_GenRandom");
  EXPECT_TRUE(d.Usable("cmdOkay"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
