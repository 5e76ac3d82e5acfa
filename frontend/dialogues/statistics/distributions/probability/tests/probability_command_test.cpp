// The probability distributions dialogue's calculations from its values: the worked examples and
// edge cases as golden rows, the refusals (nothing sent without a free column for the typed
// values or the results, nor with a percentage that has no percentage points), where the
// worksheet scrolls, and the plot going to the plot path.

#include "frontend/dialogues/statistics/distributions/probability/probability_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/common/temporary_column.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"
#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermColumn;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;

// X1 "Height" and X2 hold data; X3 to X39 are empty; X40 is an empty column named "Temp".
worksheet::Worksheet FortyColumns() {
  std::vector<TermColumn> columns = {Variate("Height"), Variate()};
  columns.resize(39);
  columns.push_back({.name = "Temp"});
  return TermWorksheet(columns);
}
// Every column holds data.
worksheet::Worksheet FullColumns() { return TermWorksheet({Variate("Height"), Variate(), Variate()}); }

// The distribution, its parameters and the function (0-2), with the changes.
Changes Calculating(const char* distribution, std::vector<std::string> parameters, int function, Changes changes) {
  changes.emplace("cboDisType", distribution);
  for (std::size_t k = 0; k < parameters.size(); ++k) changes.emplace("txtParam" + std::to_string(k + 1) + "0", parameters[k]);
  for (int member = 0; member < 4; ++member) changes.emplace("optFunction" + std::to_string(member), member == function ? "1" : "0");
  return changes;
}
Changes Normal(int function, Changes changes) { return Calculating("Normal", {"10", "2"}, function, std::move(changes)); }
// The source of the values: 0 single, 1 multiple, 2 a data column.
Changes From(int source, Changes changes) {
  for (int member = 0; member < 3; ++member) changes.emplace("optData" + std::to_string(member), member == source ? "1" : "0");
  return changes;
}
Changes Percentile(int kind, const char* percent) {
  Changes changes = From(0, {{"txtSingle", percent}});
  for (int member = 0; member < 3; ++member) changes.emplace("OptPercentile" + std::to_string(member), member == kind ? "1" : "0");
  return changes;
}

// "Find probability that x <= X".
Changes AtMost(Changes changes) {
  changes.emplace("optLess0", "0");
  changes.emplace("optLess1", "1");
  return changes;
}

constexpr char kPlotTitle[] = ";nol;TITle \"Plot of result against original data\"";

TEST(DistributionsCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Normal(0, AtMost(From(0, {{"txtSingle", "13"}}))), "PRO 13 ;NORmal 10 2;LESs"},
      {Calculating("Poisson", {"2.5"}, 2,
                   From(2, {{"txtSampleSize", "50"}, {"cboData", "X1"}, {"chkSave", "1"}, {"cboInto", "X3"}})),
       "FRE 50 X1 X3;POIsson 2.5"},
      // Several values go into the highest empty column, the results into the next, both removed
      // at the end; X40, empty but named 'Temp' by the user, is passed over while another is free.
      {Calculating("Binomial", {"10", "0.3"}, 0, From(1, {{"txtMultiple", "0 1 2 3"}, {"chkPlot", "1"}})),
       "ENTer X39;DATa 0 1 2 3\r\nPRO X39 X38;BINomial 10 0.3\r\nLINe X38 2 1 4\r\nPLOt X38 X39" + std::string(kPlotTitle) +
           "\r\nREM X39 X38"},
      // Percentage points: Outside and Inside 90, Inside 95, the usual kind.
      {Normal(1, Percentile(2, "90")), "ENTer X39;DATa  45  55\r\nPER X39 ;NORmal 10 2\r\nREM X39"},
      {Normal(1, Percentile(1, "90")), "ENTer X39;DATa  5  95\r\nPER X39 ;NORmal 10 2\r\nREM X39"},
      {Normal(1, Percentile(1, "95")), "ENTer X39;DATa  2.5  97.5\r\nPER X39 ;NORmal 10 2\r\nREM X39"},
      {Normal(1, Percentile(0, "90")), "PER 90 ;NORmal 10 2"},
      // "x <= X" counts only for probabilities.
      {Normal(1, AtMost(Percentile(0, "90"))), "PER 90 ;NORmal 10 2"},
      {Calculating("Poisson", {"2.5"}, 2, AtMost(From(2, {{"txtSampleSize", "50"}, {"cboData", "X2"}}))),
       "FRE 50 X2 ;POIsson 2.5"},
      // Plot left ticked with a single value: the results still go into a column, removed again.
      {Normal(0, From(0, {{"txtSingle", "13"}, {"chkPlot", "1"}})), "PRO 13 X39;NORmal 10 2\r\nREM X39"},
      // Only the parameters the distribution has are written.
      {Calculating("Exponential", {"2", "7"}, 0, From(0, {{"txtSingle", "3"}})), "PRO 3 ;EXPonential 2"},
      {Calculating("Student t", {"5", "7"}, 1, Percentile(0, "97.5")), "PER 97.5 ;TDIstribution 5"},
      // The parameters and the total go as typed, blanks kept; a decimal comma as a point, as the
      // dialogue reads them for its plot.
      {Calculating("Chi-square", {" 4 "}, 0, AtMost(From(0, {{"txtSingle", "9.49"}}))),
       "PRO 9.49 ;CHI-square  4 ;LESs"},
      {Calculating("Normal", {" 10", "2"}, 0, From(0, {{"txtSingle", "13"}})), "PRO 13 ;NORmal  10 2"},
      {Calculating("Normal", {"1.0E1", "2.0 "}, 0, From(0, {{"txtSingle", "13"}})), "PRO 13 ;NORmal 1.0E1 2.0 "},
      {Calculating("Gamma with zeros", {"2", "3", " 10"}, 0, From(0, {{"txtSingle", "1"}})), "PRO 1 ;GAMma 2 3  10"},
      {Calculating("Poisson", {"2.5"}, 2, From(2, {{"txtSampleSize", " 50"}, {"cboData", "X1"}})),
       "FRE  50 X1 ;POIsson 2.5"},
      {Calculating("Normal", {"10", "2,5"}, 0, From(0, {{"txtSingle", "13"}})), "PRO 13 ;NORmal 10 2.5"},
      {Calculating("Poisson", {"2,5"}, 2, From(2, {{"txtSampleSize", "50,0"}, {"cboData", "X1"}})),
       "FRE 50 X1 ;POIsson 2.5"},
      {Calculating("Gamma with zeros", {"2", "3", "10"}, 0, From(0, {{"txtSingle", "1"}})), "PRO 1 ;GAMma 2 3 10"},
      // A data column and a save column by name; the results plotted from the save column.
      {Normal(0, From(2, {{"cboData", "X1(Height)"}, {"chkSave", "1"}, {"cboInto", "X40(Temp)"}, {"chkPlot", "1"}})),
       "PRO 'Height' 'Temp';NORmal 10 2\r\nLINe 'Temp' 1 1 4\r\nPLOt 'Temp' 'Height'" + std::string(kPlotTitle)},
      // "Save results" with no column is not saving; the temporary columns pass over the save column.
      {Normal(0, From(2, {{"cboData", "X1"}, {"chkSave", "1"}, {"cboInto", ""}, {"chkPlot", "1"}})),
       "PRO X1 X39;NORmal 10 2\r\nLINe X39 1 1 4\r\nPLOt X39 X1" + std::string(kPlotTitle) + "\r\nREM X39"},
      {Normal(0, From(1, {{"txtMultiple", "8 9"}, {"chkSave", "1"}, {"cboInto", "X40(Temp)"}})),
       "ENTer X39;DATa 8 9\r\nPRO X39 'Temp';NORmal 10 2\r\nREM X39"},
      {Calculating("Poisson", {"2.5"}, 2, From(1, {{"txtSampleSize", "50"}, {"txtMultiple", "0 1 2"}})),
       "ENTer X39;DATa 0 1 2\r\nFRE 50 X39 ;POIsson 2.5\r\nREM X39"},
  };
  ExpectGolden(kDistributionsForm, kRows, *TermWorksheetView(FortyColumns()));
}

// The worked example as its worksheet has it: X1 "Height" and X2 hold data, X3 to X40 are free and
// unnamed, so the typed values go into X40 and the results into X39.
TEST(DistributionsCommand, WorkedExampleOfSeveralValuesPlottedOnItsOwnWorksheet) {
  const GoldenRow kRows[] = {
      {Calculating("Binomial", {"10", "0.3"}, 0, From(1, {{"txtMultiple", "0 1 2 3"}, {"chkPlot", "1"}})),
       "ENTer X40;DATa 0 1 2 3\r\nPRO X40 X39;BINomial 10 0.3\r\nLINe X39 2 1 4\r\n"
       "PLOt X39 X40;nol;TITle \"Plot of result against original data\"\r\nREM X40 X39"},
  };
  ExpectGolden(kDistributionsForm, kRows, *TermWorksheetView(TermWorksheet({Variate("Height"), Variate()}, 38)));
}

TEST(DistributionsCommand, RefusesMissingEntriesTypedTextThatWouldAlterTheCommandAndPercentagesWithoutPoints) {
  const std::string kPercentage =
      "The percentage for \"Inside\" or \"Outside\" must be a number between 0 and 100 (both excluded)";
  const GoldenRow kRows[] = {
      {Normal(0, From(0, {{"txtSingle", "13"}, {"txtParam20", "  "}})), {}, "The distribution parameters must be specified"},
      {Calculating("Gamma with zeros", {"2", "3", ""}, 0, From(0, {{"txtSingle", "1"}})), {},
       "The distribution parameters must be specified"},
      {Calculating("Poisson", {"2.5"}, 2, From(0, {{"txtSampleSize", "50"}, {"txtSingle", "3"}})), {},
       "This option is not valid for expected frequencies"},
      {Calculating("Poisson", {"2.5"}, 2, From(2, {{"cboData", "X1"}})), "FRE  X1 ;POIsson 2.5"},
      {Normal(0, From(0, {{"txtSingle", ""}})), {}, "A data value must be specified"},
      {Normal(0, From(1, {{"txtMultiple", ""}})), {}, "Data values must be specified"},
      {Normal(0, From(2, {{"cboData", ""}})), {}, " A Data Column must be specified"},
      {Calculating("Binomial", {"10", "0.3"}, 1, Percentile(0, "50")), {}, "No percentage points available"},
      // Inside and outside need a percentage strictly between 0 and 100.
      {Normal(1, Percentile(1, "0")), {}, kPercentage},
      {Normal(1, Percentile(2, "100")), {}, kPercentage},
      {Normal(1, Percentile(1, "150")), {}, kPercentage},
      {Normal(1, Percentile(2, "-5")), {}, kPercentage},
      {Normal(1, Percentile(1, "ninety")), {}, kPercentage},
      {Normal(1, Percentile(1, "90x")), {}, kPercentage},
      // A parameter or a total with letters after its number is refused naming its box.
      {Calculating("Poisson", {"2.5x"}, 0, From(0, {{"txtSingle", "3"}})), {}, "The first parameter must be a number"},
      {Calculating("Poisson", {"2.5"}, 2, From(2, {{"txtSampleSize", "5O"}, {"cboData", "X1"}})), {},
       "The sample size must be a number"},
      {Normal(1, Percentile(1, "1E+400")), {}, kPercentage},
      // Typed texts never alter the command.
      {Normal(0, From(0, {{"txtSingle", "13;LESs"}})), {},
       "The data value cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Normal(0, From(0, {{"txtSingle", "13"}, {"txtParam10", "10\r\nREM X1"}})), {},
       "The first parameter cannot contain a line break"},
      {Normal(0, From(1, {{"txtMultiple", "1 2:QUIt"}})), {},
       "The data values cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Calculating("Poisson", {"2.5"}, 2, From(2, {{"txtSampleSize", "50;X1"}, {"cboData", "X1"}})), {},
       "The sample size cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kDistributionsForm, kRows, *TermWorksheetView(FortyColumns()));
}

TEST(DistributionsCommand, WithoutAnEmptyColumnForTypedValuesOrResultsNothingIsSent) {
  const std::string kNoFree = std::string(kNoTemporaryColumnMessage);
  const GoldenRow kRows[] = {
      {Normal(0, From(1, {{"txtMultiple", "0 1 2"}})), {}, kNoFree},
      {Normal(1, Percentile(1, "95")), {}, kNoFree},
      {Normal(0, From(2, {{"cboData", "X1"}, {"chkPlot", "1"}})), {}, kNoFree},
      {Normal(0, From(0, {{"txtSingle", "13"}, {"chkPlot", "1"}})), {}, kNoFree},
      // What needs no column still goes.
      {Normal(0, From(2, {{"cboData", "X1"}})), "PRO X1 ;NORmal 10 2"},
  };
  ExpectGolden(kDistributionsForm, kRows, *TermWorksheetView(FullColumns()));
}

// X3 is free and X4 empty and named 'Temp' by the user: the results take X4 only because no other
// column is left, and their removal gives 'Temp' back ("REM X3 X4" used to wipe it).
TEST(DistributionsCommand, ATemporaryColumnThatBearsAUsersNameGetsItBack) {
  const GoldenRow kRows[] = {
      {Calculating("Binomial", {"10", "0.3"}, 0, From(1, {{"txtMultiple", "0 1 2 3"}, {"chkPlot", "1"}})),
       "ENTer X3;DATa 0 1 2 3\r\nPRO X3 X4;BINomial 10 0.3\r\nLINe X4 2 1 4\r\nPLOt X4 X3" + std::string(kPlotTitle) +
           "\r\nREM X3 X4\r\nNAMe X4 'Temp'"},
  };
  ExpectGolden(kDistributionsForm, kRows,
               *TermWorksheetView(TermWorksheet({Variate("Height"), Variate(), {}, {.name = "Temp"}})));
}

TEST(DistributionsCommand, TheWorksheetScrollsToTheSaveColumnOnly) {
  TermWorksheetView sheet(FortyColumns());
  const CommandOutcome saved =
      BuildFrom(kDistributionsForm, Normal(0, From(2, {{"cboData", "X1"}, {"chkSave", "1"}, {"cboInto", "X40(Temp)"}})), *sheet);
  ASSERT_TRUE(saved.scrollTo.has_value());
  EXPECT_EQ(saved.scrollTo->elements, "X40");
  EXPECT_FALSE(BuildFrom(kDistributionsForm, Normal(0, From(2, {{"cboData", "X1"}, {"chkPlot", "1"}})), *sheet).scrollTo);
}

TEST(DistributionsCommand, APlotIsThePlotPaths) {
  TermWorksheetView sheet(FortyColumns());
  const ControlValues values = ValuesFrom(kDistributionsForm, {{"txtParam10", "10"}, {"txtParam20", "2"}});
  ASSERT_EQ(ChosenDistributionFunction(values), kDistributionPlot);
  const ProgramFacts facts;
  const CommandOutcome plot = DistributionPlotCommand({values, *sheet, facts});
  const CommandOutcome built = BuildFrom(kDistributionsForm, {{"txtParam10", "10"}, {"txtParam20", "2"}}, *sheet);
  EXPECT_EQ(built.text, plot.text);
  EXPECT_EQ(built.refusal, plot.refusal);
}

// Plots of the distributions whose parameters the plot checks for their range: from each, what is
// typed into a parameter box and refused puts the focus in that box.
TEST(DistributionsCommand, PlotsOfEachDistribution) {
  const auto plot = [](const char* distribution, const char* first, const char* second, Changes changes = {}) {
    changes.emplace("cboDisType", distribution);
    changes.emplace("txtParam10", first);
    changes.emplace("txtParam20", second);
    return changes;
  };
  const GoldenRow kRows[] = {
      {plot("Normal", "10", "2"),
       "\r\nLINe S1 1 1 64\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\nplot S1; xax  4 16;vref 6 8 10 12 "
       "14;nol\r\n"},
      // The difference of Y1 and Y2.
      {plot("Normal", "10", "2", {{"chkGraph1", "1"}, {"txtParam12", "5"}, {"txtParam22", "1"}}),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nLINe S3 1 1 66\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
       "ent S2; data 1/(sqr(2*pi))*exp(-0.5*(x-5)^2)\r\nent S3; data .1784124*exp(-0.5*((x-5)/2.236068)^2)\r\n"
       "plot S1 S2 S3; xax -1.708204 16;vref .527864 2.763932 5 7.236068 9.472136;nol\r\n"},
      {plot("Exponential", "2", ""),
       "\r\nLINe S1 1 1 64\r\nent S1; data 1/2*exp(-x/2)\r\nplot S1; xax  0 10;vref 1.386 2 4 6 8;nol\r\n"},
      {plot("Exponential", "2", "", {{"chkGraph3", "1"}, {"txtParam11", "4"}}),
       "\r\nLINe S1 1 1 64\r\nLINe S2 1 1 65\r\nent S1; data 1/2*exp(-x/2)\r\nent S2; data 1/4*exp(-x/4)\r\n"
       "plot S1 S2; xax  0 20;nol\r\n"},
      {plot("Binomial", "10", "0.3"),
       "\r\nLINe X4 2 1 64\r\nent X3; data (0]10)\r\nfreq  1 X3 X4;BIN 10 0.3\r\n"
       "plot X4X3; xax -.5 10.5;vref 0 .1017247 1.550862 3 4.449138 5.898275;nol\r\n"},
      {plot("Student t", "5", ""),
       "\r\nLINe S1 1 1 64\r\nent S1; data exp(-.9686191-(5+1)/2*ln(1+x*x/5))\r\nplot S1; xax -3 3;vref -2 -1 0 1 "
       "2;nol\r\n"},
  };
  ExpectGolden(kDistributionsForm, kRows, *TermWorksheetView(FortyColumns()));
}

// A parameter out of its range is refused with the focus in its box: the sum's Y2 in the third
// pair of boxes, a second curve's in the second.
TEST(DistributionsCommand, APlotsParameterOutOfItsRangeIsRefusedInItsBox) {
  TermWorksheetView sheet(FortyColumns());
  const struct {
    Changes changes;
    std::string refusal, focus;
  } kRefused[] = {
      {{{"txtParam20", "0"}}, "For the Normal distribution the St. dev. must be greater than zero.", "txtParam20"},
      {{{"txtParam20", "-1"}}, "For the Normal distribution the St. dev. must be greater than zero.", "txtParam20"},
      {{{"chkGraph1", "1"}, {"txtParam12", "5"}, {"txtParam22", "0"}},
       "For the Normal distribution the St. dev. must be greater than zero.",
       "txtParam22"},
      {{{"cboDisType", "Binomial"}, {"txtParam10", "10"}, {"txtParam20", "1.5"}},
       "For the Binomial distribution the Prob must be between 0 and 1.",
       "txtParam20"},
      {{{"cboDisType", "Binomial"}, {"txtParam10", "20.5"}, {"txtParam20", "0.5"}},
       "For the Binomial distribution the Number must be a whole number.",
       "txtParam10"},
      {{{"cboDisType", "Student t"}, {"txtParam10", "0.5"}},
       "For the Student t distribution the Df must be at least 1.",
       "txtParam10"},
      {{{"cboDisType", "Exponential"}, {"txtParam10", "0"}},
       "For the Exponential distribution the Mean must be greater than zero.",
       "txtParam10"},
      {{{"cboDisType", "Exponential"}, {"txtParam10", "-5E-1"}},
       "For the Exponential distribution the Mean must be greater than zero.",
       "txtParam10"},
      {{{"cboDisType", "Exponential"}, {"txtParam10", "2"}, {"chkGraph3", "1"}, {"txtParam11", "0"}},
       "For the Exponential distribution the Mean must be greater than zero.",
       "txtParam11"},
      {{{"cboDisType", "F"}, {"txtParam10", "3"}, {"txtParam20", "4"}, {"chkGraph1", "1"}},
       "This F distribution does not have a variance.\r\nHence it is not clear how to choose the appropriate Normal "
       "distribution",
       "txtParam20"},
      {{{"chkGraph1", "1"},
        {"txtParam12", "5"},
        {"txtParam22", "2"},
        {"OptNormal20", "0"},
        {"OptNormal21", "1"},
        {"txtCorr", "1"}},
       "The difference has a standard deviation of 0, so it has no density to plot.\r\n\r\nPlease give another "
       "correlation or other standard deviations",
       "txtCorr"},
  };
  for (const auto& r : kRefused) {
    Changes changes = r.changes;
    changes.emplace("cboDisType", "Normal");
    changes.emplace("txtParam10", "10");
    changes.emplace("txtParam20", "2");
    const CommandOutcome outcome = BuildFrom(kDistributionsForm, changes, *sheet);
    EXPECT_EQ(outcome.refusal, r.refusal);
    EXPECT_EQ(outcome.focus, r.focus) << r.refusal;
  }
}

// A mixture's proportion above 1 is a percentage, with its "%" or without; a proportion that
// is none, or none between 0 and 1, is refused with the focus in its box.
TEST(DistributionsCommand, AMixtureProportionMayBeAPercentage) {
  TermWorksheetView sheet(FortyColumns());
  const auto mixture = [&](std::string proportion) {
    return BuildFrom(kDistributionsForm,
                     {{"txtParam10", "0"},
                      {"txtParam20", "1"},
                      {"chkGraph3", "1"},
                      {"chkMix", "1"},
                      {"txtParam11", "3"},
                      {"txtParam21", "1"},
                      {"txtMix", std::move(proportion)}},
                     *sheet);
  };
  const CommandOutcome half = mixture("0.5");
  ASSERT_EQ(half.refusal, "");
  ASSERT_NE(half.text, "");
  for (const char* typed : {"50%", "50 %", " 50% ", "50", "5E1%", "0,5"}) {
    const CommandOutcome outcome = mixture(typed);
    EXPECT_EQ(outcome.refusal, "") << typed;
    EXPECT_EQ(outcome.text, half.text) << typed;
  }
  EXPECT_EQ(mixture("30%").text, mixture("0.3").text);
  struct Refused {
    const char* typed;
    std::string message;
  };
  const Refused kRefused[] = {
      {"150%", "Proportion must be between 0 and 1"},
      {"100%", "Proportion must be between 0 and 1"},
      {"-50%", "Proportion must be between 0 and 1"},
      {"", "Need to give the proportion in the first distribution"},
      {"50%%", "The proportion in the first distribution must be a number"},
      {"half", "The proportion in the first distribution must be a number"},
  };
  for (const Refused& r : kRefused) {
    const CommandOutcome outcome = mixture(r.typed);
    EXPECT_EQ(outcome.refusal, r.message) << r.typed;
    EXPECT_EQ(outcome.focus, "txtMix") << r.typed;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
