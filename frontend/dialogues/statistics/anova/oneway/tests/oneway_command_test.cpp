// The one-way analysis of variance dialogue's command from its values: the worked examples and
// the edge cases as golden rows, the refusals, and where the worksheet scrolls.

#include "frontend/dialogues/statistics/anova/oneway/oneway_command.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::BuildFrom;
using testing::Changes;
using testing::ExpectGolden;
using testing::GoldenRow;

// Response X1 and factor X2, with the changes.
Changes Anova(Changes changes) {
  changes.emplace("cboYvar", "X1");
  changes.emplace("cboFactor", "X2");
  return changes;
}

// "Save results" with statistic i into each column given (6: the degrees of freedom, which have
// no box of their own).
Changes Saving(std::initializer_list<std::pair<int, std::string>> statistics, Changes changes = {}) {
  changes.emplace("chkSave", "1");
  for (const auto& [i, column] : statistics) {
    if (i != kOnewayDegreesOfFreedom) changes.emplace("chkStats" + std::to_string(i), "1");
    changes.emplace("cboStatInto" + std::to_string(i), column);
  }
  return Anova(std::move(changes));
}

const std::string kWhere(kSaveWhereMessage);

TEST(OnewayCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Saving({{1, "X5"}, {4, "X6"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway X2;MEA X5;RES X6\r\nname X5 'mea:name X6 'res"},
      {{{"cboYvar", "X1(yield)"}, {"cboFactor", "X3"}}, "YVAr 'yield'\r\nONEway X3"},
      {Saving({{5, "X7"}, {6, "X8"}}), ":restore:warn off\r\nYVAr X1\r\nONEway X2;COM X7 X8\r\nname X7 'com:name X8 'df"},
      // Every statistic, in index order; the standard errors' Tag keeps its blank.
      {Saving({{0, "X5"}, {1, "X6"}, {2, "X7"}, {3, "X8"}, {4, "X9"}, {5, "X10"}, {6, "X11"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway X2;COU X5;MEA X6;SE  X7;FVA X8;RES X9;COM X10 X11\r\n"
       "name X5 'cou:name X6 'mea:name X7 'se :name X8 'fva:name X9 'res:name X10 'com:name X11 'df"},
      // Named columns go by their names, and are named by their references.
      {Saving({{1, "X5(avg)"}, {5, "X7"}, {6, "X8(dof)"}}, {{"cboFactor", "X2(block)"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway 'block';MEA 'avg';COM X7 'dof'\r\nname X5 'mea:name X7 'com:name X8 'df"},
      // A typed name in apostrophes.
      {Anova({{"cboYvar", "'yield'"}}), "YVAr 'yield'\r\nONEway X2"},
      // The statistics count only while "Save results" is ticked.
      {Saving({{1, "X5"}}, {{"chkSave", "0"}}), "YVAr X1\r\nONEway X2"},
  };
  ExpectGolden(kOnewayForm, kRows);
}

TEST(OnewayCommand, RefusesAStatisticWithoutAColumnAndTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Saving({{1, "X5"}, {4, ""}}), {}, kWhere},
      // The sums of squares without their degrees of freedom would send ";COM X7 ".
      {Saving({{5, "X7"}, {6, ""}}), {}, kWhere},
      {Saving({{5, ""}, {6, "X8"}}), {}, kWhere},
      {Anova({{"cboYvar", "X1:QUIt"}}), {}, "The Y variate cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Anova({{"cboFactor", "X2;RES X1"}}), {}, "The factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Saving({{1, "X5\nREMove X1"}}), {}, "The column to save into cannot contain a line break"},
      {Saving({{5, "X7"}, {6, "X8:QUIt"}}), {},
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Anova({{"cboFactor", ""}}), {}, "You must specify the Y variate and the factor"},
  };
  ExpectGolden(kOnewayForm, kRows);
}

TEST(OnewayCommand, TheEmptyColumnBoxGetsTheFocusAndTheWorksheetScrollsToTheSavedColumns) {
  const CommandOutcome missing = BuildFrom(kOnewayForm, Saving({{5, "X7"}, {6, ""}}));
  EXPECT_EQ(missing.focus, "cboStatInto6");

  const CommandOutcome saved = BuildFrom(kOnewayForm, Saving({{1, "X5"}, {5, "X9"}, {6, "X8"}}));
  ASSERT_TRUE(saved.scrollTo);
  EXPECT_EQ(saved.scrollTo->elements, "X5 X9 X8 ");
  EXPECT_EQ(saved.scrollTo->row, 1);
  EXPECT_FALSE(BuildFrom(kOnewayForm, Anova({})).scrollTo);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
