// The Weights and filter form driven by the names of its controls over a stand-in table window:
// opening and refused choices leave the table as it was, "Filter column name not recognised"
// keeps the dialogue open, a choice the table's check refuses is taken back, Apply and OK
// weight or filter the laid-out cells, and OK's choice of mode comes back at the next opening.

#include <gtest/gtest.h>

#include "frontend/dialogues/tables/tests/table_window_forms.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/weights/weights_command.h"
#include "frontend/dialogues/tables/weights/weights_form.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueDriver;
using tolvar::tables::kMean;

class WeightsForm : public testing::TableWindowForm {};

const tolvar::tables::KeyValueList kSumFc = {{"Sex", "F"}, {"Site", "c"}, {"Summary", "Sum Yield"}};
const tolvar::tables::KeyValueList kMeanFc = {{"Sex", "F"}, {"Site", "c"}, {"Summary", "Mean Yield"}};

TEST_F(WeightsForm, OverallWeightsTheFilterAndWhatIsRefused) {
  const testing::TableState before = testing::StateOf(window);
  Dialogue dialogue(kWeightsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Weights or Filters for current table ");
  EXPECT_EQ(testing::StateOf(window), before);
  EXPECT_EQ(d.Text("cboWeights"), "");
  EXPECT_FALSE(d.Usable("CboRWeights"));
  EXPECT_TRUE(d.Usable("OptNumStats", 1));
  // The variates of the table's length, then a blank; the grid offers them and a blank too.
  const std::vector<std::string> columns = {"X3(Yield)", "X4(Rain)", "X5(Weight)", ""};
  EXPECT_EQ(dialogues::GetListItems(static_cast<ui::ComboBox&>(d.Control("cboWeights"))), columns);
  EXPECT_EQ(dialogues::GetListItems(static_cast<ui::ComboBox&>(d.Control("cboFilter"))), columns);
  EXPECT_EQ(testing::GridOf(dialogue).Model().ColComboList(1), "|X3(Yield)|X4(Rain)|X5(Weight)| |");

  // A filter text that names no column: refused by Apply and by OK, nothing stored.
  d.Tick("OptNumStats", 2);
  EXPECT_FALSE(d.Usable("cboWeights"));
  d.SetText("cboFilter", "Keep");
  bench.prompts.Answer(ui::Reply::Ok, "Filter column name not recognised");
  d.PressApply();
  bench.prompts.Answer(ui::Reply::Ok, "Filter column name not recognised");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(d.Usable("OptNumStats", 0));
  // A weight column the table's check refuses: its message, and the old weights stay.
  d.Tick("OptNumStats", 0);
  d.SetText("cboWeights", "X9");
  bench.prompts.Answer(ui::Reply::Ok, "Weight column of different length");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(testing::StateOf(window), before);
  EXPECT_EQ(window.resized, 0);

  // Overall weights: every statistic weighted by X5; OK reports the weights.
  d.SetText("cboWeights", "X5(Weight)");
  d.SaveScreenshot("dlg_TablesWeights");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(window.Engine().GetWeights(0), 5);
  EXPECT_EQ(window.Engine().GetWeights(1), 5);
  EXPECT_EQ(window.At(kSumFc), "47");  // 11 x 1 + 12 x 3
  EXPECT_EQ(window.resized, 1);
  ASSERT_FALSE(window.table.services.output.empty());
  EXPECT_NE(window.table.services.output.back().find("Weight"), std::string::npos);

  // The next opening shows the engine's weights; a filter column, then none.
  Dialogue again(kWeightsForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  EXPECT_EQ(d2.Text("cboWeights"), "x 5(Weight)");
  EXPECT_EQ(d2.Text("OptNumStats", 0), "1");
  d2.Tick("OptNumStats", 2);
  d2.SetText("cboFilter", "X4");
  d2.PressApply();
  EXPECT_EQ(window.Engine().FilterColumn, 4);
  // The mode applied stays for the rest of this opening.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(d2.Usable("OptNumStats", k));
  d2.PressCancel();
  Dialogue third(kWeightsForm, bench.With(window));
  DialogueDriver d3(third);
  d3.Open();
  EXPECT_EQ(d3.Text("cboFilter"), "X 4");
  d3.Tick("OptNumStats", 2);
  d3.SetText("cboFilter", " ");
  d3.PressOk();
  EXPECT_EQ(window.Engine().FilterColumn, 0);
  EXPECT_EQ(window.Engine().GetWeights(0), 5);  // the filter mode leaves the weights
}

TEST_F(WeightsForm, SeparateWeightsGoToEachRowsStatistic) {
  Dialogue dialogue(kWeightsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("OptNumStats", 1);
  EXPECT_TRUE(testing::GridOf(dialogue).Visible());
  EXPECT_FALSE(d.Usable("cboWeights"));
  ASSERT_EQ(WeightGridRows(dialogue.CurrentValues(), WeightsOpeningIn(window.Engine(), bench.worksheet.View())), (std::vector<WeightRow>{{"Mean Yield", "", 0}, {"Sum Yield", "", 1}}));
  testing::GridOf(dialogue).Model().SetTextMatrix(2, 1, " X5(Weight) ");
  d.PressOk();
  EXPECT_EQ(window.Engine().GetWeights(0), 0);
  EXPECT_EQ(window.Engine().GetWeights(1), 5);
  EXPECT_EQ(window.At(kSumFc), "47");
  EXPECT_EQ(window.At(kMeanFc), "11.5");

  // Reset brings the engine's weights back into the grid, as at opening.
  {
    Dialogue reset(kWeightsForm, bench.With(window));
    DialogueDriver r(reset);
    r.Open();
    testing::GridOf(reset).Model().SetTextMatrix(2, 1, "typed");
    r.PressReset();
    EXPECT_EQ(testing::GridOf(reset).Model().TextMatrix(2, 1), "x 5(Weight)");
    r.PressCancel();
  }

  // OK saved "Separate weights": it comes back, and the grid shows the engine's weights.
  Dialogue again(kWeightsForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  EXPECT_EQ(d2.Text("OptNumStats", 1), "1");
  EXPECT_EQ(WeightGridRows(again.CurrentValues(), WeightsOpeningIn(window.Engine(), bench.worksheet.View())), (std::vector<WeightRow>{{"Mean Yield", "", 0}, {"Sum Yield", "x 5(Weight)", 1}}));
  d2.PressCancel();

  // A table of one statistic offers no separate weights: the saved choice gives way to
  // "Overall weights".
  testing::WindowWithTable one({kMean});
  one.kept = window.kept;
  Dialogue single(kWeightsForm, bench.With(one));
  DialogueDriver d3(single);
  d3.Open();
  EXPECT_FALSE(d3.Usable("OptNumStats", 1));
  EXPECT_EQ(d3.Text("OptNumStats", 0), "1");
  EXPECT_TRUE(d3.Usable("cboWeights"));
}

TEST_F(WeightsForm, ResponsesInASeparateTableShowTheirOwnWeights) {
  // Answers kept as rows of their own (X6), linked to the respondents by X7, weighted by X8.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Sex", 12, 0, worksheet::kFactor},
                                                                {"Site", 12, 0, worksheet::kFactor},
                                                                {"Yield", 12},
                                                                {"Rain", 12},
                                                                {"Weight", 12},
                                                                {"Answer", 6, 0, worksheet::kFactor},
                                                                {"Who", 6},
                                                                {"RWeight", 6}}),
                      "answers.wor");
  testing::StandInWindow answers;
  answers.table.ws.AddFactor(6, "Answer", {1, 2, 1, 3, 2, 1}, {"p", "q", "r"});
  answers.table.ws.AddVariate(7, "Who", {1, 1, 2, 3, 3, 4});
  answers.table.ws.AddVariate(8, "RWeight", {1, 2, 1, 1, 2, 1});
  answers.Engine().AddFactors("X1");
  answers.Engine().AddMultipleFactors("X6", tolvar::tables::kCount, 3, 0, "", "", 0, 0, "X5", -1, 7, "X8", false);

  Dialogue dialogue(kWeightsForm, bench.With(answers));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("lblweights", 0)).Caption(), "Respondent level weights ");
  EXPECT_TRUE(d.Usable("CboRWeights"));
  EXPECT_EQ(d.Text("cboWeights"), "x 5(Weight)");
  EXPECT_EQ(d.Text("CboRWeights"), "x 8(RWeight)");
  // The response-level list holds the columns of the responses' length.
  EXPECT_EQ(dialogues::GetListItems(static_cast<ui::ComboBox&>(d.Control("CboRWeights"))),
            (std::vector<std::string>{"X7(Who)", "X8(RWeight)", ""}));
  EXPECT_FALSE(d.Usable("OptNumStats", 1));  // multiple responses: no separate weights
  // The response-level choice is stored with the respondents' weights.
  d.SetText("CboRWeights", "X7(Who)");
  d.SetText("cboWeights", "");
  d.PressApply();
  EXPECT_EQ(answers.Engine().GetResponsesWeights(0), 7);
  EXPECT_EQ(answers.Engine().GetWeights(0), 0);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
