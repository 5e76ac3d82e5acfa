// The calculator's command: control values in, the exact command line out (under the C locale
// and one with "," as the decimal separator), typed text that would end the command refused,
// and the argument selection of the function buttons and of Alt+Right / Alt+Left.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/calc/calc_command.h"
#include "frontend/dialogues/manage/calc/calc_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;

class CalcCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X1-X6 hold data, X7(Height) and X8 are free; K1 holds a value, K2-K4 are free.
    worksheet::Worksheet ws = WorksheetWithColumns(
        {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 10}, {"Height", 0}, {"", 0}});
    ws.constants[0] = 2.5;
    files.Open(view, ws, "calc.wor");
  }

  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

TEST_F(CalcCommandTest, GoldenCommands) {
  const GoldenRow cases[] = {
      // Displayed: the formula straight after "?".
      {{{"txtFormula", "2 + 3^4"}}, "?2 + 3^4"},
      {{{"txtFormula", "sqr(12)"}}, "?sqr(12)"},
      {{{"txtFormula", "1 - (x4>0) - (x4>1.75)"}}, "?1 - (x4>0) - (x4>1.75)"},
      {{{"txtFormula", "fde(0.95,2,10)"}}, "?fde(0.95,2,10)"},
      // Stored in the chosen column, and the worksheet scrolls to it.
      {{{"txtFormula", "x1 + x2"}, {"chkResult", "1"}, {"cboResult", "X8"}}, "X8 = x1 + x2"},
      // A named column by its name.
      {{{"txtFormula", "x1 + x2"}, {"chkResult", "1"}, {"cboResult", "X7(Height)"}}, "'Height' = x1 + x2"},
      // A typed reference or name goes as typed.
      {{{"txtFormula", "(x6 - mean(x6))/sde(x6)"}, {"chkResult", "1"}, {"cboResult", "'Score'"}},
       "'Score' = (x6 - mean(x6))/sde(x6)"},
      // In a constant: no scrolling.
      {{{"txtFormula", "mean(x1)"}, {"chkResult", "1"}, {"optResult1", "0"}, {"optResult0", "1"}, {"cboResult", "K2"}},
       "K2 = mean(x1)"},
      // Save result ticked with an empty result box, or not ticked: displayed.
      {{{"txtFormula", "x1 + x2"}, {"chkResult", "1"}}, "?x1 + x2"},
      {{{"txtFormula", "x1 + x2"}, {"cboResult", "X8"}}, "?x1 + x2"},
      // No validation of the formula itself: an empty one is "?" alone.
      {{{"txtFormula", ""}}, "?"},
      // The formula's own commas and points stay as typed whatever the locale.
      {{{"txtFormula", "tpr(1.81,10)"}, {"chkResult", "1"}, {"cboResult", "K3"}, {"optResult0", "1"},
        {"optResult1", "0"}},
       "K3 = tpr(1.81,10)"},
  };
  ExpectGolden(kCalcForm, cases, view);
  // A result stored in a column scrolls the worksheet to it; one in a constant does not.
  const std::pair<Changes, std::string> scrolls[] = {
      {{{"txtFormula", "x1 + x2"}, {"chkResult", "1"}, {"cboResult", "X7(Height)"}}, "X7(Height)"},
      {{{"txtFormula", "1"}, {"chkResult", "1"}, {"cboResult", "'Score'"}}, "'Score'"},
      {{{"txtFormula", "1"}, {"chkResult", "1"}, {"optResult1", "0"}, {"optResult0", "1"}, {"cboResult", "K2"}}, ""},
      {{{"txtFormula", "1"}}, ""},
  };
  for (const auto& [changes, scrollTo] : scrolls) {
    const CommandOutcome outcome = BuildFrom(kCalcForm, changes, view);
    EXPECT_EQ(outcome.scrollTo ? outcome.scrollTo->elements : "", scrollTo);
  }
}

TEST_F(CalcCommandTest, TextThatWouldEndTheCommandIsRefused) {
  const std::vector<std::pair<Changes, std::string>> cases = {
      {{{"txtFormula", "2:QUIt"}}, "The formula cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtFormula", "x1;REMove x2"}}, "The formula cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtFormula", "x1\r\nREMove x2"}}, "The formula cannot contain a line break"},
      {{{"txtFormula", "'Height + 1"}}, "The formula has a name without its closing apostrophe"},
      {{{"txtFormula", "x1"}, {"chkResult", "1"}, {"cboResult", "X8:QUIt"}},
       "The result cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = BuildFrom(kCalcForm, changes, view);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
  // A name in apostrophes may hold what would otherwise end the command.
  EXPECT_EQ(BuildFrom(kCalcForm, {{"txtFormula", "'a;b' + 1"}}, view).text, "?'a;b' + 1");
  // An unticked result box does not count.
  EXPECT_EQ(BuildFrom(kCalcForm, {{"txtFormula", "1"}, {"cboResult", "X8;QUIt"}}, view).text, "?1");
}

TEST_F(CalcCommandTest, WithNoFreeElementLeftTheResultIsNotQuietlyDisplayed) {
  const Changes column = {{"txtFormula", "x1 * 2"}, {"chkResult", "1"}};
  // X7 and X8 are free: an emptied result box displays the value, as asked.
  EXPECT_EQ(BuildFrom(kCalcForm, column, view).text, "?x1 * 2");
  // Both were taken by earlier results, which the data list shows: nothing is sent and the user
  // is told.
  Changes taken = column;
  taken.insert({{"lstDataAvailable[]", "3"}, {"lstDataAvailable[0]", "X1"}, {"lstDataAvailable[1]", "X7(Height)"},
                {"lstDataAvailable[2]", "X8"}});
  EXPECT_EQ(BuildFrom(kCalcForm, taken, view).refusal, "There is no free column to save the result in");
  EXPECT_EQ(BuildFrom(kCalcForm, taken, view).text, "");

  worksheet::Worksheet full = WorksheetWithColumns({{"", 5}, {"", 5}});
  full.constants = {1, 2, 3, 4};
  files.Open(view, full, "full.wor");
  EXPECT_EQ(BuildFrom(kCalcForm, column, view).refusal, "There is no free column to save the result in");
  Changes constant = column;
  constant["optResult0"] = "1";
  constant["optResult1"] = "0";
  EXPECT_EQ(BuildFrom(kCalcForm, constant, view).refusal, "There is no free constant to save the result in");
  // A typed target is the user's choice.
  constant["cboResult"] = "K4";
  EXPECT_EQ(BuildFrom(kCalcForm, constant, view).text, "K4 = x1 * 2");
}

TEST(FormulaArguments, FunctionButtonsSelectTheirFirstArgument) {
  struct Case {
    std::u16string inserted;
    int start;
    std::optional<TextSelection> selected;
  };
  const std::vector<Case> cases = {
      {u"fde(prob,df1,df2)", 0, TextSelection{4, 4}},
      {u"date(day,month,year)", 3, TextSelection{8, 3}},
      {u"sqr(number)", 2, TextSelection{6, 6}},
      {u"mod", 5, std::nullopt},
      {u"f()", 0, TextSelection{2, 0}},  // nothing between the brackets: the caret between them
      {u"a)(", 0, std::nullopt},  // the ")" before the "(" selects nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstArgument(c.inserted, c.start), c.selected);
  }
}

TEST(FormulaArguments, AltRightAndAltLeftWalkTheArguments) {
  const std::u16string formula = u"2*fde(prob,df1,df2)+1";
  // "prob" selected: Alt+Right selects df1, again df2; after df2 comes ")", so it stays.
  EXPECT_EQ(NextArgument(formula, 6, 4), (TextSelection{11, 3}));
  EXPECT_EQ(NextArgument(formula, 11, 3), (TextSelection{15, 3}));
  EXPECT_EQ(NextArgument(formula, 15, 3), std::nullopt);
  EXPECT_EQ(NextArgument(formula, 21, 0), std::nullopt);  // at the end
  // df1 selected: Alt+Left goes back to prob; from prob there is no "," before the caret.
  EXPECT_EQ(PreviousArgument(formula, 11), (TextSelection{6, 4}));
  EXPECT_EQ(PreviousArgument(formula, 15), (TextSelection{11, 3}));
  EXPECT_EQ(PreviousArgument(formula, 6), std::nullopt);
  EXPECT_EQ(PreviousArgument(formula, 0), std::nullopt);
  EXPECT_EQ(PreviousArgument(u",x", 1), std::nullopt);  // no "," or "(" before the comma
  // Characters beyond ASCII count as the text box counts them.
  EXPECT_EQ(FirstArgument(u"f('Höhe',2)", 0), (TextSelection{2, 6}));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
