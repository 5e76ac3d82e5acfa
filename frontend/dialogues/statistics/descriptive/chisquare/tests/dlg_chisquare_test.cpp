// The chi-square test dialogue driven by the names of its controls: the layouts' table of shown
// controls, usable save boxes and captions; the data column going into the data columns only
// when chosen from its list; the factor lists following the data column; the save boxes; OK's
// refusal, sending and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;

constexpr char kFactor = worksheet::kFactor;

// X1 to X3 counts of 12; X4 "Count" of 12; X5 and X6 factors of 12; X7 a factor of 8 and X8 a
// column of 8; X9 to X14 empty.
worksheet::Worksheet Table() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12},         {"", 12},         {"", 12}, {"Count", 12},
                                              {"", 12, 0, kFactor}, {"", 12, 0, kFactor}, {"", 8, 0, kFactor}, {"", 8}};
  columns.resize(14);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class ChisquareDialogueTest : public dialogues::testing::FormDialogueTest<kChisquareForm, Table> {
 protected:
  std::string Caption(std::string_view label) const { return static_cast<ui::Label&>(d.Control(label)).Caption(); }
};

TEST_F(ChisquareDialogueTest, EachLayoutShowsItsControlsCaptionsAndUsableSaveBoxes) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Chi-square Test");
  EXPECT_EQ(d.Text("cboDataType"), "Multiple Data Columns");
  EXPECT_FALSE(d.Usable("fraSave"));
  d.Tick("chkSave");
  d.Tick("chkStats", 3);  // ticked while usable, it stays ticked when the layout disables it

  const std::vector<std::string> kData = {"txtData", "cmdData", "lstData", "cboData",
                                          "lblFactor", "cboFactor", "lblFactor2", "cboFactor2"};
  const struct {
    const char* layout;
    std::vector<std::string> shown;
    bool tableBoxes;  // counts, rows and columns
    const char* dataCaption;
  } kLayouts[] = {
      {"Data Column and Two Factors", {"cboData", "lblFactor", "cboFactor", "lblFactor2", "cboFactor2"}, false, "Data column"},
      {"Column of TABle counts", {"cboData"}, false, "Column of counts"},
      {"Multiple Data Columns", {"txtData", "cmdData", "lstData"}, true, "Data columns"},
  };
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.layout);
    d.Choose("cboDataType", c.layout);
    std::vector<std::string> shown;
    for (const std::string& name : kData)
      if (d.Usable(name)) shown.push_back(name);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Caption("lblData"), c.dataCaption);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Usable("chkStats", i), i < 2 || c.tableBoxes) << i;
    EXPECT_EQ(d.Text("chkStats", 3), "1");
    EXPECT_TRUE(d.Control("cboStatInto", 3).Showing());
  }
  d.Choose("cboDataType", "Data Column and Two Factors");
  EXPECT_EQ(Caption("lblFactor"), "Row factor");
  EXPECT_EQ(Caption("lblFactor2"), "Column factor");
  d.Choose("cboData", "X4(Count)");
  d.SaveScreenshot("dlg_Chisquare_factors");
  d.Choose("cboDataType", "Multiple Data Columns");
  d.SaveScreenshot("dlg_Chisquare");
}

TEST_F(ChisquareDialogueTest, TabReadsTheDataColumnToItsEndBeforeTheOptions) {
  d.Open();
  d.Control("cboDataType").SetFocus();
  std::vector<std::string> stops;
  for (const ui::Control* stop : ui::test::TabStops(dialogue)) stops.push_back(ui::ControlKeyOf(*stop));
  const std::vector<std::string> kReading = {"cboDataType", "txtData", "cmdData", "lstData", "chkContinuity", "chkSave",
                                             "cmdCancel"};  // OK waits for the data
  ASSERT_GE(stops.size(), kReading.size());
  EXPECT_EQ(std::vector<std::string>(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(kReading.size())), kReading);
  d.PressCancel();
}

TEST_F(ChisquareDialogueTest, ADataColumnChosenFromTheListAlsoGoesIntoTheDataColumnsNeverOneTyped) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  d.SetText("txtData", "");
  d.Choose("cboDataType", "Column of TABle counts");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboData", "X");
  d.SetText("cboData", "X4");
  EXPECT_EQ(d.Text("txtData"), "");  // typing inserts nothing
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboData", "");
  d.Choose("cboData", "X4(Count)");
  EXPECT_EQ(d.Text("cboData"), "X4(Count)");  // the choice stays: it is this layout's data column
  EXPECT_EQ(d.Text("txtData"), "X4");
  d.Choose("cboDataType", "Multiple Data Columns");
  EXPECT_TRUE(d.Usable("txtData"));
  EXPECT_EQ(d.Text("txtData"), "X4");
}

TEST_F(ChisquareDialogueTest, TheFactorListsFollowTheDataColumnAndTheFirstFactor) {
  d.Open();
  d.Choose("cboDataType", "Data Column and Two Factors");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X5", "X6", "X7"));  // no data column: every factor
  d.Choose("cboData", "X4(Count)");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X5", "X6"));
  d.Choose("cboFactor", "X5");
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X6"));  // neither the data column nor the first factor
  d.Choose("cboFactor2", "X6");
  d.Choose("cboFactor", "X6");
  EXPECT_EQ(d.Text("cboFactor2"), "");  // another first factor clears the second
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X5"));
  d.Choose("cboFactor2", "X5");
  d.Choose("cboData", "X8");
  EXPECT_EQ(d.Text("cboFactor"), "");  // another data column clears the first factor
  EXPECT_EQ(d.Text("cboFactor2"), "");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X7"));
}

TEST_F(ChisquareDialogueTest, SaveBoxesProposeFreeColumnsAndOkSendsOrRefuses) {
  d.Open();
  d.Choose("cboDataType", "Data Column and Two Factors");
  d.Choose("cboData", "X4(Count)");
  d.Tick("chkContinuity");
  d.Tick("chkSave");
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 0), "X9");
  EXPECT_EQ(d.Text("cboStatInto", 1), "X10");
  d.Untick("chkStats", 0);
  EXPECT_EQ(d.Text("cboStatInto", 0), "");
  d.Tick("chkStats", 0);
  EXPECT_EQ(d.Text("cboStatInto", 0), "X9");

  bench.prompts.Answer(ui::Reply::Ok, "Data column and two factors must be specified");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(bench.commands.Sent().empty());

  d.Choose("cboFactor", "X5");
  d.Choose("cboFactor2", "X6");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CHI 'Count';FAC X5 X6;FVA X9;RES X10;CON"));
  EXPECT_EQ(bench.output.Text(), "\r\nChi-square Test\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 9"));

  // The next showing: the data column, the layout and both factors come back in order, and the
  // ticked boxes propose their columns afresh.
  d.Open();
  EXPECT_EQ(d.Text("cboDataType"), "Data Column and Two Factors");
  EXPECT_EQ(d.Text("cboData"), "X4(Count)");
  EXPECT_EQ(d.Text("cboFactor"), "X5");
  EXPECT_EQ(d.Text("cboFactor2"), "X6");
  EXPECT_EQ(d.Text("txtData"), "X4");
  EXPECT_TRUE(d.Usable("cboStatInto", 1));
  EXPECT_EQ(d.Text("cboStatInto", 1), "X10");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "CHI 'Count';FAC X5 X6;FVA X9;RES X10;CON");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
