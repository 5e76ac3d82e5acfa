// The time-series correlations command from the form's values: the worked examples and the edge
// cases as golden rows, the refusals, and where the worksheet scrolls.

#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Autocorrelations of X3 with the changes.
Changes Auto(Changes changes) {
  changes.emplace("cboData", "X3");
  return changes;
}
// Cross-correlations of X3 with the second column.
Changes Cross(std::string second, Changes changes = {}) {
  changes.emplace("optAuto", "0");
  changes.emplace("optCross", "1");
  changes.emplace("cboData2", std::move(second));
  return Auto(std::move(changes));
}
Changes Saving(std::string correlations, std::string lags, Changes changes = {}) {
  changes.emplace("chkSave", "1");
  changes.emplace("cboCorrelations", std::move(correlations));
  changes.emplace("cboLagInto", std::move(lags));
  return Auto(std::move(changes));
}

TEST(TsCorrelationsCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Saving("X10", "X11", {{"txtLag", "12"}, {"chkPlot", "1"}}), "ACF X3;lag 12;plo;sto X10 X11"},
      {Auto({{"chkPartial", "1"}, {"txtLag", "20"}}), "ACF X3;par;lag 20"},
      {Cross("X4"), "CCF X3 X4"},
      // Cross-correlations do not look at "Partial correlations", greyed or ticked.
      {Cross("X4", {{"chkPartial", "2"}, {"txtLag", "6"}}), "CCF X3 X4;lag 6"},
      // The lags column needs the correlations column; the columns count only while saving.
      {Saving("", "X11"), "ACF X3"},
      {Saving("X10", ""), "ACF X3;sto X10"},
      {Saving("X10", "X11", {{"chkSave", "0"}}), "ACF X3"},
      // Named columns go by their names, never as the list item.
      {{{"cboData", "X3(sales)"}, {"chkSave", "1"}, {"cboCorrelations", "X10(acf)"}, {"cboLagInto", "X11"}},
       "ACF 'sales';sto 'acf' X11"},
      {Cross("X4(price)", {{"cboData", "X3(sales)"}}), "CCF 'sales' 'price'"},
  };
  ExpectGolden(kTsCorrelationsForm, kRows);
}

TEST(TsCorrelationsCommand, RefusesAMissingSecondColumnAndTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Cross(""), {}, std::string(kTsSecondColumnMessage)},
      {Auto({{"txtLag", "12;QUIt"}}), {}, "The lag cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Auto({{"cboData", "X3:QUIt"}}), {}, "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Cross("X4\nQUIt"), {}, "The second data column cannot contain a line break"},
      {Saving("X10", "X11;QUIt"), {},
       "The column for the lags cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kTsCorrelationsForm, kRows);
  EXPECT_EQ(BuildFrom(kTsCorrelationsForm, Cross("")).focus, "cboData2");
}

TEST(TsCorrelationsCommand, TheWorksheetScrollsToTheCorrelationsColumnSavedOrNot) {
  for (const char* save : {"0", "1"}) {
    const CommandOutcome outcome =
        BuildFrom(kTsCorrelationsForm, Saving("X10(acf)", "X11", {{"chkSave", save}}));
    ASSERT_TRUE(outcome.scrollTo) << save;
    EXPECT_EQ(outcome.scrollTo->elements, "X10");
    EXPECT_EQ(outcome.scrollTo->row, 1);
  }
  EXPECT_FALSE(BuildFrom(kTsCorrelationsForm, Auto({})).scrollTo);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
