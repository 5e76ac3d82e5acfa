// The chi-square test's command from its values: the worked examples and edge cases of each
// layout as golden rows, the save boxes a layout passes over, the refusals, and where the
// worksheet scrolls.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr char kColumns[] = "Multiple Data Columns";
constexpr char kFactors[] = "Data Column and Two Factors";
constexpr char kCounts[] = "Column of TABle counts";

// The layout and its data, with the changes.
Changes Columns(std::string data, Changes changes = {}) {
  changes.emplace("cboDataType", kColumns);
  changes.emplace("txtData", std::move(data));
  return changes;
}
Changes Factors(std::string data, std::string rows, std::string cols, Changes changes = {}) {
  changes.emplace("cboDataType", kFactors);
  changes.emplace("cboData", std::move(data));
  changes.emplace("cboFactor", std::move(rows));
  changes.emplace("cboFactor2", std::move(cols));
  return changes;
}
Changes Counts(std::string data, Changes changes = {}) {
  changes.emplace("cboDataType", kCounts);
  changes.emplace("cboData", std::move(data));
  return changes;
}
// "Save values" with box i into each column given.
Changes Saving(std::initializer_list<std::pair<int, std::string>> boxes) {
  Changes changes = {{"chkSave", "1"}};
  for (const auto& [i, column] : boxes) {
    changes.emplace("chkStats" + std::to_string(i), "1");
    changes.emplace("cboStatInto" + std::to_string(i), column);
  }
  return changes;
}
Changes With(Changes changes, const Changes& more) {
  for (const auto& [key, value] : more) changes[key] = value;
  return changes;
}

const std::string kWhere(kSaveWhereMessage);

TEST(ChisquareCommand, WorkedExamplesAndEdgeCasesOfEachLayout) {
  const GoldenRow kRows[] = {
      {Columns("X1-X3", With(Saving({{0, "X5"}, {1, "X6"}}), {{"chkContinuity", "1"}})), "CHI X1-X3;FVA X5;RES X6;CON"},
      {Factors("X4(Count)", "X2", "X3"), "CHI 'Count';FAC X2 X3"},
      // Counts were ticked while several data columns were shown: the box is passed over.
      {Counts("X7", Saving({{2, "X9"}})), "CHI X7"},
      // ... even without a column of its own.
      {Counts("X7", Saving({{2, ""}})), "CHI X7"},
      {Factors("X4", "X2(row)", "X3", Saving({{0, "X8"}, {2, "X9"}, {3, "X10"}, {4, "X11"}})), "CHI X4;FAC 'row' X3;FVA X8"},
      // Every box in index order, the saved columns by name when they have one.
      {Columns("X1, X2", Saving({{4, "X9"}, {3, "X8"}, {2, "X7(n)"}, {1, "X6"}, {0, "X5"}})),
       "CHI X1, X2;FVA X5;RES X6;COU 'n';ROW X8;COL X9"},
      // The boxes count only while "Save values" is ticked; none ticked adds nothing.
      {Columns("X1-X3", With(Saving({{0, "X5"}}), {{"chkSave", "0"}})), "CHI X1-X3"},
      {Columns("X1-X3", {{"chkSave", "1"}}), "CHI X1-X3"},
      {Counts("X7", {{"chkContinuity", "1"}}), "CHI X7;CON"},
      // The data columns box is read only in its own layout, the data column only outside it.
      {Counts("X7", {{"txtData", "X1-X3"}}), "CHI X7"},
      {Columns("X1-X3", {{"cboData", "X7"}}), "CHI X1-X3"},
  };
  ExpectGolden(kChisquareForm, kRows);
}

TEST(ChisquareCommand, RefusesMissingDataAColumnlessStatisticAndTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Columns(""), {}, "Data columns must be specified"},
      {Factors("X4", "X2", ""), {}, "Data column and two factors must be specified"},
      {Factors("X4", "", "X3"), {}, "Data column and two factors must be specified"},
      {Factors("", "X2", "X3"), {}, "Data column and two factors must be specified"},
      {Counts(""), {}, "Data column must be specified"},
      {Columns("X1-X3", Saving({{0, "X5"}, {1, ""}})), {}, kWhere},
      {Columns("X1-X3;QUIt"), {}, "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Counts("X7\nQUIt"), {}, "The data column cannot contain a line break"},
      {Factors("X4", "X2", "X3:QUIt"), {}, "The column factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Columns("X1-X3", Saving({{1, "X6;CON"}})), {},
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kChisquareForm, kRows);
}

TEST(ChisquareCommand, TheWorksheetScrollsToTheExpectedValuesAndCountsColumns) {
  const CommandOutcome both = BuildFrom(kChisquareForm, Columns("X1-X3", Saving({{0, "X5"}, {1, "X6"}, {2, "X7"}})));
  ASSERT_TRUE(both.scrollTo);
  EXPECT_EQ(both.scrollTo->elements, "X5X7");
  EXPECT_EQ(both.scrollTo->row, 1);
  const CommandOutcome residuals = BuildFrom(kChisquareForm, Columns("X1-X3", Saving({{1, "X6"}})));
  EXPECT_FALSE(residuals.scrollTo);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
