// The Multiple-response form driven by the names of its controls over stand-in table windows
// whose engines read six respondents' answers: the table OK makes against counts made by hand,
// refused OKs that make no window, the controls that follow the choices, and the response
// column whose change leaves the other factors as typed.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "platform/grid/grid_model.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using tables::testing::StandInWindows;

// Six respondents by sex, each naming two of tv, radio and paper (X2 and X3); X4 a respondent
// number for a response table. By hand: men name tv 2, radio 2, paper 2 times; women tv 4,
// radio 1, paper 1 times, and tv 3 times counting each woman's answer once.
void AddMedia(tolvar::tables::MemoryColumnSource& ws) {
  const std::vector<std::string> media = {"tv", "radio", "paper"};
  ws.AddFactor(1, "Sex", {1, 1, 1, 2, 2, 2}, {"M", "F"});
  ws.AddFactor(2, "First", {1, 2, 1, 3, 2, 1}, media);
  ws.AddFactor(3, "Second", {2, 3, 3, 1, 1, 1}, media);
  ws.AddVariate(4, "Id", {1, 2, 3, 4, 5, 6});
}

class MultipleResponseForm : public ::testing::Test {
 protected:
  void SetUp() override {
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Sex", 6, 0, worksheet::kFactor},
                                                                        {"First", 6, 0, worksheet::kFactor},
                                                                        {"Second", 6, 0, worksheet::kFactor},
                                                                        {"Id", 6},
                                                                        {"Weight", 6}});
    for (int c : {1, 2}) ws.columns[static_cast<std::size_t>(c)].degreesOfFreedom = 2;
    bench.OpenWorksheet(ws, "media.wor");
    windows.columns = AddMedia;
  }
  DialogueBench bench;
  StandInWindows windows;
};

TEST_F(MultipleResponseForm, OkMakesTheTableCountedByHand) {
  for (const bool unique : {false, true}) {
    SCOPED_TRACE(unique ? "unique" : "every response");
    windows.windows.clear();
    NewTableDialogue dialogue(kMultipleResponseForm, bench.With(windows), MakeMultipleResponseTable);
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_EQ(dialogue.Caption(), "Tabulating Multiple Responses");
    EXPECT_TRUE(windows.windows.empty());  // opening makes no table
    EXPECT_FALSE(d.Usable("cmdOkay"));
    d.Tick("optType", 1);
    EXPECT_TRUE(d.Usable("chkUnique"));
    EXPECT_FALSE(d.Usable("cboFactorValue"));
    d.SetText("TxtRfactor", "X2 X3");
    EXPECT_TRUE(d.Usable("cmdOkay"));
    EXPECT_FALSE(d.Usable("chkDataAsFactor"));
    d.SetText("txtFactor", "X1");
    EXPECT_TRUE(d.Usable("chkDataAsFactor"));
    d.SetValue("chkUnique", unique ? 1 : 0);
    d.SetText("txtTitle", unique ? "   " : "Media by sex");
    if (!unique) d.SaveScreenshot("dlg_MultResponse");
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
    ASSERT_EQ(windows.windows.size(), 1u);
    StandInWindow& w = windows.windows.front();
    EXPECT_TRUE(w.shown);
    EXPECT_EQ(w.resized, 1);
    EXPECT_EQ(w.caption, unique ? w.Engine().Title : "Media by sex");  // a title of blanks: the engine's
    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{"M", "tv"}, "2"},  {{"M", "radio"}, "2"}, {{"M", "paper"}, "2"},
        {{"F", "tv"}, unique ? "3" : "4"}, {{"F", "radio"}, "1"}, {{"F", "paper"}, "1"}};
    for (const auto& [cell, count] : expected) {
      EXPECT_EQ(w.table.At({{"Sex", cell.first}, {"Summary", cell.second}}), count) << cell.first << " " << cell.second;
    }
  }
}

// Opening again after OK brings back the choices of that OK, but not the title.
TEST_F(MultipleResponseForm, ReopeningRestoresTheChoices) {
  NewTableDialogue dialogue(kMultipleResponseForm, bench.With(windows), MakeMultipleResponseTable);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optType", 1);
  d.SetText("TxtRfactor", "X2 X3");
  d.SetText("txtFactor", "X1");
  d.Tick("chkDataAsFactor");
  d.Tick("optPercent", 2);
  d.Choose("cboTotal", "X1");
  d.SetText("txtDecimal", "1");
  d.SetText("txtTitle", "Media");
  d.PressOk();
  ASSERT_EQ(windows.windows.size(), 1u);
  d.Open();
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_TRUE(d.Usable("chkUnique"));
  EXPECT_EQ(d.Text("TxtRfactor"), "X2 X3");
  EXPECT_EQ(d.Text("txtFactor"), "X1");
  EXPECT_TRUE(d.Usable("chkDataAsFactor"));
  EXPECT_EQ(d.Text("chkDataAsFactor"), "1");
  EXPECT_TRUE(d.Usable("cboTotal"));
  EXPECT_EQ(d.Text("cboTotal"), "X1");
  EXPECT_EQ(d.Text("txtDecimal"), "1");
  EXPECT_EQ(d.Text("txtTitle"), "");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_EQ(windows.windows.size(), 1u);
}

TEST_F(MultipleResponseForm, RefusedOkMakesNoWindow) {
  NewTableDialogue dialogue(kMultipleResponseForm, bench.With(windows), MakeMultipleResponseTable);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optType", 1);
  d.SetText("TxtRfactor", "X2 X3");
  d.Tick("Chkfilter");
  d.SetText("CboFilter", "Keep");
  tables::testing::ExpectRefusedOk(d, bench, windows, "Filter column name not recognised", 0);

  // The engine refuses a response column the worksheet lacks: the window made is dropped.
  d.Untick("Chkfilter");
  d.SetText("TxtRfactor", "X2 X9");
  tables::testing::ExpectRefusedOk(d, bench, windows, "", 1);
  d.PressCancel();
  EXPECT_TRUE(windows.windows.empty());
}

// The response column of a separate table renews the linking columns offered and leaves the
// other factors as they are, whatever the factor list has chosen.
TEST_F(MultipleResponseForm, TheResponseColumnDoesNotPasteIntoTheFactors) {
  NewTableDialogue dialogue(kMultipleResponseForm, bench.With(windows), MakeMultipleResponseTable);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optType", 2);
  EXPECT_FALSE(d.Usable("TxtRfactor"));
  EXPECT_TRUE(d.Usable("cboRfactor"));
  d.SetText("txtFactor", "X1");
  d.Select("lstFactor", {"X1(Sex)", "X3(Second)"});
  d.Choose("cboRfactor", "X2");
  EXPECT_EQ(d.Text("txtFactor"), "X1");
  d.SetText("cboRfactor", "X3");
  EXPECT_EQ(d.Text("txtFactor"), "X1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboLinkrfactor", "X4");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("ChkWeights");
  EXPECT_TRUE(d.Usable("CboRWeights"));
  EXPECT_TRUE(d.Usable("cboWeights"));
  d.SaveScreenshot("dlg_MultResponse_separate");
}

// Each percentage option starts the decimals at 0; "Percentages of multiple responses" with
// every response counted offers no "active respondents", with unique responses no base at all.
TEST_F(MultipleResponseForm, PercentageOptionsShowTheirControls) {
  NewTableDialogue dialogue(kMultipleResponseForm, bench.With(windows), MakeMultipleResponseTable);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_TRUE(d.Usable("chkRespondents", 0));
  EXPECT_FALSE(d.Usable("txtDecimal"));
  d.Tick("optType", 1);
  d.Tick("optPercent", 2);
  EXPECT_TRUE(d.Usable("cboTotal"));
  EXPECT_TRUE(d.Usable("chkShowTotals"));
  EXPECT_TRUE(d.Usable("fra100"));
  d.Tick("opt100", 2);
  d.SetText("txtDecimal", "2");
  d.Untick("chkUnique");
  d.Tick("optPercent", 3);
  EXPECT_EQ(d.Text("txtDecimal"), "0");
  EXPECT_FALSE(d.Usable("opt100", 2));
  EXPECT_EQ(d.Text("opt100", 0), "1");
  EXPECT_FALSE(d.Usable("cboTotal"));
  d.Tick("chkUnique");
  EXPECT_FALSE(d.Usable("fra100"));
  d.Tick("optPercent", 0);
  EXPECT_FALSE(d.Usable("txtDecimal"));
  EXPECT_TRUE(d.Usable("chkRespondents", 1));
}

}  // namespace
}  // namespace tolvar::dialogues::tables
