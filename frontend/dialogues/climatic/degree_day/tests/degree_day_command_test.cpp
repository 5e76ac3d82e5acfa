// The heat-sum command from the dialogue's values: the worked example and the edge cases as
// golden rows (thresholds, the restriction, the daily column, the model), the result columns
// chosen from their lists going in as references, the columns the worksheet scrolls to, and
// typed texts that would end the command refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Minimum X1 and maximum X2, with the changes.
Changes Temperatures(Changes changes) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboData2", "X2");
  return changes;
}

TEST(DegreeDayCommandTest, TheCommandFollowsTheEntries) {
  const GoldenRow kRows[] = {
      // The worked example.
      {Temperatures({{"chkSaveDaily", "1"}, {"cboInto2", "X5"}, {"cboInto", "X4"}, {"txtLower", "10"},
                     {"txtUpper", "30"}, {"chkRestrict", "1"}, {"txtFrom", "100"}, {"txtTo", "200"}}),
       "DEGree X1 X2 X5;SUM X4;REStrict 10 30;FROm 100;TO 200;SINe"},
      // The form as it opens; blank thresholds are 0 and 999.
      {Temperatures({}), "DEGree X1 X2;REStrict 0 999;SINe"},
      {Temperatures({{"txtLower", ""}, {"txtUpper", "   "}}), "DEGree X1 X2;REStrict 0 999;SINe"},
      // Thresholds go as typed, for the server to judge: a decimal comma, a number's own writing
      // and blanks around it stay.
      {Temperatures({{"txtLower", "10,5"}, {"txtUpper", " 30.25 "}}), "DEGree X1 X2;REStrict 10,5  30.25 ;SINe"},
      {Temperatures({{"txtLower", "-2,5"}, {"txtUpper", "K2"}}), "DEGree X1 X2;REStrict -2,5 K2;SINe"},
      {Temperatures({{"txtLower", "10.0"}, {"txtUpper", "3E1"}}), "DEGree X1 X2;REStrict 10.0 3E1;SINe"},
      // The restriction: the to-row alone goes; the from-row alone goes nowhere; unticked, neither.
      {Temperatures({{"chkRestrict", "1"}, {"txtTo", "200"}}), "DEGree X1 X2;REStrict 0 999;TO 200;SINe"},
      {Temperatures({{"chkRestrict", "1"}, {"txtFrom", "100"}}), "DEGree X1 X2;REStrict 0 999;SINe"},
      {Temperatures({{"chkRestrict", "1"}, {"txtFrom", "100,0"}, {"txtTo", " 200"}}),
       "DEGree X1 X2;REStrict 0 999;FROm 100,0;TO  200;SINe"},
      {Temperatures({{"txtFrom", "100"}, {"txtTo", "200"}}), "DEGree X1 X2;REStrict 0 999;SINe"},
      // The daily column goes only while "Save daily values" is ticked and names one.
      {Temperatures({{"chkSaveDaily", "1"}, {"cboInto2", "  "}}), "DEGree X1 X2;REStrict 0 999;SINe"},
      {Temperatures({{"cboInto2", "X5"}}), "DEGree X1 X2;REStrict 0 999;SINe"},
      // Columns chosen from the lists: the temperatures by name, the results by reference.
      {{{"cboData", "X4(tmin)"}, {"cboData2", "X3(tmax)"}, {"chkSaveDaily", "1"}, {"cboInto2", "X8(daily)"},
        {"cboInto", "X7(tsum)"}},
       "DEGree 'tmin' 'tmax' X8;SUM X7;REStrict 0 999;SINe"},
      {Temperatures({{"cboInto", "'tsum'"}}), "DEGree X1 X2;SUM 'tsum';REStrict 0 999;SINe"},
      // The linear model.
      {Temperatures({{"optSine0", "0"}, {"optSine1", "1"}}), "DEGree X1 X2;REStrict 0 999;NOSine"},
      // Boxes out of use are not looked at.
      {Temperatures({{"cboInto2", "X5;SUM X9"}, {"txtTo", "1:QUIt"}}), "DEGree X1 X2;REStrict 0 999;SINe"},
  };
  ExpectGolden(kDegreeDayForm, kRows);
}

TEST(DegreeDayCommandTest, TypedTextThatWouldEndTheCommandIsRefused) {
  const GoldenRow kRows[] = {
      {Temperatures({{"cboData", "X1;SUM X9"}}), "",
       "The minimum temperatures cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Temperatures({{"cboData2", "'tmax"}}), "", "The maximum temperatures has a name without its closing apostrophe"},
      {Temperatures({{"cboInto", "X4:REMove X1"}}), "",
       "The column for the heat sum cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Temperatures({{"chkSaveDaily", "1"}, {"cboInto2", "X5;NOSine"}}), "",
       "The column for the daily values cannot contain \":\" or \";\" outside a name in apostrophes"},
      // Each refusal names its box.
      {Temperatures({{"txtLower", "10;NOSine"}}), "",
       "The lower threshold cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Temperatures({{"txtUpper", "30:QUIt"}}), "",
       "The upper threshold cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Temperatures({{"chkRestrict", "1"}, {"txtFrom", "1;TO 9"}, {"txtTo", "200"}}), "",
       "The first row cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Temperatures({{"chkRestrict", "1"}, {"txtTo", "200\r\nQUIt"}}), "", "The last row cannot contain a line break"},
  };
  ExpectGolden(kDegreeDayForm, kRows);
  // The focus goes to the box refused.
  EXPECT_EQ(BuildFrom(kDegreeDayForm, Temperatures({{"txtUpper", "30:QUIt"}})).focus, "txtUpper");
}

TEST(DegreeDayCommandTest, TheWorksheetShowsTheLowestResultColumnSent) {
  const struct {
    Changes changes;
    std::optional<std::string> scrolledTo;
  } kCases[] = {
      {Temperatures({{"cboInto", "X9"}, {"chkSaveDaily", "1"}, {"cboInto2", "X8"}}), "X9 X8"},
      {Temperatures({{"cboInto", "X7(tsum)"}}), "X7"},
      {Temperatures({{"chkSaveDaily", "1"}, {"cboInto2", "X8(daily)"}}), "X8"},
      // A daily column that does not go is not shown; no result column, no scrolling.
      {Temperatures({{"cboInto2", "X3"}}), std::nullopt},
      {Temperatures({}), std::nullopt},
  };
  for (const auto& c : kCases) {
    const CommandOutcome outcome = BuildFrom(kDegreeDayForm, c.changes);
    ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
    EXPECT_EQ(outcome.scrollTo ? std::optional(outcome.scrollTo->elements) : std::nullopt, c.scrolledTo)
        << outcome.text;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
