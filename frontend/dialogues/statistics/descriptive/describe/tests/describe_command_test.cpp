// The Describe dialogue's command from its values: the worked examples and edge cases as golden
// rows, the typed texts that are refused, and the cumulative-frequency plots of a list of
// columns over a real worksheet file.

#include "frontend/dialogues/statistics/descriptive/describe/describe_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/descriptive/describe/describe_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/macros/probability_plot.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ColumnSpec;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X3 described, with the changes.
Changes OfX3(Changes changes) {
  changes.emplace("txtData", "X3");
  return changes;
}

TEST(DescribeCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1"}}, "DES X1\r\n"},
      {OfX3({{"chkAdditional", "1"},
             {"chkStats1", "1"},
             {"chkStats2", "1"},
             {"chkPercentiles", "1"},
             {"cboPercentiles", "25 50 75"},
             {"chkProportions", "1"},
             {"txtProportions", "0 10"},
             {"cboCriterion", ">"},
             {"chkHundred", "1"}}),
       "DES X3;MED;LQU;UQU;IQU;PER 25 50 75;PRO 0 10;GRE;HUN\r\n"},
      {OfX3({{"chkAdditional", "1"},
             {"chkStats0", "1"},
             {"txtPrecision", "2"},
             {"chkGraph", "1"},
             {"chkBoxplot", "1"}}),
       "FIX 2\r\nDES X3;STE\r\nFIX\r\nbox X3;HIGh\r\n"},
      {{{"txtData", "X1"}, {"cboUnits", " mm"}}, "DES X1;TIT \" mm\"\r\n"},
      // Every additional statistic, in index order.
      {OfX3({{"chkStats0", "1"}, {"chkStats1", "1"}, {"chkStats2", "1"}, {"chkStats3", "1"},
             {"chkStats4", "1"}, {"chkStats5", "1"}, {"chkStats6", "1"}, {"chkStats7", "1"}}),
       "DES X3;STE;MED;LQU;UQU;IQU;SKE;KUR;USS;CSS;COE;MDE;GEO\r\n"},
      // Percentiles ticked with nothing to ask for; a list of percentages left after unticking.
      {OfX3({{"chkPercentiles", "1"}}), "DES X3\r\n"},
      {OfX3({{"cboPercentiles", "10 90"}}), "DES X3\r\n"},
      // Values with neither Counts nor Proportions; blanks with both.
      {OfX3({{"txtProportions", "5"}, {"cboCriterion", ">"}, {"chkHundred", "1"}}), "DES X3\r\n"},
      {OfX3({{"chkCount", "1"}, {"chkProportions", "1"}, {"txtProportions", "   "}}), "DES X3\r\n"},
      // Both: proportions first, the values untrimmed.
      {OfX3({{"chkCount", "1"}, {"chkProportions", "1"}, {"txtProportions", "3 7 "}}), "DES X3;PRO 3 7 ;COU 3 7 \r\n"},
      {OfX3({{"chkCount", "1"}, {"txtProportions", "4"}}), "DES X3;COU 4\r\n"},
      // No title for the empty units item or blanks.
      {OfX3({{"cboUnits", ""}}), "DES X3\r\n"},
      {OfX3({{"cboUnits", "   "}}), "DES X3\r\n"},
      {OfX3({{"cboUnits", " days/date"}}), "DES X3;TIT \" days/date\"\r\n"},
      // A precision of blanks; significant figures.
      {OfX3({{"txtPrecision", "  "}}), "DES X3\r\n"},
      {OfX3({{"txtPrecision", "3"}, {"optSigFigs", "1"}, {"optDecimals", "0"}}), "ACC 3\r\nDES X3\r\nACC\r\n"},
      // Graphs: none while Graphics is unticked; stem and box name the data as a list item gives it.
      {OfX3({{"chkStem", "1"}, {"chkBoxplot", "1"}, {"chkCumulative", "1"}}), "DES X3\r\n"},
      {{{"txtData", "X2(Height)"}, {"chkGraph", "1"}, {"chkStem", "1"}, {"chkBoxplot", "1"}},
       "DES X2(Height)\r\nstem 'Height'\r\nbox 'Height';HIGh\r\n"},
      {{{"txtData", "X1-X3"}, {"chkGraph", "1"}, {"chkStem", "1"}}, "DES X1-X3\r\nstem X1-X3\r\n"},
  };
  ExpectGolden(kDescribeForm, kRows);
}

TEST(DescribeCommand, RefusesTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1:QUIt"}}, {}, "The data to describe cannot contain \":\" or \";\" outside a name in apostrophes"},
      {OfX3({{"chkPercentiles", "1"}, {"cboPercentiles", "50;RES X9"}}), {},
       "The percentiles cannot contain \":\" or \";\" outside a name in apostrophes"},
      {OfX3({{"chkCount", "1"}, {"txtProportions", "1\r\nREMove X3"}}), {},
       "The values for counts and proportions cannot contain a line break"},
      {OfX3({{"cboUnits", "mm\";QUIt"}}), {}, "The units cannot contain a double quote (\")"},
      {OfX3({{"txtPrecision", "2:QUIt"}}), {}, "The precision cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "  "}}, {}, "You must specify the data to describe"},
  };
  ExpectGolden(kDescribeForm, kRows);
  // Hidden boxes are neither sent nor checked.
  EXPECT_EQ(BuildFrom(kDescribeForm, OfX3({{"cboPercentiles", "50;RES X9"}})).text, "DES X3\r\n");
}

// The cumulative frequency over a worksheet file: X1 "height", X2 and X3 with data, free
// columns after them.
class DescribeCumulativeTest : public ::testing::Test {
 protected:
  void Open(int freeColumns) {
    std::vector<ColumnSpec> columns = {{"height", 12}, {"", 10}, {"", 8}};
    columns.resize(3 + freeColumns);
    files.Open(view, dialogues::testing::WorksheetWithColumns(columns));
  }
  // The empirical cumulative plot of one column, as the shared macro writes it.
  std::string PlotOf(std::string_view column) const {
    return macros::DrawProbabilityPlot(view, column, 0, "", true, true, "", "", true, "", "", "").text;
  }
  static Changes Cumulative(std::string data) {
    return {{"txtData", std::move(data)}, {"chkGraph", "1"}, {"chkCumulative", "1"}};
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(DescribeCumulativeTest, EachColumnOfAListGetsAPlotOfItsOwn) {
  Open(8);
  ASSERT_THAT(PlotOf("X1"), HasSubstr("sort X1"));
  ASSERT_NE(PlotOf("X2"), PlotOf("X3"));
  const GoldenRow kRows[] = {
      {Cumulative("X1-X3"), "DES X1-X3\r\n" + PlotOf("X1") + PlotOf("X2") + PlotOf("X3")},
      {Cumulative("X1(height)"), "DES X1(height)\r\n" + PlotOf("X1")},
      {Cumulative("X3 X1"), "DES X3 X1\r\n" + PlotOf("X3") + PlotOf("X1")},
      // After the box, and kept while Graphics is ticked again.
      {[] {
         Changes c = Cumulative("X2");
         c.emplace("chkBoxplot", "1");
         return c;
       }(),
       "DES X2\r\nbox X2;HIGh\r\n" + PlotOf("X2")},
  };
  ExpectGolden(kDescribeForm, kRows, view);
}

TEST_F(DescribeCumulativeTest, APlotThatCannotBeMadeIsSaidAndTheRestIsSent) {
  Open(1);
  const macros::MacroText refused =
      macros::DrawProbabilityPlot(view, "X1", 0, "", true, true, "", "", true, "", "", "");
  ASSERT_TRUE(refused.refusal);
  const CommandOutcome outcome = BuildFrom(kDescribeForm, Cumulative("X1-X3"), view);
  EXPECT_THAT(outcome.refusal, IsEmpty());
  EXPECT_EQ(outcome.text, "DES X1-X3\r\n");
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_EQ(outcome.notes[0].text, refused.refusal->message);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
