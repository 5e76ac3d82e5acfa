// The sign and Wilcoxon tests' dialogue driven by the names of its controls: the table of the
// controls each test and layout shows, the level lists following the factor, OK, and the test
// and layout back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/descriptive/np_sample/np_sample_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::Variate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

// X1 "Yield" and X2 variates; X3 a factor of three levels; X4 one of four labelled "low",
// "mid", "high", "top"; X5 "sex" one of two.
worksheet::Worksheet Trial() {
  worksheet::Worksheet ws = TermWorksheet({Variate("Yield"), Variate(), Factor(3), Factor(4), Factor(2, "sex")}, 2, 12);
  ws.labelColumns[0].labels = {"low", "mid", "high", "top"};
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

class NpSampleDialogueTest : public dialogues::testing::FormDialogueTest<kNpSampleForm, Trial> {
 protected:
  std::vector<std::string> Shown() const {
    static const char* const kAll[] = {"lblLayout", "cboLayout", "lblData2", "cboData2", "lblFactor", "cboFactor",
                                       "lblFactorValue", "cboFactorValue", "lblFactorValue2", "cboFactorValue2",
                                       "chkPaired", "lblValue", "txtValue", "chk2sided"};
    std::vector<std::string> shown;
    for (const char* name : kAll)
      if (d.Control(name).Showing()) shown.push_back(name);
    return shown;
  }
};

TEST_F(NpSampleDialogueTest, EachTestAndLayoutShowsItsControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Non-Parametric One- and Two-Sample Tests");
  EXPECT_EQ(d.Text("OptType", 1), "1");
  EXPECT_EQ(d.Text("cboLayout"), "Single data column");
  EXPECT_EQ(d.Text("txtValue"), "0");
  EXPECT_EQ(d.Text("chkSigTest"), "1");
  EXPECT_FALSE(d.Control("chkSigTest").Enabled());
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cboData"));

  const struct {
    int test;
    const char* layout;
    std::vector<std::string> shown;
  } kCases[] = {
      {1, "Single data column", {"lblLayout", "cboLayout", "lblValue", "txtValue"}},
      {1, "Data column and factor level",
       {"lblLayout", "cboLayout", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue", "lblValue", "txtValue"}},
      {1, "Two data columns", {"lblLayout", "cboLayout", "lblData2", "cboData2", "chkPaired"}},
      {1, "Data column and two factor levels",
       {"lblLayout", "cboLayout", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue", "lblFactorValue2",
        "cboFactorValue2"}},
      // The sign test, whatever layout the Wilcoxon test has.
      {0, nullptr, {"lblValue", "txtValue", "chk2sided"}},
  };
  int shot = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.layout ? c.layout : "sign test");
    d.Tick("OptType", c.test);
    if (c.layout) d.Choose("cboLayout", c.layout);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(d.Usable("chkContinuity"), c.test == 1);  // the sign test has none
    d.SaveScreenshot("dlg_NPSample_layout" + std::to_string(shot++));
  }
}

TEST_F(NpSampleDialogueTest, TheLevelListsFollowTheFactorAndOkSendsLevelPositions) {
  d.Open();
  d.Choose("cboLayout", "Data column and two factor levels");
  EXPECT_THAT(d.Items("cboFactorValue"), IsEmpty());
  d.Choose("cboFactor", "X4");
  EXPECT_THAT(d.Items("cboFactorValue"), ElementsAre("low", "mid", "high", "top"));
  EXPECT_THAT(d.Items("cboFactorValue2"), ElementsAre("low", "mid", "high", "top"));
  d.Choose("cboFactorValue", "mid");
  d.Choose("cboFactorValue2", "top");
  d.Choose("cboFactor", "X3");  // another factor: its levels, none chosen
  EXPECT_THAT(d.Items("cboFactorValue"), ElementsAre("1", "2", "3"));
  EXPECT_EQ(d.Text("cboFactorValue"), "");
  EXPECT_EQ(d.Text("cboFactorValue2"), "");
  d.Choose("cboFactor", "X4");
  d.Choose("cboFactorValue", "low");
  d.Choose("cboFactorValue2", "high");
  d.Choose("cboData", "X1(Yield)");
  d.SaveScreenshot("dlg_NPSample");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("WILcoxon 'Yield';for X4 1 3"));
  EXPECT_EQ(bench.output.Text(), "\r\nNon-Parametric One- and Two-Sample Tests\r\n\r\n");

  // The factor comes back before its levels.
  d.Open();
  EXPECT_EQ(d.Text("cboFactor"), "X4");
  EXPECT_EQ(d.Text("cboFactorValue"), "low");
  EXPECT_EQ(d.Text("cboFactorValue2"), "high");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "WILcoxon 'Yield';for X4 1 3");
}

TEST_F(NpSampleDialogueTest, ASignTestComesBackAfterItsLayoutAndPairedIsKeptButNotSent) {
  d.Open();
  d.Choose("cboLayout", "Two data columns");
  d.Tick("chkPaired");
  d.Choose("cboLayout", "Single data column");
  d.Choose("cboData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("WILcoxon X2"));

  d.Open();
  EXPECT_EQ(d.Text("chkPaired"), "1");
  d.Tick("OptType", 0);
  d.SetText("txtValue", "5");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "SIGn X2;MEDian 5;TWOsided");

  d.Open();
  EXPECT_EQ(d.Text("OptType", 0), "1");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"lblValue", "txtValue", "chk2sided"}));
  d.Tick("OptType", 1);  // back to the Wilcoxon test in its kept layout
  EXPECT_EQ(Shown(), (std::vector<std::string>{"lblLayout", "cboLayout", "lblValue", "txtValue"}));
}

// The assumed median is read (0 leaves it out): a decimal comma goes as a point, letters are
// refused naming the box and nothing is sent.
TEST_F(NpSampleDialogueTest, TheAssumedMedianIsANumberOrRefused) {
  d.Open();
  d.Tick("OptType", 0);
  d.Choose("cboData", "X2");
  for (const char* typed : {"abc", "2x", "1e300"})
    dialogues::testing::ExpectOkRefuses(bench, d, "txtValue", typed, "The assumed median must be a number");
  d.SetText("txtValue", "0,5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SIGn X2;MEDian 0.5;TWOsided"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
