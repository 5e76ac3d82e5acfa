// The crop coefficients command from the dialogue's values: the worked examples and the edge
// cases as golden rows (under the C, "," and Turkish locales), the refusals, the number of
// stages read from its box, the grid rebuilt from it, and Enter and Tab around the stage grid.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "frontend/dialogues/climatic/crop_coefficients/crop_coefficients_form.h"
#include "frontend/dialogues/support/model/grid_walk.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// "To be typed" with the grid of these stages ({coefficient, length}) and the end coefficient,
// saved into X5, with the further changes.
Changes Typed(const std::vector<std::pair<std::string, std::string>>& stages, const std::string& end,
              Changes changes = {}) {
  const int n = static_cast<int>(stages.size());
  changes.emplace("optColumns", "0");
  changes.emplace("optTyped", "1");
  changes.emplace("cboInto", "X5");
  changes.emplace("fg[]", std::to_string(n + 2));
  for (int i = 0; i < n; ++i) {
    const std::string row = std::to_string(i + 1);
    changes.emplace("fg[" + row + ",1]", stages[static_cast<std::size_t>(i)].first);
    changes.emplace("fg[" + row + ",2]", stages[static_cast<std::size_t>(i)].second);
  }
  changes.emplace("fg[" + std::to_string(n + 1) + ",1]", end);
  return changes;
}
Changes FromColumns(Changes changes) {
  changes.emplace("cboValues", "X1");
  changes.emplace("cboLengths", "X2");
  changes.emplace("cboInto", "X5");
  return changes;
}

TEST(CropCoefficientsCommand, WorkedExamplesAndEdgeCases) {
  const std::string coefficient(kCropCoefficientMessage);
  const std::string length(kCropLengthMessage);
  const GoldenRow kRows[] = {
      {FromColumns({}), "FAO X5;VAL X1;LEN X2"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "6"}}), "FAO X5;VAL X1;LEN X2;SMO 7"},
      {Typed({{"0.3", "20"}, {"1.2", "30"}}, "0.6"), "FAO X5;VAL 0.3 1.2 0.6 ;LEN 20 30 0"},
      // Smoothing over 0, 1 or 2 days; ticked with an empty box, or a box without the tick: none.
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "0"}}), "FAO X5;VAL X1;LEN X2;SMO 1"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "1"}}), "FAO X5;VAL X1;LEN X2;SMO 1"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "2"}}), "FAO X5;VAL X1;LEN X2;SMO 3"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", ""}}), "FAO X5;VAL X1;LEN X2"},
      {FromColumns({{"txtSmooth", "6"}}), "FAO X5;VAL X1;LEN X2"},
      // A whole number of days however written; a fraction is refused, never rounded.
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "6,0"}}), "FAO X5;VAL X1;LEN X2;SMO 7"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", " 7.0 "}}), "FAO X5;VAL X1;LEN X2;SMO 7"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "6,5"}}), "", "The number of days to smooth over must be a whole number"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "7.5"}}), "", "The number of days to smooth over must be a whole number"},
      {FromColumns({{"chkSmooth", "1"}, {"txtSmooth", "1e12"}}), "", std::string(kCropSmoothingMessage)},
      // List items go as their names, typed references as typed.
      {{{"cboValues", "X3(kc)"}, {"cboLengths", "X4(days)"}, {"cboInto", "X7(kcday)"}},
       "FAO 'kcday';VAL 'kc';LEN 'days'"},
      // No stages: the end coefficient alone.
      {Typed({}, "0.6"), "FAO X5;VAL 0.6 ;LEN 0"},
      // Coefficients typed with "," go with "."; lengths too, and they go as typed otherwise.
      {Typed({{"0,3", "20,5"}, {" 1,25 ", "30"}}, "0,6"), "FAO X5;VAL 0.3 1.25 0.6 ;LEN 20.5 30 0"},
      {Typed({{"0.3", "0.6"}}, "0.6"), "FAO X5;VAL 0.3 0.6 ;LEN 0.6 0"},  // 0.6 days is taken as 1
      // A cell written with digits and a point goes exactly as typed, blanks included.
      {Typed({{"0.30", " 20.0"}, {"1.2E0", "30"}}, "0.60"), "FAO X5;VAL 0.30 1.2E0 0.60 ;LEN  20.0 30 0"},
      {Typed({{"0.3", "0.5"}}, "0.6"), "", length},                       // 0.5 is taken as 0
      {Typed({{"0.3", ""}}, "0.6"), "", length},
      {Typed({{"0.3", "20"}}, "0"), "", coefficient},  // the end coefficient too
      {Typed({{"1.2a", "20"}}, "0.6"), "", coefficient},
      {Typed({{"", "20"}}, "0.6"), "", coefficient},
      {Typed({{"-0.3", "20"}}, "0.6"), "", coefficient},
      {Typed({{"1e999", "20"}}, "0.6"), "", coefficient},
      // The first failing row stops OK: a bad coefficient before a bad length.
      {Typed({{"0.3", "0"}, {"0", "20"}}, "0.6"), "", coefficient},
      // Typed text never ends the command.
      {Typed({{"0.3", "20;QUIt"}}, "0.6"), "", "A length cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Typed({{"0.3", "20\r\nQUIt"}}, "0.6"), "", "A length cannot contain a line break"},
      {FromColumns({{"cboValues", "X1:QUIt"}}), "",
       "The column of coefficients cannot contain \":\" or \";\" outside a name in apostrophes"},
      {FromColumns({{"cboInto", "X5;REM X1"}}), "",
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kCropCoefficientsForm, kRows);
}

TEST(CropCoefficientsCommand, TheDesignGridNeedsFortyNineCoefficients) {
  // "To be typed" before any number of stages: the grid's 50 rows read as 48 stages and the end.
  Changes changes = {{"optColumns", "0"}, {"optTyped", "1"}, {"cboInto", "X5"}};
  std::string expected = "FAO X5;VAL ";
  for (int row = 1; row <= 49; ++row) {
    changes.emplace("fg[" + std::to_string(row) + ",1]", "1");
    changes.emplace("fg[" + std::to_string(row) + ",2]", "10");
    expected += "1 ";
  }
  expected += ";LEN ";
  for (int row = 1; row <= 48; ++row) expected += "10 ";
  const GoldenRow kRows[] = {{changes, expected + "0"}};
  ExpectGolden(kCropCoefficientsForm, kRows);
}

TEST(CropCoefficientsCommand, TheNumberOfStagesFromItsBox) {
  const std::tuple<std::string, std::optional<std::int32_t>> kCases[] = {
      {"3", 3},
      {"", 0},
      {"0", 0},
      {"20", 20},
      {"2.5", 2},
      {"3.5", 4},
      {"3,5", 4},
      {"20.5", 20},
      {"4 stages", 4},
      {"abc", 0},
      {"21", std::nullopt},
      {"-1", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& [typed, stages] : kCases) EXPECT_EQ(CropStageCount(typed), stages) << typed;
}

TEST(CropCoefficientsCommand, TheGridFollowsTheNumberOfStagesKeepingWhatWasTyped) {
  using Rows = std::vector<CropStageRow>;
  const CropStageRow heading = {"Stage", "Coefficient", "Length"};
  const Rows two = {heading, {"1", "0.3", "20"}, {"2", "1.2", "30"}, {"End", "0.6", "0"}};
  const std::tuple<Rows, std::int32_t, Rows> kCases[] = {
      // Growing: the old End row keeps its coefficient, now a stage's, but not its "0".
      {two, 3, {heading, {"1", "0.3", "20"}, {"2", "1.2", "30"}, {"3", "0.6", ""}, {"End", "", "0"}}},
      // The box emptied, then 2 typed: no stage keeps the "0" of the grid of no stages.
      {{heading, {"End", "0.3", "0"}}, 2, {heading, {"1", "0.3", ""}, {"2", "", ""}, {"End", "", "0"}}},
      // Shrinking: the row that becomes End gets the length "0"; rows past it go.
      {two, 1, {heading, {"1", "0.3", "20"}, {"End", "1.2", "0"}}},
      {two, 0, {heading, {"End", "0.3", "0"}}},
      {two, 2, two},
      // The 50 rows of the design, nothing typed: the heading and three stages.
      {Rows(50, CropStageRow{}), 3, {{}, {"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"End", "", "0"}}},
  };
  for (const auto& [before, stages, after] : kCases) EXPECT_EQ(RebuiltCropStages(before, stages), after) << stages;
}

TEST(CropCoefficientsCommand, EnterAndTabWalkTheStagesNeverTheStageColumn) {
  // Three stages: the heading, rows 1 to 3 and End (row 4); the stage column is fixed.
  const GridBounds grid{.rows = 5, .cols = 3, .fixedRows = 1, .fixedCols = 1};
  const std::tuple<int, GridCell, GridCell> kCases[] = {
      {kEnterKey, {1, 1}, {2, 1}}, {kEnterKey, {4, 1}, {1, 2}},  // down Coefficient, on to Length
      {kEnterKey, {4, 2}, {1, 1}},                             // the last row of Length: back to the first coefficient
      {kTabKey, {1, 1}, {1, 2}},   {kTabKey, {1, 2}, {2, 1}},  // along a row, on to the next coefficient
      {kTabKey, {4, 2}, {1, 1}},                               // the last cell: back to row 1
  };
  for (const auto& [key, from, to] : kCases)
    EXPECT_EQ(GridCursorCell(grid, NextGridCell(grid, key, from)), to)
        << key << " from " << from.row << "," << from.col;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
