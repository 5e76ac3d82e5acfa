// The gamma and extreme-value dialogues driven by the names of their controls: the controls
// each layout shows, the methods of which one stays asked for, the proposed result columns, OK's
// command and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// X1 "Rain" and X2 "Flow" of 12 values, X3 of 10; X4 to X12 empty.
worksheet::Worksheet Records() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Rain", 12}, {"Flow", 12}, {"", 10}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// Which of `names` a user can reach now.
template <class Driver>
std::vector<std::string> UsableOf(const Driver& d, const std::vector<std::string>& names) {
  std::vector<std::string> usable;
  for (const std::string& name : names)
    if (d.Usable(name)) usable.push_back(name);
  return usable;
}

class GammaDialogueTest : public dialogues::testing::FormDialogueTest<kGammaForm, Records> {};
class ExtremeDialogueTest : public dialogues::testing::FormDialogueTest<kExtremeDistribForm, Records> {};

TEST_F(GammaDialogueTest, EachLayoutShowsItsControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Fit a Gamma Distribution");
  EXPECT_EQ(d.Text("chkMaxlike"), "1");
  EXPECT_EQ(d.Text("chkMoment"), "0");
  EXPECT_EQ(d.Text("txtZero"), "0");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(Rain)", "X2(Flow)", "X3"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  const std::vector<std::string> kLayoutControls = {"cboData", "txtData", "cmdData", "lstData", "lblSaveEst",
                                                    "cboMaxlike", "cboMoment", "chkSave", "chkProbabilityPlot"};
  d.Tick("chkMoment");
  const struct {
    const char* option;
    std::vector<std::string> usable;
  } kLayouts[] = {
      {"optMultiple", {"txtData", "cmdData", "lstData", "chkSave", "chkProbabilityPlot"}},
      {"optSingle", {"cboData", "lblSaveEst", "cboMaxlike", "cboMoment", "chkProbabilityPlot"}},
  };
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.option);
    d.Tick(c.option);
    EXPECT_EQ(UsableOf(d, kLayoutControls), c.usable);
  }
  d.Choose("cboData", "X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("optMultiple");
  EXPECT_FALSE(d.Usable("cmdOkay"));  // the data box in use is empty
  d.Select("lstData", {"X1(Rain)", "X2(Flow)"});
  d.Click("cmdData");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // The restriction and the zero value show with their boxes.
  for (const char* box : {"chkRestrict", "chkZero"}) d.Tick(box);
  EXPECT_EQ(UsableOf(d, {"lblRestrict", "txtFrom", "lblRestrictAnd", "txtTo", "txtZero"}),
            (std::vector<std::string>{"lblRestrict", "txtFrom", "lblRestrictAnd", "txtTo", "txtZero"}));
  d.Tick("optSingle");
  d.SaveScreenshot("dlg_Gamma");
}

TEST_F(GammaDialogueTest, OneMethodIsAlwaysAskedForAndItsBoxShowsWithIt) {
  d.Open();
  d.Choose("cboData", "X1(Rain)");
  // Each step: the box clicked, then maximum likelihood, moments and their boxes shown.
  const struct {
    const char* untick;
    const char* tick;
    const char* maxlike;
    const char* moment;
  } kSteps[] = {
      {"chkMaxlike", nullptr, "0", "1"},  // the only method unticked: moments ticked
      {nullptr, "chkMaxlike", "1", "1"},
      {"chkMoment", nullptr, "1", "0"},
      {"chkMaxlike", nullptr, "0", "1"},
      {"chkMoment", nullptr, "1", "0"},   // and back again
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.untick ? s.untick : s.tick);
    if (s.untick) d.Untick(s.untick);
    if (s.tick) d.Tick(s.tick);
    EXPECT_EQ(d.Text("chkMaxlike"), s.maxlike);
    EXPECT_EQ(d.Text("chkMoment"), s.moment);
    EXPECT_EQ(d.Usable("cboMaxlike"), std::string(s.maxlike) == "1");
    EXPECT_EQ(d.Usable("cboMoment"), std::string(s.moment) == "1");
  }
  // The estimates' columns are emptied when several columns are chosen.
  d.Choose("cboMaxlike", "X5");
  d.Tick("optMultiple");
  d.Tick("optSingle");
  EXPECT_EQ(d.Text("cboMaxlike"), "");
}

TEST_F(GammaDialogueTest, SaveResultsProposesFreeColumnsAndOkSendsThem) {
  d.Open();
  d.Tick("optMultiple");
  d.SetText("txtData", "X1-X3");
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("cboMeans"), "X4");
  EXPECT_EQ(d.Text("cboKhat"), "X5");
  EXPECT_FALSE(d.Usable("cboPercent"));
  d.Tick("chkSaveExtra");
  EXPECT_EQ(UsableOf(d, {"lblPercent", "cboPercent", "lblNonzero", "cboNonzero"}),
            (std::vector<std::string>{"lblPercent", "cboPercent", "lblNonzero", "cboNonzero"}));
  EXPECT_EQ(d.Text("cboPercent"), "X6");
  EXPECT_EQ(d.Text("cboNonzero"), "X7");
  // Unticking empties the columns and the zero information goes with it.
  d.Untick("chkSave");
  EXPECT_EQ(d.Text("cboMeans"), "");
  EXPECT_EQ(d.Text("chkSaveExtra"), "0");
  EXPECT_EQ(d.Text("cboPercent"), "");
  d.Tick("chkSave");
  d.Tick("chkSaveExtra");
  d.SetText("cboNonzero", "X9");
  d.Tick("chkMoment");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("GAMma X1-X3;MAX;MOM;STO X4 X5 X6 X9"));
  EXPECT_EQ(bench.output.Text(), "\r\nFit a Gamma Distribution\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));

  // The next showing: the layout comes back before "Save results", which proposes afresh.
  d.Open();
  EXPECT_EQ(d.Text("optMultiple"), "1");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("chkSave"), "1");
  EXPECT_EQ(d.Text("chkSaveExtra"), "1");
  EXPECT_EQ(d.Text("cboMeans"), "X4");
  EXPECT_EQ(d.Text("cboNonzero"), "X7");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "GAMma X1-X3;MAX;MOM;STO X4 X5 X6 X7");
}

TEST_F(GammaDialogueTest, ASingleColumnGoesWithoutItsNameAndWithItsPlot) {
  d.Open();
  d.Choose("cboData", "X1(Rain)");
  d.Choose("cboMaxlike", "X8");
  d.Tick("chkProbabilityPlot");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  const std::string& sent = bench.commands.Sent()[0];
  EXPECT_THAT(sent, ::testing::StartsWith("GAMma X1;MAX X8\r\n"));
  EXPECT_THAT(sent, HasSubstr("Gamma Probability Plot of Rain"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 8"));
}

TEST_F(ExtremeDialogueTest, MaximumLikelihoodStaysGreyedAndTheColumnCountSetsTheLayout) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Fit an Extreme Distribution");
  EXPECT_EQ(d.Text("chkMaxlike"), "2");
  EXPECT_FALSE(d.Usable("chkMaxlike"));
  EXPECT_FALSE(d.Usable("optDistrib", 1));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  const std::vector<std::string> kLayoutControls = {"lblSaveEst", "cboMaxlike", "cboMoment", "chkProbabilityPlot",
                                                    "chkSave"};
  const struct {
    const char* data;
    std::vector<std::string> usable;
    bool ok;
  } kCounts[] = {
      {"X1", {"lblSaveEst", "cboMoment", "chkProbabilityPlot"}, true},
      {"X1-X2", {"chkSave"}, true},
      {"'Rain' X3", {"chkSave"}, true},
      {"Rain", {"lblSaveEst", "cboMoment", "chkProbabilityPlot"}, false},  // names no column
  };
  for (const auto& c : kCounts) {
    SCOPED_TRACE(c.data);
    d.SetText("txtData", c.data);
    EXPECT_EQ(UsableOf(d, kLayoutControls), c.usable);
    EXPECT_EQ(d.Usable("cmdOkay"), c.ok);
  }
  // Moments unticked: its box hides and empties; maximum likelihood stays as it is.
  d.SetText("txtData", "X1");
  d.Choose("cboMoment", "X6");
  d.Untick("chkMoment");
  EXPECT_EQ(d.Text("chkMaxlike"), "2");
  EXPECT_FALSE(d.Usable("cboMoment"));
  d.Tick("chkMoment");
  EXPECT_EQ(d.Text("cboMoment"), "");
  d.SaveScreenshot("dlg_ExtremeDistrib");
}

TEST_F(ExtremeDialogueTest, APlotHiddenByAListOfColumnsIsNotSent) {
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkProbabilityPlot");
  d.SetText("txtData", "X1-X2");
  EXPECT_EQ(d.Text("chkProbabilityPlot"), "1");  // kept, to show again for one column
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("cboMeans"), "X4");
  EXPECT_EQ(d.Text("cboAhat"), "X5");
  EXPECT_FALSE(d.Usable("cboKhat"));  // shape2 only for GEV
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("EXTreme X1-X2;GUMbel;MAX;MOM;STO X4 X5"));

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X2");
  EXPECT_EQ(d.Text("chkSave"), "1");
  d.SetText("txtData", "X2");
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_TRUE(d.Usable("chkProbabilityPlot"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent().back(), ::testing::StartsWith("EXTreme X2;GUMbel;MAX;MOM\r\n"));
  EXPECT_THAT(bench.commands.Sent().back(), HasSubstr("Extreme Probability Plot of Flow"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
