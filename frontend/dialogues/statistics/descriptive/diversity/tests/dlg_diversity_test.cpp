// The species diversity dialogue driven by the names of its controls: the visibility table of
// its sample modes and layouts, OK and Apply following one enabling rule, the factor boxes
// following the counts' length, the two save boxes proposing different columns and moving on
// after each Apply, and how many commands Apply and OK send.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/dialogues/statistics/descriptive/diversity/diversity_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/control.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

constexpr char kFactor = worksheet::kFactor;

// X1 (counts), X2 and X3 (factors) of length 12; X4 and X5 (a factor) of length 8; X6 to X14 empty.
worksheet::Worksheet Quadrats() {
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"", 12}, {"site", 12, 0, kFactor}, {"", 12, 0, kFactor}, {"", 8}, {"", 8, 0, kFactor}};
  columns.resize(14);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class DiversityDialogueTest : public dialogues::testing::FormDialogueTest<kDiversityForm, Quadrats> {
 protected:
  // Multiple samples in this layout.
  void Layout(int layout) {
    d.Tick("OptSamples", 1);
    d.Tick("OptLayout", layout);
  }
  bool Shown(std::string_view name, int index = -1) const { return d.Control(name, index).Showing(); }
};

TEST_F(DiversityDialogueTest, TheSampleModesAndLayoutsShowTheirControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Diversity Indices");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1", "X2(site)", "X3", "X4", "X5"));
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2(site)", "X3", "X5", ""));
  const std::vector<std::string> kControlsOfLayouts = {
      "cboData", "txtData", "cmdData", "lstData", "cboFactor", "cboFactor2", "lblFactor", "lblFactor2",
      "FraIndex", "FraIndices", "FraLayout", "ChkDisplay", "FraJackknife"};
  const struct {
    int layout;  // -1: a single sample
    std::vector<std::string> shown;
    bool jackknifeEnabled;
  } kCases[] = {
      {1, {"txtData", "cmdData", "lstData", "FraIndices", "FraLayout", "ChkDisplay", "FraJackknife"}, true},
      {0, {"txtData", "cmdData", "lstData", "FraIndices", "FraLayout", "ChkDisplay"}, false},
      {2, {"txtData", "cmdData", "lstData", "FraIndices", "FraLayout", "ChkDisplay", "FraJackknife"}, true},
      {3, {"cboData", "cboFactor", "cboFactor2", "lblFactor", "lblFactor2", "FraIndices", "FraLayout", "ChkDisplay",
           "FraJackknife"}, true},
      {-1, {"cboData", "FraIndex"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.layout);
    if (c.layout < 0) {
      d.Tick("OptSamples", 0);
    } else {
      Layout(c.layout);
      if (c.jackknifeEnabled) d.Tick("ChkJackknife", 0);  // its frame shows only while it is ticked
    }
    std::vector<std::string> shown;
    for (const std::string& name : kControlsOfLayouts)
      if (Shown(name)) shown.push_back(name);
    std::vector<std::string> expected = c.shown;
    std::ranges::sort(shown);
    std::ranges::sort(expected);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(Shown("ChkJackknife", 0));
    EXPECT_EQ(d.Usable("ChkJackknife", 0), c.jackknifeEnabled);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  }
  // The jack-knife's frame follows its box.
  Layout(1);
  d.Untick("ChkJackknife", 0);
  EXPECT_FALSE(Shown("FraJackknife"));
}

TEST_F(DiversityDialogueTest, OkAndApplyFollowOneRule) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  d.Choose("cboData", "X1");
  EXPECT_FALSE(d.Usable("cmdApply"));  // no index ticked: nothing to send
  d.Tick("ChkIndex", 2);
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));

  Layout(1);
  EXPECT_FALSE(d.Usable("cmdApply"));  // an empty picker
  d.Select("lstData", {"X1", "X3"});
  d.Click("cmdData");
  EXPECT_FALSE(d.Text("txtData").empty());
  EXPECT_TRUE(d.Usable("cmdApply"));

  Layout(3);
  d.Choose("cboData", "X4");  // offers the factors of X4's length, none chosen
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X5", ""));
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X5", ""));
  EXPECT_FALSE(d.Usable("cmdApply"));
  d.Choose("cboData", "X1");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2(site)", "X3", ""));
  d.Choose("cboFactor", "X2(site)");
  EXPECT_FALSE(d.Usable("cmdApply"));
  d.Choose("cboFactor2", "X3");
  EXPECT_TRUE(d.Usable("cmdApply"));
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIVersity X1;RICh;SAMples 'site';SPEcies X3"));
}

TEST_F(DiversityDialogueTest, TheSaveBoxesProposeDifferentColumnsAndMoveOnAfterEachApply) {
  d.Open();
  Layout(1);
  d.SetText("txtData", "X1-X3");
  d.Tick("OptIndex", 2);
  d.Tick("ChkJackknife", 0);
  d.Tick("ChkJackknife", 1);
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("cboJackknife"), "X6");
  EXPECT_EQ(d.Text("cboInto"), "X7");
  d.PressApply();
  // Moved on: the first empty columns the command did not just name, each other than the other's.
  EXPECT_EQ(d.Text("cboInto"), "X8");
  EXPECT_EQ(d.Text("cboJackknife"), "X9");
  EXPECT_THAT(d.Items("cboInto"), ::testing::Not(::testing::Contains("X6")));
  EXPECT_THAT(d.Items("cboInto"), ::testing::Not(::testing::Contains("X7")));
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIVersity X1-X3;SHA;JACkknife X6;INTo X7",
                                                 "DIVersity X1-X3;SHA;JACkknife X9;INTo X8"));
  // No server fills the bench's columns, so X6 and X7 are empty and free again.
  EXPECT_EQ(d.Text("cboInto"), "X6");
  EXPECT_EQ(d.Text("cboJackknife"), "X7");
  d.Tick("OptLayout", 3);
  d.Choose("cboData", "X1");
  d.Choose("cboFactor", "X2(site)");
  d.Choose("cboFactor2", "X3");
  d.SaveScreenshot("dlg_Diversity");
  d.PressCancel();
}

TEST_F(DiversityDialogueTest, OkRightAfterApplySendsNothingMoreAndAfterAChangeSendsAgain) {
  d.Open();
  d.Choose("cboData", "X1");
  d.Tick("ChkIndex", 0);
  d.Tick("chkSave");
  d.PressApply();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIVersity X1;RICh;INTo X6"));

  d.Open();  // the choices come back, the save column is proposed afresh
  EXPECT_EQ(d.Text("cboData"), "X1");
  EXPECT_EQ(d.Text("ChkIndex", 0), "1");
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.PressApply();
  d.Tick("ChkIndex", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DIVersity X1;RICh;INTo X6", "DIVersity X1;RICh;INTo X6",
                                                 "DIVersity X1;RICh;MAR;INTo X7"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
