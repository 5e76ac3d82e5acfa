// The sign and Wilcoxon tests' command from the dialogue's values over a worksheet: the worked
// examples and edge cases of each layout as golden rows, the levels as positions among the
// factor's labels, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/descriptive/np_sample/np_sample_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 "Yield" and X2 variates; X3 a factor of three levels; X4 one of four labelled "low",
// "mid", "high", "top"; X5 "sex" one of two.
worksheet::Worksheet Trial() {
  worksheet::Worksheet ws =
      TermWorksheet({Variate("Yield"), Variate(), Factor(3), Factor(4), Factor(2, "sex")}, 0, 12);
  ws.labelColumns[0].labels = {"low", "mid", "high", "top"};
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

Changes Sign(std::string data, Changes changes = {}) {
  changes.emplace("OptType0", "1");
  changes.emplace("OptType1", "0");
  changes.emplace("cboData", std::move(data));
  return changes;
}
// The Wilcoxon test in layout 0-3 of X1, with the changes.
Changes Wilcoxon(int layout, Changes changes = {}) {
  static const char* const kLayouts[] = {"Single data column", "Data column and factor level", "Two data columns",
                                         "Data column and two factor levels"};
  changes.emplace("cboLayout", kLayouts[layout]);
  changes.emplace("cboData", "X1(Yield)");
  return changes;
}

class NpSampleCommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Trial()};
};

TEST_F(NpSampleCommandTest, TheSignTest) {
  const GoldenRow kRows[] = {
      {Sign("X1", {{"txtValue", "5"}}), "SIGn X1;MEDian 5;TWOsided"},
      {Sign("X1"), "SIGn X1;TWOsided"},  // the median left at 0
      {Sign("X1(Yield)", {{"txtValue", "2.5"}, {"chk2sided", "0"}}), "SIGn 'Yield';MEDian 2.5"},
      // The median goes as typed once it starts with a number other than 0.
      {Sign("X2", {{"txtValue", "3,5"}}), "SIGn X2;MEDian 3.5;TWOsided"},
      {Sign("X2", {{"txtValue", " 3.50"}}), "SIGn X2;MEDian  3.50;TWOsided"},
      {Sign("X2", {{"txtValue", "abc"}}), {}, "The assumed median must be a number"},
      {Sign("X2", {{"txtValue", "0.0"}}), "SIGn X2;TWOsided"},
      {Sign("X2", {{"txtValue", ""}}), "SIGn X2;TWOsided"},
      // The Wilcoxon test's continuity correction and layout are not the sign test's.
      {Sign("X2", {{"chkContinuity", "1"}, {"cboLayout", "Two data columns"}, {"cboData2", "X1"}}), "SIGn X2;TWOsided"},
      {Sign("X2", {{"txtValue", "4;QUIt"}}), {},
       "The assumed median cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kNpSampleForm, kRows, *view);
}

TEST_F(NpSampleCommandTest, TheWilcoxonTestInEachLayout) {
  const GoldenRow kRows[] = {
      {Wilcoxon(0), "WILcoxon 'Yield'"},
      {Wilcoxon(0, {{"txtValue", "10"}, {"chkContinuity", "1"}}), "WILcoxon 'Yield';MEDian 10;COR"},
      {Wilcoxon(1, {{"cboFactor", "X3"}, {"cboFactorValue", "2"}, {"txtValue", "10"}}), "WILcoxon 'Yield';for X3 2;MEDian 10"},
      // A level is its position among the factor's labels.
      {Wilcoxon(1, {{"cboFactor", "X4"}, {"cboFactorValue", "top"}}), "WILcoxon 'Yield';for X4 4"},
      {Wilcoxon(2, {{"cboData2", "X2"}, {"chkPaired", "1"}, {"chkContinuity", "1"}}), "WILcoxon 'Yield' X2;PAIred;COR"},
      // The assumed median only with one sample; "Paired" only with two columns.
      {Wilcoxon(2, {{"cboData2", "X2"}, {"txtValue", "10"}}), "WILcoxon 'Yield' X2"},
      {Wilcoxon(0, {{"chkPaired", "1"}}), "WILcoxon 'Yield'"},
      {Wilcoxon(3, {{"cboFactor", "X4"}, {"cboFactorValue", "low"}, {"cboFactorValue2", "high"}, {"txtValue", "10"}}),
       "WILcoxon 'Yield';for X4 1 3"},
      {Wilcoxon(3, {{"cboFactor", "X4"}, {"cboFactorValue", "mid"}, {"cboFactorValue2", "mid"}}), "WILcoxon 'Yield';for X4 2 2"},
      // A factor of two levels: between them, whatever the level boxes hold.
      {Wilcoxon(3, {{"cboFactor", "X5(sex)"}}), "WILcoxon 'Yield';for 'sex' 1 2"},
      {Wilcoxon(3, {{"cboFactor", "X5(sex)"}, {"cboFactorValue", "2"}, {"cboFactorValue2", "2"}}),
       "WILcoxon 'Yield';for 'sex' 1 2"},
  };
  ExpectGolden(kNpSampleForm, kRows, *view);
}

TEST_F(NpSampleCommandTest, RefusesAMissingOrUnknownLevelOrColumnAndTypedTextThatWouldAlterTheCommand) {
  const std::string kOne = "The factor and factor level must be specified";
  const std::string kTwo = "The factor and two factor levels must be specified";
  const GoldenRow kRows[] = {
      {Wilcoxon(1, {{"cboFactor", "X3"}}), {}, kOne},
      {Wilcoxon(1, {{"cboFactorValue", "2"}}), {}, kOne},
      // A level that is none of the factor's labels is not sent as level 0.
      {Wilcoxon(1, {{"cboFactor", "X4"}, {"cboFactorValue", "2"}}), {}, kOne},
      {Wilcoxon(2), {}, "The second data column must be specified"},
      {Wilcoxon(3, {{"cboFactor", "X3"}, {"cboFactorValue", "1"}}), {}, kTwo},
      {Wilcoxon(3, {{"cboFactorValue", "1"}, {"cboFactorValue2", "2"}}), {}, kTwo},
      {Wilcoxon(3, {{"cboFactor", "X3"}, {"cboFactorValue", "1"}, {"cboFactorValue2", "9"}}), {}, kTwo},
      {Wilcoxon(0, {{"cboData", "X1;MEDian 3"}}), {},
       "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Wilcoxon(2, {{"cboData2", "X2\nQUIt"}}), {}, "The second data column cannot contain a line break"},
      {Wilcoxon(1, {{"cboFactor", "X3:QUIt"}, {"cboFactorValue", "1"}}), {},
       "The factor cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kNpSampleForm, kRows, *view);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
