// The one-sample Poisson dialogue's command from its values over a worksheet: the worked
// examples and edge cases of each layout as golden rows, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/common/tests/confidence_rows.h"
#include "frontend/dialogues/statistics/simplemodels/poisson1/poisson1_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1, X2 "Counts", X3 and X4 "Plot counts" variates; X5 "Site" a factor of three levels; X6 one
// of three labelled "low", "mid", "high".
worksheet::Worksheet Poisson1Trial() {
  worksheet::Worksheet ws = TermWorksheet(
      {Variate(), Variate("Counts"), Variate(), Variate("Plot counts"), Factor(3, "Site"), Factor(3)}, 2, 12);
  ws.labelColumns[0].labels = {"low", "mid", "high"};
  ws.links.push_back({{worksheet::ElementKind::Column, 6}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}
// Room for the plot's working columns: X7 to X14 empty.
worksheet::Worksheet Roomy() { return TermWorksheet({Variate(), Variate("Counts"), Variate(), Factor(3, "Site")}, 10, 12); }

// Layout 0-3 with the changes.
Changes In(int layout, Changes changes) {
  static const char* const kLayouts[] = {"Single data column", "Data column and factor level", "Summary values",
                                         "Frequencies "};
  changes.emplace("cboLayout", kLayouts[layout]);
  return changes;
}
// Layout 1 with X2 "Counts", the factor X5 "Site" and the level.
Changes AtLevel(std::string level, Changes changes = {}) {
  changes.emplace("cboData", "X2(Counts)");
  changes.emplace("cboFactor", "X5(Site)");
  changes.emplace("cboFactorValue", std::move(level));
  return In(1, std::move(changes));
}

class Poisson1CommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Poisson1Trial()};
  TermWorksheetView roomy{Roomy()};
};

TEST_F(Poisson1CommandTest, WorkedExamplesOfEachLayout) {
  const GoldenRow kRows[] = {
      {In(0, {{"cboData", "X1"}}), "POIsson X1;EXAct\r\n"},
      {AtLevel("2", {{"cboConfidence", "90"},
                     {"chkSigTest", "1"},
                     {"txtValue", "4"},
                     {"chk2sided", "0"},
                     {"chkMethod1", "1"}}),
       "POIsson 'Counts';con 90;test 4;one;for 'Site' 2;NORmal;EXAct\r\n"},
      {In(2, {{"txtSummary0", "20"}, {"txtSummary1", "3.5"}, {"chkMethod1", "1"}, {"chkMethod2", "1"}}),
       "POIsson;stats 20 3.5;SIMple;NORmal;EXAct\r\n"},
      {In(3, {{"cboData", "X3"}}), "POIsson X3;freq;EXAct\r\n"},
  };
  ExpectGolden(kPoisson1Form, kRows, *view);
}

TEST_F(Poisson1CommandTest, EdgeCases) {
  const GoldenRow kRows[] = {
      // A test needs its value; the side only with a test.
      {In(0, {{"cboData", "X1"}, {"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}}), "POIsson X1;EXAct\r\n"},
      {In(0, {{"cboData", "X1"}, {"chkSigTest", "0"}, {"txtValue", "4"}}), "POIsson X1;EXAct\r\n"},
      // The methods in their fixed order, whichever are ticked.
      {In(0, {{"cboData", "X1"}, {"chkMethod0", "0"}, {"chkMethod2", "1"}}), "POIsson X1;SIMple\r\n"},
      // Summary values pass over the column and the factor; frequencies over the factor.
      {In(2, {{"cboData", "X1"}, {"cboFactor", "X5"}, {"cboFactorValue", "2"}, {"txtSummary0", "20"},
              {"txtSummary1", "3.5"}}),
       "POIsson;stats 20 3.5;EXAct\r\n"},
      {In(3, {{"cboData", "X3"}, {"cboFactor", "X5"}, {"cboFactorValue", "2"}}), "POIsson X3;freq;EXAct\r\n"},
      // Names go in apostrophes, blanks and all; a level is its place among the factor's labels.
      {In(0, {{"cboData", "X4(Plot counts)"}}), "POIsson 'Plot counts';EXAct\r\n"},
      {AtLevel("high", {{"cboFactor", "X6"}}), "POIsson 'Counts';for X6 3;EXAct\r\n"},
      // The results column only while "Save" is ticked.
      {In(0, {{"cboData", "X1"}, {"chkSave", "1"}, {"cboInto", "X7"}}), "POIsson X1;EXAct;INTo X7\r\n"},
      {In(0, {{"cboData", "X1"}, {"chkSave", "0"}, {"cboInto", "X7"}}), "POIsson X1;EXAct\r\n"},
  };
  ExpectGolden(kPoisson1Form, kRows, *view);
}

TEST_F(Poisson1CommandTest, TheConfidenceLevelByTheNumberItStartsWithAsTyped) {
  ExpectGolden(kPoisson1Form, simple_testing::ConfidenceRows(In(0, {{"cboData", "X1"}}), "POIsson X1", ";EXAct\r\n"),
               *view);
  ExpectGolden(kPoisson1Form,
               simple_testing::ConfidenceRows(In(3, {{"cboData", "X3"}}), "POIsson X3;freq", ";EXAct\r\n"), *view);
}

TEST_F(Poisson1CommandTest, RefusesMissingEntriesUnknownLevelsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kWholeColumn =
      "\r\n\r\nIf the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";
  const GoldenRow kRows[] = {
      {In(0, {{"cboData", ""}}), {}, "A data column must be specified"},
      {In(3, {{"cboData", ""}}), {}, "A data column must be specified"},
      {In(1, {{"cboData", "X2"}}), {}, "With this layout a factor column must be specified" + kWholeColumn},
      {AtLevel(""), {}, "You must specify one level for the factor column" + kWholeColumn},
      {In(2, {{"txtSummary0", "20"}}), {}, "The sample size and mean must be specified"},
      {In(2, {{"txtSummary1", "3.5"}}), {}, "The sample size and mean must be specified"},
      // A level that is none of the factor's: the server would take level 0.
      {AtLevel("4"), {}, "\"4\" is not one of the levels of the factor 'Site'"},
      {AtLevel("top", {{"cboFactor", "X6"}}), {}, "\"top\" is not one of the levels of the factor X6"},
      {In(0, {{"cboData", "X1;freq"}}), {}, "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {AtLevel("2", {{"cboFactor", "X5:QUIt"}}), {},
       "The factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {In(2, {{"txtSummary0", "20:QUIt"}, {"txtSummary1", "3.5"}}), {},
       "The sample size cannot contain \":\" or \";\" outside a name in apostrophes"},
      {In(2, {{"txtSummary0", "20"}, {"txtSummary1", "3.5\r\nREMove X1"}}), {}, "The mean cannot contain a line break"},
      {In(0, {{"cboData", "X1"}, {"chkSigTest", "1"}, {"txtValue", "4;one"}}), {},
       "The test value cannot contain \":\" or \";\" outside a name in apostrophes"},
      {In(0, {{"cboData", "X1"}, {"cboConfidence", "90;EXAct"}}), {},
       "The confidence level cannot contain \":\" or \";\" outside a name in apostrophes"},
      {In(0, {{"cboData", "X1"}, {"chkSave", "1"}, {"cboInto", "X7\nREMove X1"}}), {},
       "The column to save into cannot contain a line break"},
  };
  ExpectGolden(kPoisson1Form, kRows, *view);
}

TEST_F(Poisson1CommandTest, ThePlotComesAfterTheAnalysisAndIsRefusedWithoutFreeColumns) {
  const GoldenRow kRows[] = {
      // The plot class chooses the results column and removes its working columns at the end.
      {In(0, {{"cboData", "X2(Counts)"}, {"chkPlot", "1"}}),
       "POIsson 'Counts';EXAct;INTo X5\r\n"
       "REStore:COM OFF:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X5;ELE 5 6 2 2 \r\n"
       "enter X8;data %p9\r\n"
       "name X8 'Data\r\n"
       "line X8 1 1 65\r\n"
       "symbol X8 8 1 65\r\n"
       "enter L1;data Mean C95 \r\n"
       "enter X10;data 2 2 1 1 \r\n"
       "fac X10 L1\r\n"
       "enter X9;data 3(.5)  12.5 \r\n"
       "name X9 'ObsNo.\r\n"
       "enter X7;data (1]12)\r\n"
       "LINe 'Counts' 2 1  68\r\n"
       "symbol 'Counts' 4 1 68\r\n"
       "PLOt X8X9;by X10;xax 0  13;ove 'Counts'X7;href X8\r\n"
       "REMove X5-X10\r\n"
       "REMove L1\r\n"},
  };
  ExpectGolden(kPoisson1Form, kRows, *roomy);
  const GoldenRow kFull[] = {
      {In(0, {{"cboData", "X2(Counts)"}, {"chkPlot", "1"}}), {},
       "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet"},
  };
  ExpectGolden(kPoisson1Form, kFull, *view);
}

// Frequencies are plotted against their counts, one point per observation, even when neither
// series option is chosen (or "By sample" is, from another layout).
TEST_F(Poisson1CommandTest, FrequenciesArePlottedByObservation) {
  const auto text = [&](std::string byObservation, std::string bySample) {
    return BuildFrom(kPoisson1Form,
                     In(3, {{"cboData", "X2"}, {"chkPlot", "1"}, {"Optseries0", byObservation}, {"Optseries1", bySample}}),
                     *roomy)
        .text;
  };
  const std::string chosen = text("1", "0");
  EXPECT_THAT(chosen, HasSubstr("'ObsNo."));
  EXPECT_THAT(chosen, Not(HasSubstr("'Sample")));
  EXPECT_EQ(text("0", "0"), chosen);
  EXPECT_EQ(text("0", "1"), chosen);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
