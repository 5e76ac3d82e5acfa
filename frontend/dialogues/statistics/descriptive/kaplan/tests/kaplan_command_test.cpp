// The Kaplan-Meier command from the form's values over a worksheet: the worked examples, the
// confidence levels and the edge cases as golden rows, and the checks of the columns, which
// stop OK with a plain box under the program's name.

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

const std::string kNotRecognised(kSurvivalColumnNotRecognised);
const std::string kEmpty(kSurvivalDataColumnEmpty);
const std::string kLengths(kSurvivalLengthsDiffer);

// Times in `data`, censoring in `censoring`, with the changes.
Changes Survival(std::string data, std::string censoring, Changes changes = {}) {
  changes.emplace("cboData0", std::move(data));
  changes.emplace("cboData1", std::move(censoring));
  return changes;
}
// The interval ticked at the typed level.
Changes Interval(std::string level) { return Survival("X1", "", {{"chkConfidence", "1"}, {"cboConfidence", level}}); }

class KaplanCommandTest : public ::testing::Test {
 protected:
  // X1 and X2 of 20 values, X3 "Time" of 20, X4 of 10, X5 empty.
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 20}, {"", 20}, {"Time", 20}, {"", 10}, {"", 0}}));
  }
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

TEST_F(KaplanCommandTest, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Survival("X1", "X2", {{"chkConfidence", "1"}, {"cboConfidence", "90"}, {"ChkPlot", "1"}}),
       "KAPlan X1;censor X2;Gre 90;plot"},
      {Survival("X3(Time)", "", {{"chkConfidence", "1"}}), "KAPlan 'Time';Gre"},
      // Blanks around a column do not count; a censoring box of blanks is none.
      {Survival(" X1 ", "   "), "KAPlan X1"},
      // Any element reference is taken as the data column of its number.
      {Survival("K1", "X2"), "KAPlan K1;censor X2"},
      // The level is typed but the interval not asked for: a greyed box asks for nothing either.
      {Survival("X1", "", {{"cboConfidence", "90"}}), "KAPlan X1"},
      {Survival("X1", "", {{"chkConfidence", "2"}, {"cboConfidence", "90"}, {"ChkPlot", "2"}}), "KAPlan X1"},
  };
  ExpectGolden(kKaplanForm, kRows, view);
}

// The level is read as a single-precision number and written with "." in every locale; what is
// no level from 1 to below 100 is 95, which goes unwritten.
TEST_F(KaplanCommandTest, TheGreenwoodLevel) {
  const struct {
    const char* typed;
    const char* option;
  } kLevels[] = {
      {"", ";Gre"},          {"95", ";Gre"},        {"0", ";Gre"},      {"0.5", ";Gre"},
      {"100", ";Gre"},       {"150", ";Gre"},       {"abc", ";Gre"},    {"-90", ";Gre"},
      {"99.9", ";Gre 99.9"}, {"1", ";Gre 1"},       {"90", ";Gre 90"},  {" 97.5%", ";Gre 97.5"},
      {"99.99", ";Gre 99.99"},
  };
  std::vector<GoldenRow> rows;
  for (const auto& level : kLevels) rows.push_back({Interval(level.typed), std::string("KAPlan X1") + level.option});
  ExpectGolden(kKaplanForm, rows, view);
}

TEST_F(KaplanCommandTest, TheColumnChecksStopOk) {
  const GoldenRow kRows[] = {
      {Survival("abc", ""), {}, kNotRecognised},
      {Survival("X1", "status"), {}, kNotRecognised},
      // A name in apostrophes is no reference.
      {Survival("'Time'", ""), {}, kNotRecognised},
      // An empty data column stops OK, with or without a censoring column.
      {Survival("X5", ""), {}, kEmpty},
      {Survival("X5", "X1"), {}, kEmpty},
      {Survival("X1", "X4"), {}, kLengths},
      {Survival("X4", "X3(Time)"), {}, kLengths},
      {Survival("X1;QUIt", ""), {}, "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Survival("X1", "X2:QUIt"), {}, "The censoring column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Survival("X1", "", {{"chkConfidence", "1"}, {"cboConfidence", "90;QUIt"}}), {},
       "The confidence level cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kKaplanForm, kRows, view);
  EXPECT_EQ(BuildFrom(kKaplanForm, Survival("X5", ""), view).refusalStyle, BoxStyle::kInformation);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
