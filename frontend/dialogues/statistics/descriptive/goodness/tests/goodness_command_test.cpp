// The goodness-of-fit dialogue's command from its values: the worked examples and edge cases as
// golden rows, and the typed texts that are refused.

#include "frontend/dialogues/statistics/descriptive/goodness/goodness_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/goodness/goodness_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Observed X1, expected X2, with the changes.
Changes Fit(Changes changes) {
  changes.emplace("cboObserved", "X1");
  changes.emplace("cboExpected", "X2");
  return changes;
}

TEST(GoodnessCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Fit({}), "CHI X1;EXP X2 1"},
      {Fit({{"chkGroup", "1"}, {"txtFrom0", "1"}, {"txtTo0", "2"}, {"txtFrom1", "9"}, {"txtTo1", "11"}}),
       "CHI X1;EXP X2 1;GRO 1 2;GRO 9 11"},
      {{{"cboObserved", "X4(Freq)"}, {"cboExpected", "X5(Poisson)"}, {"txtParams", "2"}}, "CHI 'Freq';EXP 'Poisson' 2"},
      {Fit({{"txtParams", "0"}}), "CHI X1;EXP X2 0"},
      // Nothing to combine; rows kept while unticked are not sent.
      {Fit({{"chkGroup", "1"}}), "CHI X1;EXP X2 1"},
      {Fit({{"txtFrom0", "1"}, {"txtTo0", "2"}}), "CHI X1;EXP X2 1"},
      // Box order, half-filled rows passed over: the third row goes second.
      {Fit({{"chkGroup", "1"},
            {"txtFrom0", "1"},
            {"txtTo0", "2"},
            {"txtFrom1", "5"},
            {"txtFrom2", "7"},
            {"txtTo2", "8"},
            {"txtTo3", "12"},
            {"txtFrom4", "14"},
            {"txtTo4", "15"}}),
       "CHI X1;EXP X2 1;GRO 1 2;GRO 7 8;GRO 14 15"},
      // The same column twice is the server's to judge.
      {{{"cboObserved", "X1"}, {"cboExpected", "X1"}}, "CHI X1;EXP X1 1"},
  };
  ExpectGolden(kGoodnessForm, kRows);
}

TEST(GoodnessCommand, RefusesTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Fit({{"cboObserved", "X1;RES X3"}}), {}, "The observed data cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Fit({{"cboExpected", "X2:QUIt"}}), {}, "The expected data cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Fit({{"txtParams", "1\r\nREMove X1"}}), {}, "The number of estimated parameters cannot contain a line break"},
      {Fit({{"chkGroup", "1"}, {"txtFrom1", "'9"}, {"txtTo1", "11"}}), {},
       "The rows to be combined has a name without its closing apostrophe"},
      {Fit({{"chkGroup", "1"}, {"txtFrom0", "1"}, {"txtTo0", "2;EXP X3"}}), {},
       "The rows to be combined cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Fit({{"txtParams", ""}}), {}, "You must specify the observed and expected data and the number of estimated parameters"},
  };
  ExpectGolden(kGoodnessForm, kRows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
