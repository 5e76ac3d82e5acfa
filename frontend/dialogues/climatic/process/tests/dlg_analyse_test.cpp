// The Process wizard driven by the names of its controls: the result columns proposed from the
// values, the models each type of data offers, the smoothing and dry-part choices each structure
// and model offers, the decimals each display proposes, OK's enabling, the macro sent, the
// refusals that keep the dialogue open, and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/process/process_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/process/process_command.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::ColumnSpec;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::LayoutFindings;

// The member of each option array that is chosen.
int ChosenOf(const DialogueDriver& d, const std::string& options, int members) {
  // Options are read as text, "1" for the chosen one. The scan stops at the first, so it would not
  // notice two chosen at once.
  for (int i = 0; i < members; ++i)
    if (d.Text(options, i) == "1") return i;
  // No option chosen gives -1, which matches no expected index and so fails the comparison in the
  // calling test.
  return -1;
}

// Fixture that runs the real form against a bench worksheet, with no window code of its own; each
// test calls d.Open() first and then works the controls by name and index.
class AnalyseDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X1 to X12 hold 30 values each; the resize adds X13 to X30 as default columns, the 18 free
    // ones on which the proposals below depend.
    std::vector<ColumnSpec> columns(12, ColumnSpec{"", 30});
    columns.resize(30);
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns));
  }
  bool OkEnabled() const { return d.Usable("cmdOkay"); }
  bool Enabled(const std::string& name, int index) const { return d.Control(name, index).Enabled(); }

  // Members are built in this order and destroyed in reverse: the dialogue uses the bench's
  // services and the driver uses the dialogue. All three exist before SetUp opens the worksheet,
  // so the dialogue can only learn of its columns later, when it is opened.
  DialogueBench bench;
  Dialogue dialogue{kAnalyseForm, bench.services};
  DialogueDriver d{dialogue};
};

// OK needs data, result columns and values together; the steps supply or remove them one at a time
// to show that each is required.
TEST_F(AnalyseDialogueTest, OpensAskingForPercentagesAndProposesAColumnPerValue) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Calculating probabilities (risks) or percentages (return periods)");
  EXPECT_THAT(d.Showing({"cboPerOrPro(0)", "cboPerOrPro(1)", "FraLess", "FraDisplay", "fraSmoothing", "FraDry"}),
              ElementsAre("cboPerOrPro(1)"));
  EXPECT_EQ(d.Text("cboPerOrPro", 1), "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_EQ(d.Text("TxtName"), "Periods");
  EXPECT_FALSE(OkEnabled());

  d.Choose("cboPerOrPro", "10 25 50 75 90", 1);
  EXPECT_EQ(d.Text("txtInto"), "X13-X17");
  // Values and result columns are there, but no data columns yet.
  EXPECT_FALSE(OkEnabled());
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_TRUE(OkEnabled());
  // Every change of the values proposes afresh; more values than free columns propose none.
  d.SetText("cboPerOrPro", "20", 1);
  EXPECT_EQ(d.Text("txtInto"), "X13");
  // Nineteen values against eighteen free columns: the box is emptied rather than filled with too
  // few.
  d.SetText("cboPerOrPro", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", 1);
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());
  // The values are cleared before the result column is typed, because a change of values proposes
  // afresh and would overwrite X20. Data and results are then both given, so the missing values
  // alone keep OK off.
  d.SetText("cboPerOrPro", "", 1);
  d.SetText("txtInto", "X20");
  EXPECT_FALSE(OkEnabled());
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
}

TEST_F(AnalyseDialogueTest, ProbabilitiesShowTheirChoicesAndEachDisplayItsDecimals) {
  d.Open();
  d.SetValue("OptPerorPro", 1, 0);
  EXPECT_THAT(d.Showing({"cboPerOrPro(0)", "cboPerOrPro(1)", "FraLess", "FraDisplay"}),
              ElementsAre("cboPerOrPro(0)", "FraLess", "FraDisplay"));
  // "Prob." is the starting display, so choosing Probabilities is enough to raise the decimals
  // from 1 to 3.
  EXPECT_EQ(d.Text("TxtDec"), "3");
  d.Choose("cboPerOrPro", "5 7 10", 0);
  EXPECT_EQ(d.Text("txtInto"), "X13-X15");
  d.SetValue("OptDisp", 1, 1);
  EXPECT_EQ(d.Text("TxtDec"), "1");
  d.SetValue("OptDisp", 1, 0);
  EXPECT_EQ(d.Text("TxtDec"), "3");
  d.SetValue("OptDisp", 1, 2);
  EXPECT_EQ(d.Text("TxtDec"), "1");
  // Puts the decimals back to 3, so that the 1 expected after the return to Percentages comes from
  // that change and not from the display before it.
  d.SetValue("OptDisp", 1, 0);
  // Back to percentages: their own values (none) and one decimal.
  d.SetValue("OptPerorPro", 1, 1);
  EXPECT_EQ(d.Text("TxtDec"), "1");
  // The percentages box was never filled in this test; the "5 7 10" in the hidden box is not
  // counted.
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_THAT(d.Showing({"FraLess", "FraDisplay"}), IsEmpty());
}

TEST_F(AnalyseDialogueTest, ModelsOfEachTypeOfData) {
  d.Open();
  struct Step {
    int type, model;               // chosen in this order (model -1: none chosen)
    int chosenModel;               // the model chosen afterwards
    bool normal, gamma, binomial;  // enabled afterwards
  };
  // The rows build on each other, each starting from the model the row before left. The third row
  // chooses Binomial/Gamma under Mixed only so that the fourth can show it being given up.
  const Step kSteps[] = {
      {1, 1, 1, true, true, false},                                     // continuous: normal and gamma
      {2, -1, 0, false, false, true},                                   // mixed: normal gives way to distribution-free
      {2, 3, 3, false, false, true},  {1, -1, 0, true, true, false},    // continuous again: binomial/gamma gives way
      {1, 2, 2, true, true, false},   {0, -1, 0, false, false, false},  // discrete: distribution-free alone
  };
  for (const Step& step : kSteps) {
    d.SetValue("optType", 1, step.type);
    // The model comes after the type, since the type decides which models are enabled and may
    // reset the one chosen.
    if (step.model >= 0) d.SetValue("optModel", 1, step.model);
    EXPECT_EQ(ChosenOf(d, "optModel", 4), step.chosenModel) << step.type << " " << step.model;
    EXPECT_EQ(Enabled("optModel", 1), step.normal);
    EXPECT_EQ(Enabled("optModel", 2), step.gamma);
    EXPECT_EQ(Enabled("optModel", 3), step.binomial);
  }
}

TEST_F(AnalyseDialogueTest, SmoothingOfEquallySpacedPeriodsAndDryPartsOfTheBinomialModel) {
  d.Open();
  EXPECT_FALSE(d.Usable("fraSmoothing"));
  d.SetValue("optStructure", 1, 2);
  EXPECT_TRUE(d.Usable("fraSmoothing"));
  EXPECT_FALSE(Enabled("OptSmooth", 2));  // distribution-free has no parameters
  d.SetValue("OptSmooth", 1, 1);
  EXPECT_THAT(d.Showing({"LblWeights", "cboWeights"}), ElementsAre("LblWeights", "cboWeights"));
  // Normal makes the smoothing of parameters available; going back to distribution-free then moves
  // that choice to Results, not to None, so smoothing stays on.
  d.SetValue("optModel", 1, 1);
  d.SetValue("OptSmooth", 1, 2);
  d.SetValue("optModel", 1, 0);
  EXPECT_EQ(ChosenOf(d, "OptSmooth", 3), 1);
  d.SetValue("optStructure", 1, 3);
  EXPECT_TRUE(d.Usable("fraSmoothing"));
  d.SetValue("optStructure", 1, 1);
  EXPECT_FALSE(d.Usable("fraSmoothing"));
  // Ordered periods hide the frame and also reset the choice, so no unseen smoothing reaches the
  // macro.
  EXPECT_EQ(ChosenOf(d, "OptSmooth", 3), 0);

  // Binomial/gamma of ordered periods: the dry parts, one row a part.
  d.SetText("txtData", "X1-X3");
  d.SetValue("optType", 1, 2);
  d.SetValue("optModel", 1, 3);
  EXPECT_TRUE(d.Usable("FraDry"));
  // Listed as the boxes stand on the form, row by row. The label indices do not follow that order:
  // 0 and 2 belong to the first part, 1 and 3 to the second.
  const std::vector<std::string> kDry = {"LblDry(0)", "cboDry(0)", "LblDry(2)", "cboDry(1)",
                                         "LblDry(1)", "cboDry(2)", "LblDry(3)", "cboDry(3)"};
  EXPECT_THAT(d.Showing(kDry), IsEmpty());
  d.SetValue("OptDry", 1, 1);
  EXPECT_THAT(d.Showing(kDry), ElementsAre("LblDry(0)", "cboDry(0)", "LblDry(2)", "cboDry(1)"));
  d.SetValue("OptDry", 1, 2);
  EXPECT_EQ(d.Showing(kDry), kDry);
  // The typed range X1-X3 is offered as single columns in all four lists, including the two for
  // the second part.
  for (int i = 0; i < 4; ++i) EXPECT_THAT(d.Items("cboDry", i), ElementsAre("X1", "X2", "X3"));
  d.SaveScreenshot("dlg_Analyse_dry_parts");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  // Separate periods: no dry parts, "None" chosen.
  d.SetValue("optStructure", 1, 0);
  EXPECT_FALSE(d.Usable("FraDry"));
  // Two parts were chosen before; leaving the choice in the hidden frame would send dry-part lines
  // for separate periods.
  EXPECT_EQ(ChosenOf(d, "OptDry", 3), 0);
  d.SetValue("optStructure", 1, 1);
  EXPECT_TRUE(d.Usable("FraDry"));
}

TEST_F(AnalyseDialogueTest, ClearingTheGraphHidesAndClearsKeepX) {
  d.Open();
  d.Tick("ChkX");
  d.Untick("ChkGraph");
  EXPECT_FALSE(d.Usable("ChkX"));
  EXPECT_EQ(d.Text("ChkX"), "0");
  d.Tick("ChkGraph");
  EXPECT_TRUE(d.Usable("ChkX"));
  // Ticking the graph again brings the box back but not its earlier tick.
  EXPECT_EQ(d.Text("ChkX"), "0");
}

TEST_F(AnalyseDialogueTest, OkSendsTheMacroAndTheValuesComeBack) {
  d.Open();
  d.SetText("txtData", "X1-X12");
  d.SetValue("OptPerorPro", 1, 0);
  d.SetText("cboPerOrPro", "5 7 10", 0);
  // Fewer result columns than values: refused, the dialogue stays open.
  d.SetText("txtInto", "X13-X14");
  // The reply is set up before OK is pressed, as the refusal is shown during the press. OK is
  // enabled here, because readiness does not compare two columns with three values.
  bench.prompts.Answer(ui::Reply::Ok, ProcessColumnCountMessage(2, 3));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("txtInto", "X13-X15");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  // In the display line, "fix 0 3 3 3" gives the period column no decimals and each of the three
  // result columns the 3 from TxtDec.
  EXPECT_EQ(bench.commands.Sent()[0],
            "Restore:\r\nSTAts X1-X12;PRO 5 X13;PRO 7 X14;PRO 10 X15\r\nwarn off\r\nName X13'Pr5\r\nName X14'Pr7\r\n"
            "Name X15'Pr10\r\nENTer 'Periods;data (1]12)\r\nSymbol X13 1 3  67:LINe X13 1 1  67\r\n"
            "Symbol X14 2 3  68:LINe X14 1 1  68\r\nSymbol X15 3 3  69:LINe X15 1 1  69\r\n"
            "PLOt X13-X15 'Periods;href 0.2 0.4 0.6 0.8\r\ndis 'Periods X13-X15;fix 0 3 3 3;width 9;lab\r\n"
            "REMove 'Periods\r\n");

  // The next showing has the choices back; the result columns are proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X12");
  EXPECT_EQ(ChosenOf(d, "OptPerorPro", 2), 0);
  EXPECT_EQ(d.Text("cboPerOrPro", 0), "5 7 10");
  EXPECT_EQ(d.Text("TxtDec"), "3");
  // txtInto is not among the kept names. The bench only recorded the macro, so X13 to X15 are
  // still free and are proposed again.
  EXPECT_EQ(d.Text("txtInto"), "X13-X15");
  EXPECT_TRUE(OkEnabled());
}

TEST_F(AnalyseDialogueTest, BinomialGammaWithTwoDryPartsAndSmoothingShown) {
  d.Open();
  d.SetText("txtData", "X1-X12");
  d.SetValue("optType", 1, 2);
  d.SetValue("optModel", 1, 3);
  // Equally spaced is one of the two structures that allow smoothing and dry parts together; the
  // Binomial/Gamma model chosen just before makes both the parameter smoothing and the dry frame
  // available.
  d.SetValue("optStructure", 1, 2);
  d.SetValue("OptSmooth", 1, 2);
  d.Choose("cboWeights", ".25 .5 .25");
  d.SetValue("OptDry", 1, 2);
  d.Choose("cboDry", "X1", 0);
  d.Choose("cboDry", "X2", 1);
  d.Choose("cboDry", "X11", 2);
  d.Choose("cboDry", "X12", 3);
  d.Choose("cboPerOrPro", "20 50 80", 1);
  EXPECT_EQ(d.Text("txtInto"), "X13-X15");
  d.SaveScreenshot("dlg_Analyse_binomial_gamma");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  // Working columns start at X16, since X13 to X15 are promised to the results although still
  // empty. Each dry part is spelled out column by column, X1 and X2, then X11 and X12, and pooled
  // in X22. The loop runs twelve times, once per period: %1 picks that period's row of smoothed
  // parameters, and the three values found in X21 are turned into one row of X13-X15.
  EXPECT_EQ(bench.commands.Sent()[0],
            "Restore:\r\nGamma X1-X12;store X16 X17 X18\r\nwarn off\r\n"
            "sel X1;append;into X22;if X1>0\r\nsel X2;append;into X22;if X2>0\r\n"
            "sel X11;append;into X22;if X11>0\r\nsel X12;append;into X22;if X12>0\r\n"
            "gamma X22;max X22\r\nexit;mess \"Need at least 2 non-zero values in dry periods\";if X22(2)=M(0)\r\n"
            "miss off:X16=-X22(1)*(X17=M(0))-X16*(X17<>M(0))\r\nX17=-X22(2)*(X17=M(0))-X17*(X17<>M(0)):miss on\r\n"
            "moving X16X16;wei .25 .5 .25\r\nmoving X17X17;wei .25 .5 .25\r\nmoving X18X18;wei .25 .5 .25\r\n"
            "%1=1:enter X19;data 20 50 80\r\nloop;repeat  12\r\nselect X16X17X18 ;if row=%1;transpose;into X20\r\n"
            "perc X19X21;gamma X20\r\nselect X21;append;tra;into X13-X15\r\n%1=%1+1\r\nloop\r\n"
            "Name X13'20%\r\nName X14'50%\r\nName X15'80%\r\nREMove X22X19X20X21\r\nENTer 'Periods;data (1]12)\r\n"
            "LINe X13 1 1  67\r\nLINe X14 1 1  68\r\nLINe X15 1 1  69\r\nPLOt X13-X15 'Periods\r\n"
            "dis 'Periods X13-X15;fix 0 1 1 1;width 9;lab\r\nREMove 'Periods\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
