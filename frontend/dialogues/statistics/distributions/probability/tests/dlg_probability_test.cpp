// The probability distributions dialogue driven by the names of its controls: what each
// sequence of choices shows, enables and captions (a table), OK sending the calculation with the
// caption echoed, the values back at the next showing on the same worksheet only, and pictures of
// the plot's layouts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "platform/forms/form_rules.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermWorksheet;
using glm::testing::Variate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

// X1 "Height" and X2 hold data; X3 to X10 are empty.
worksheet::Worksheet Heights() { return TermWorksheet({Variate("Height"), Variate()}, 8); }

// Tries the control types that carry a caption one after another; a dynamic_cast to the wrong type
// gives null and falls through. A control of another type yields "(no caption)", so a wrong entry
// in a captions table fails with readable text instead of stopping the run.
std::string CaptionOf(const ui::Control& control) {
  if (const auto* label = dynamic_cast<const ui::Label*>(&control)) return label->Caption();
  if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control)) return box->Caption();
  if (const auto* frame = dynamic_cast<const ui::Frame*>(&control)) return frame->Caption();
  if (const auto* option = dynamic_cast<const ui::OptionButton*>(&control)) return option->Caption();
  return "(no caption)";
}

using Steps = std::function<void(DialogueDriver&)>;

// The constants double as member indexes of the optFunction array, so their values must follow the
// order of its buttons: after kDistributionProbabilities member 0 reads "1", and on a fresh
// opening, where the plot is the function, member 3 does.
void Function(DialogueDriver& d, int function) { d.Tick("optFunction", function); }

// Fixture over one form and the Heights worksheet; the base supplies the dialogue, its driver d
// and the bench that records what OK sends. The helpers look controls up by key, so a table can
// list single controls and array members in one string.
class DistributionsDialogueTest : public dialogues::testing::FormDialogueTest<kDistributionsForm, Heights> {
 protected:
  // A control by its name, or a member of an array by its key ("txtParam10": member 0).
  const ui::Control& Named(std::string_view key) const {
    // The whole key is tried first, so a control whose own name ends in a digit is found before
    // the key is split. Otherwise the last character is the index: "txtParam21" becomes member 1
    // of "txtParam2". Only one digit is read, so members 0 to 9 are within reach.
    const ui::Control* control = dialogue.FindControl(key);
    if (!control) control = dialogue.FindControl(key.substr(0, key.size() - 1), key.back() - '0');
    // The helper returns a reference and has no null to hand back; throwing makes a misspelt key
    // fail the test with the key in the message.
    if (!control) throw std::invalid_argument("no control " + std::string(key));
    return *control;
  }
  // Each control a list names ("a|b", members by their keys) shows, or does not.
  void ExpectShowing(std::string_view names, bool showing) {
    // The text after the name tells the state that was found, the opposite of the expected one: a
    // control that should show is reported as " hidden".
    ui::ForEachName(names, [&](std::string_view name) {
      EXPECT_EQ(Named(name).Showing(), showing) << name << (showing ? " hidden" : " showing");
    });
  }
  // Enabled is checked apart from showing, as a control may be visible and greyed at once: under
  // the binomial's sample mean txtParam10 stands in both the shown and the disabled list.
  void ExpectEnabled(std::string_view names, bool enabled) {
    ui::ForEachName(names, [&](std::string_view name) {
      EXPECT_EQ(Named(name).Enabled(), enabled) << name << (enabled ? " disabled" : " enabled");
    });
  }
};

// The cases run in turn on one dialogue and state only their own steps, so they rely on Open after
// Cancel starting from the defaults. The case that types a sample size for the normal, for
// instance, never chooses "Normal", though earlier cases chose other distributions. A control left
// out of the lists is not checked.
TEST_F(DistributionsDialogueTest, EachSequenceOfChoicesShowsEnablesAndCaptionsItsControls) {
  const struct {
    const char* what;
    Steps steps;
    const char* shown;
    const char* hidden;
    const char* enabled = "";
    const char* disabled = "";
    std::map<std::string, std::string> captions = {};
    bool ok = true;
  } kCases[] = {
      {"first opening",
       [](DialogueDriver&) {},
       "fraGraph|lblSampleSize|txtSampleSize|lblParam10|txtParam10|lblParam20|txtParam20",
       "fraData|chkSave|chkPlot|cboInto|fraSample|optLess0|txtParam30|fraNormal|fraSecond",
       "chkGraph1|chkGraph3", "",
       {{"lblParam10", "Mean"}, {"lblParam20", "St. dev."}, {"chkGraph1", "Sum or Difference"},
        {"chkGraph3", "Add Second distribution"}}},
      {"exponential: one parameter, for the second distribution too",
       [](DialogueDriver& d) {
         // In the parameter arrays member 0 belongs to the first distribution and member 1 to the
         // second. The exponential takes one parameter, so both members of txtParam1 show and
         // neither of txtParam2.
         d.Choose("cboDisType", "Exponential");
         d.Tick("chkGraph", 3);
       },
       "fraSecond|txtParam10|txtParam11", "lblParam20|txtParam20|lblParam21|txtParam21|fraNormal", "", "",
       {{"lblParam10", "Mean"}, {"lblParam11", "Mean"}, {"chkGraph1", "With Normal Approximation"}}},
      {"gamma with zeros under probabilities: three parameters",
       [](DialogueDriver& d) {
         // The function is changed first because this distribution has no plot; under
         // probabilities its third parameter appears, whereas the next case stays on the plot and
         // loses its parameters and OK.
         Function(d, kDistributionProbabilities);
         d.Choose("cboDisType", "Gamma with zeros");
       },
       "txtParam10|txtParam20|lblParam30|txtParam30|optLess0|fraData|chkSave", "fraGraph|lblSampleSize", "", "",
       {{"lblParam10", "Mean"}, {"lblParam20", "Shape"}, {"lblParam30", "% Zeros"}}},
      {"gamma with zeros under plot: no plot",
       [](DialogueDriver& d) { d.Choose("cboDisType", "Gamma with zeros"); },
       "lblParam10", "txtParam10|lblParam20|txtParam20|txtParam30", "", "", {{"lblParam10", "No plot possible"}},
       false},
      {"back to gamma: the plot again",
       [](DialogueDriver& d) {
         // Passing through the distribution without a plot overwrites the caption of lblParam10
         // with "No plot possible"; choosing gamma must put both the caption and the boxes back.
         d.Choose("cboDisType", "Gamma with zeros");
         d.Choose("cboDisType", "Gamma");
       },
       "txtParam10|txtParam20", "txtParam30", "", "", {{"lblParam10", "Mean"}, {"lblParam20", "Shape"}}},
      {"percentiles of the binomial: none",
       [](DialogueDriver& d) {
         d.Choose("cboDisType", "Binomial");
         Function(d, kDistributionPercentiles);
       },
       "lblParam10", "txtParam10|lblParam20|txtParam20|optLess0", "", "",
       {{"lblParam10", "No percentage points available"}}, false},
      {"then probabilities: the parameters again",
       [](DialogueDriver& d) {
         // The distribution stays the same over both changes of function, so the parameters and
         // their captions have to be set when the function changes too, not just when a
         // distribution is chosen.
         d.Choose("cboDisType", "Poisson");
         Function(d, kDistributionPercentiles);
         Function(d, kDistributionProbabilities);
       },
       "txtParam10", "lblParam20|txtParam20|optLess0", "", "", {{"lblParam10", "Mean"}}},
      {"the normal's sample mean: only its normal form, no second curve",
       [](DialogueDriver& d) {
         // Ticking the box first opens fraNormal, so the sample size typed afterwards has to close
         // it again as well as grey the two boxes.
         d.Tick("chkGraph", 1);
         d.SetText("txtSampleSize", "5");
       },
       "fraSample", "fraNormal|fraSecond", "OptSample1", "OptSample0|OptSample2|chkGraph1|chkGraph3"},
      {"the sample size emptied again",
       [](DialogueDriver& d) {
         // A size is typed and then removed, because leaving the box empty from the start would
         // not show that the greying and fraSample are undone.
         d.SetText("txtSampleSize", "5");
         d.SetText("txtSampleSize", "");
       },
       "txtSampleSize", "fraSample", "chkGraph1|chkGraph3|OptSample0|OptSample2"},
      {"the binomial's sample mean: Number is 1",
       [](DialogueDriver& d) {
         d.Choose("cboDisType", "Binomial");
         d.SetText("txtParam1", "20", 0);
         d.SetText("txtSampleSize", "10");
       },
       "fraSample|txtParam10", "", "OptSample0|OptSample2", "lblParam10|txtParam10|chkGraph1|chkGraph3",
       {{"lblParam10", "Number"}, {"chkGraph3", "Display as percentages"}}},
      {"t, chi-square and F: no second distribution",
       [](DialogueDriver& d) {
         // The box is ticked while the normal is still chosen; the change to F must hide the frame
         // that the tick had opened, not merely grey the box.
         d.Tick("chkGraph", 3);
         d.Choose("cboDisType", "F");
       },
       "txtParam10|txtParam20", "fraSecond|lblSampleSize|txtSampleSize", "chkGraph1", "chkGraph3",
       {{"lblParam10", "Df1"}, {"lblParam20", "Df2"}, {"chkGraph1", "With Normal Approximation"}}},
      {"sum or difference clears the second distribution",
       [](DialogueDriver& d) {
         // The two boxes exclude each other and the later tick wins. Member 2 of the parameter
         // arrays belongs to the second variable of the sum, apart from member 1, which belongs to
         // the second distribution.
         d.Tick("chkGraph", 3);
         d.Tick("chkGraph", 1);
       },
       "fraNormal|txtParam12|txtParam22|OptNormal20|chkCond", "fraSecond|txtCorr|txtCond0|LblCond1"},
      {"and the other way round, with a mixture",
       [](DialogueDriver& d) {
         d.Tick("chkGraph", 1);
         d.Tick("chkGraph", 3);
         d.Tick("chkMix");
       },
       "fraSecond|txtParam11|txtParam21|txtMix|fraMix", "fraNormal", "", "",
       {{"lblParam11", "Mean"}, {"lblParam21", "St. dev."}}},
      {"a correlated, conditional second variable",
       [](DialogueDriver& d) {
         // The sum has to be ticked first, since its frame holds the two choices that follow. They
         // bring out txtCorr and the condition boxes, which the plain sum two cases above keeps
         // hidden.
         d.Tick("chkGraph", 1);
         d.Tick("OptNormal2", 1);
         d.Tick("chkCond");
       },
       "txtCorr|LblCond0|txtCond0|LblCond1|txtCond1", ""},
      {"the binomial shows percentages beside the normal approximation",
       [](DialogueDriver& d) {
         // For the binomial chkGraph3 means percentages, so ticking it opens no second
         // distribution, and both boxes stay enabled.
         d.Choose("cboDisType", "Binomial");
         d.Tick("chkGraph", 1);
         d.Tick("chkGraph", 3);
       },
       "fraGraph", "fraSecond|fraNormal|fraSample", "chkGraph1|chkGraph3", "",
       {{"chkGraph1", "With Normal Approximation"}, {"chkGraph3", "Display as percentages"}}},
      {"expected frequencies: no single value, several chosen in its place",
       [](DialogueDriver& d) { Function(d, kDistributionFrequencies); },
       "lblSampleSize|txtSampleSize|fraData|chkSave|txtMultiple", "txtSingle|FraPercentile|lblpercent|optLess0|fraGraph", "",
       "optData0", {{"fraData", "Data values"}}},
      {"a single value under probabilities: the percentile frame without %",
       [](DialogueDriver& d) { Function(d, kDistributionProbabilities); },
       "txtSingle|FraPercentile|optLess0|optLess1", "lblpercent|txtMultiple|cboData|chkPlot|lblSampleSize", "optData0"},
      {"a single value under percentiles: with %",
       [](DialogueDriver& d) { Function(d, kDistributionPercentiles); },
       "txtSingle|FraPercentile|lblpercent", "optLess0|chkPlot", "", "", {{"fraData", "Percentage points"}}},
      {"multiple values",
       [](DialogueDriver& d) {
         Function(d, kDistributionPercentiles);
         d.Tick("optData", 1);
       },
       "txtMultiple|chkPlot", "txtSingle|cboData|FraPercentile|lblpercent"},
      {"a data column, saved",
       [](DialogueDriver& d) {
         Function(d, kDistributionProbabilities);
         d.Tick("optData", 2);
         d.Tick("chkSave");
       },
       "cboData|chkPlot|cboInto", "txtSingle|txtMultiple|FraPercentile"},
      {"the save column goes with the plot",
       [](DialogueDriver& d) {
         // chkSave is still ticked when the function changes, so cboInto must hide because of the
         // function, whatever the box says.
         Function(d, kDistributionProbabilities);
         d.Tick("chkSave");
         Function(d, kDistributionPlot);
       },
       "fraGraph", "chkSave|cboInto|fraData"},
  };
  // The checks are EXPECTs, so a failing case still reaches PressCancel and the next one opens
  // normally. OK is expected to be usable even where no parameter has been typed; only a choice
  // without a plot or percentage points takes it away.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    d.Open();
    c.steps(d);
    ExpectShowing(c.shown, true);
    ExpectShowing(c.hidden, false);
    ExpectEnabled(c.enabled, true);
    ExpectEnabled(c.disabled, false);
    for (const auto& [control, caption] : c.captions) EXPECT_EQ(CaptionOf(Named(control)), caption) << control;
    EXPECT_EQ(d.Usable("cmdOkay"), c.ok);
    d.PressCancel();
  }
}

TEST_F(DistributionsDialogueTest, ValuesSetAsAStateComesAreKeptAfterIt) {
  d.Open();
  // The binomial's sample mean fixes Number at 1; the normal keeps it, editable, and its sample
  // mean chooses "Normal".
  d.Choose("cboDisType", "Binomial");
  // Number is typed before the sample size so that there is a value to overwrite: 20 turns into 1
  // as soon as the size arrives, and the normal then inherits the 1, not the 20.
  d.SetText("txtParam1", "20", 0);
  d.SetText("txtSampleSize", "10");
  EXPECT_EQ(d.Text("txtParam1", 0), "1");
  d.Tick("OptSample", 2);
  d.Choose("cboDisType", "Normal");
  EXPECT_EQ(d.Text("txtParam1", 0), "1");
  EXPECT_TRUE(d.Usable("txtParam1", 0));
  EXPECT_EQ(d.Text("OptSample", 1), "1");
  EXPECT_EQ(d.Text("OptSample", 2), "0");
  // Back to the binomial: its Number is typed again once the sample size is gone.
  d.Choose("cboDisType", "Binomial");
  // The choice of member 2 made earlier under the binomial does not come back; the normal's own
  // choice of member 1 carries over.
  EXPECT_EQ(d.Text("OptSample", 1), "1");
  d.SetText("txtSampleSize", "");
  d.SetText("txtParam1", "20", 0);
  EXPECT_EQ(d.Text("txtParam1", 0), "20");
  // "Save results" proposes the first empty column.
  Function(d, kDistributionProbabilities);
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("cboInto"), "X3");
  d.PressCancel();
}

TEST_F(DistributionsDialogueTest, OkSendsTheCalculationAndTheValuesComeBackOnTheSameWorksheetOnly) {
  d.Open();
  d.Choose("cboDisType", "Binomial");
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "0.3", 0);
  Function(d, kDistributionProbabilities);
  d.Tick("optData", 1);
  d.SetText("txtMultiple", "0 1 2 3");
  d.Tick("chkPlot");
  d.PressOk();
  // Typed values need a column to be calculated from, so the one submission enters them into X10,
  // puts the results into X9, plots X9 against X10 and removes both at the end. X9 and X10 are
  // empty in Heights, so no data of the user's is touched.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ENTer X10;DATa 0 1 2 3\r\nPRO X10 X9;BINomial 10 0.3\r\nLINe X9 2 1 4\r\n"
                          "PLOt X9 X10;nol;TITle \"Plot of result against original data\"\r\nREM X10 X9"));
  EXPECT_EQ(bench.output.Text(), "\r\nProbability Distributions\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboDisType"), "Binomial");
  EXPECT_EQ(d.Text("txtParam1", 0), "10");
  EXPECT_EQ(d.Text("optFunction", 0), "1");
  EXPECT_TRUE(d.Usable("txtMultiple"));
  EXPECT_EQ(d.Text("txtMultiple"), "0 1 2 3");
  d.PressCancel();

  // The second worksheet has the same contents under another name, so the defaults seen below come
  // from the change of worksheet and not from different columns.
  bench.OpenWorksheet(Heights(), "other.wor");
  d.Open();
  EXPECT_EQ(d.Text("cboDisType"), "Normal");
  EXPECT_EQ(d.Text("optFunction", 3), "1");
  EXPECT_EQ(d.Text("txtParam1", 0), "");
  d.PressCancel();
}

// Expected frequencies grey the single value, so a choice left on it would have no box to type in;
// the change of function moves it to member 1, several values.
TEST_F(DistributionsDialogueTest, ExpectedFrequenciesNeverStayOnTheGreyedSingleValue) {
  d.Open();
  Function(d, kDistributionProbabilities);
  EXPECT_EQ(d.Text("optData", 0), "1");
  Function(d, kDistributionFrequencies);
  EXPECT_EQ(d.Text("optData", 1), "1");
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "2", 0);
  d.SetText("txtSampleSize", "50");
  d.SetText("txtMultiple", "8 10");
  d.PressOk();
  // An ASSERT, because indexing an empty list on the next line would be undefined. Only the start
  // of the command is then compared, which leaves open the column that takes the typed values.
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_NE(bench.commands.Sent()[0].find("FRE 50 X"), std::string::npos) << bench.commands.Sent()[0];

  // Back from a data column the choice stays where the user put it.
  d.Open();
  d.Tick("optData", 2);
  Function(d, kDistributionProbabilities);
  Function(d, kDistributionFrequencies);
  EXPECT_EQ(d.Text("optData", 2), "1");
  d.PressCancel();
}

TEST_F(DistributionsDialogueTest, ARestoredBinomialNumberStandsThoughTheSampleSizeComesBackFirst) {
  d.Open();
  d.Choose("cboDisType", "Binomial");
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "0.3", 0);
  // The function must change before the size is typed: under expected frequencies 50 is the total
  // sent after FRE and Number keeps its 10, whereas under the plot the same box asks for a sample
  // mean and fixes Number at 1.
  Function(d, kDistributionFrequencies);
  d.SetText("txtSampleSize", "50");
  d.Tick("optData", 2);
  d.Choose("cboData", "X1(Height)");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("FRE 50 'Height' ;BINomial 10 0.3"));

  // Restoring puts the sample size back while the plot is still the function, then the
  // binomial: Number is fixed at 1 until its own value comes back.
  d.Open();
  EXPECT_EQ(d.Text("txtParam1", 0), "10");
  EXPECT_TRUE(d.Usable("txtParam1", 0));
  EXPECT_EQ(d.Text("txtSampleSize"), "50");
  // Nothing is retyped before this OK, so the command proves the restored values: a Number left at
  // 1 would send "BINomial 1 0.3".
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "FRE 50 'Height' ;BINomial 10 0.3");
}

// "Specify Line Styles" opens the line and symbol dialogue over the elements whose lines the plot
// styles, as OK would reserve them now, parameters typed or not (X3 is the first empty column, S1
// the first empty string). Once it has closed, "Use given line styles" is ticked, and OK plots
// without line styles of its own.
TEST_F(DistributionsDialogueTest, SpecifyLineStylesOffersTheStyledElementsThenThePlotLeavesTheStylesToTheUser) {
  // The offered names are compared as one string, so their order counts too. Poisson offers X4
  // although X3 is the first empty column, as elements the plot does not style are left out.
  const struct {
    const char* what;
    Steps steps;
    const char* offered;
  } kCases[] = {
      {"normal, nothing typed", [](DialogueDriver&) {}, "S1"},
      {"sum or difference", [](DialogueDriver& d) { d.Tick("chkGraph", 1); }, "S1 S2 S3"},
      {"second exponential",
       [](DialogueDriver& d) {
         d.Choose("cboDisType", "Exponential");
         d.Tick("chkGraph", 3);
       },
       "S1 S2"},
      {"normal sample mean", [](DialogueDriver& d) { d.SetText("txtSampleSize", "5"); }, "S1 S2 S3"},
      {"Poisson", [](DialogueDriver& d) { d.Choose("cboDisType", "Poisson"); }, "X4"},
      {"Poisson with its normal curve",
       [](DialogueDriver& d) {
         d.Choose("cboDisType", "Poisson");
         d.Tick("chkGraph", 1);
       },
       "X4 S1"},
      {"exact binomial sample mean",
       [](DialogueDriver& d) {
         d.Choose("cboDisType", "Binomial");
         d.SetText("txtSampleSize", "5");
       },
       "X4 X6 S1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    d.Open();
    c.steps(d);
    // The bench records the request to open even though no dialogue shows, which is why the names
    // can be checked while the box stays unticked.
    d.Click("cmdLineStyles");
    ASSERT_FALSE(bench.program.openings.empty());
    EXPECT_EQ(bench.program.openings.back(), "dlg_PlotLineSymbol " + std::string(c.offered));
    EXPECT_EQ(d.Text("chkGraph", 4), "0") << "a dialogue that did not show ticks nothing";
    d.PressCancel();
  }

  // No plot of the gamma distribution with zeros: no styles to give.
  d.Open();
  d.Choose("cboDisType", "Gamma with zeros");
  EXPECT_FALSE(d.Usable("cmdLineStyles"));
  d.Choose("cboDisType", "Normal");
  EXPECT_TRUE(d.Usable("cmdLineStyles"));

  // The user's styles: the box is ticked as the dialogue closes, and the plot sends none.
  bench.program.showDialogue = [](std::string_view, const std::string&) { return true; };
  // With showDialogue answering true the line style dialogue counts as shown and closed. That
  // ticks the box but sends nothing; the plot waits for OK.
  d.Click("cmdLineStyles");
  EXPECT_EQ(d.Text("chkGraph", 4), "1");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "2", 0);
  d.PressOk();
  // With mean 10 and standard deviation 2 the factor is 1/(2*sqrt(2*pi)) = .1994711, the axis runs
  // three deviations either way, 4 to 16, and the reference lines lie at 10 and one and two
  // deviations from it. No LINe command for S1 comes first, so the user's styles stand.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
                                                 "plot S1; xax  4 16;vref 6 8 10 12 14;nol\r\n"));
  EXPECT_TRUE(bench.program.exchange.carriedOverColumns.empty()) << "the Markov dialogues' columns are theirs";
}

TEST_F(DistributionsDialogueTest, ThePlotLayouts) {
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  // Ticking the boxes brings out frames that are hidden at first, so overlaps among them are found
  // too. It is repeated after the change to probabilities, which shows boxes the plot hides.
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  Function(d, kDistributionProbabilities);
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();

  // Reopened after Cancel so that the pictures start from the defaults instead of the ticks above.
  // The screenshots are only saved; nothing in this test compares them.
  d.Open();
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "2", 0);
  d.SaveScreenshot("dlg_Distributions_plot");
  d.Tick("chkGraph", 3);
  d.Tick("chkMix");
  d.SetText("txtParam1", "14", 1);
  d.SetText("txtParam2", "3", 1);
  EXPECT_TRUE(d.Usable("optMix", 1));
  d.SaveScreenshot("dlg_Distributions_mixture");
  d.Untick("chkGraph", 3);
  d.Tick("chkGraph", 1);
  d.Tick("OptNormal2", 1);
  d.Tick("chkCond");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_Distributions_sum");
  Function(d, kDistributionProbabilities);
  d.Tick("chkSave");
  d.SaveScreenshot("dlg_Distributions_probabilities");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
