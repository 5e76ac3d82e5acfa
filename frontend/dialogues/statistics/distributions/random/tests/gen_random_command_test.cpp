// The random samples dialogue's command from its values: the worked examples of each kind of
// sample, the temporary column of equal probabilities, the plot block after the command, and
// the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/distributions/random/gen_random_form.h"
#include "frontend/dialogues/statistics/distributions/random/tests/gen_sample_worksheets.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::GenSheet;
using testing::GenWorksheet;
using testing::Range;

// `size` values into `into` from the sample type, with the changes.
Changes Gen(const char* size, const char* into, const char* type, Changes changes = {}) {
  changes.emplace("txtSampleSize", size);
  changes.emplace("txtInto", into);
  changes.emplace("cboSample", type);
  return changes;
}
Changes FromDistribution(const char* size, const char* into, Changes changes) {
  return Gen(size, into, "Probability distribution", std::move(changes));
}
constexpr const char* kWithout = "Data column (without replacement)";
constexpr const char* kWith = "Data column (with replacement)";

// X1, X2 and X4 hold 10 values, X3 "Height" 50; X5-X40 are empty.
class GenRandomCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, GenWorksheet({.columns = 40, .withData = {1, 2, 4}, .names = {{3, "Height"}}, .lengths = {{3, 50}}}));
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(GenRandomCommandTest, WorkedExamplesOfEachKindOfSample) {
  const GoldenRow kRows[] = {
      {FromDistribution("20", "X5-X9", {{"txtParam1", "10"}, {"txtParam2", "2"}, {"txtSeed", "123"}}),
       "GEN 20 X5-X9;NORmal 10 2 ;SEEd 123"},
      // One parameter: the blanks of the two empty boxes stay.
      {FromDistribution("10", "X1", {{"cboDisType", "Poisson"}, {"txtParam1", "3"}}), "GEN 10 X1;POIsson 3  "},
      {FromDistribution("10", "X1", {{"cboDisType", "Exponential"}, {"txtParam1", "5"}}), "GEN 10 X1;EXPonential 5  "},
      {FromDistribution("10", "X6", {{"cboDisType", "Autoregressive"}, {"txtParam1", ".5"}, {"txtParam2", "1"}}),
       "GEN 10 X6;ARP .5 1 "},
      {FromDistribution("8", "X6-X7", {{"cboDisType", "Binomial"}, {"txtParam1", "10"}, {"txtParam2", "0.25"}}),
       "GEN 8 X6-X7;BINomial 10 0.25 "},
      // Equal probabilities in the highest empty column, removed afterwards.
      {Gen("10", "X5", kWith, {{"cboData", "X3(Height)"}}), "ENTer X40;DATa 50(1)\r\nGEN 10 X5;SAMple 'Height' X40\r\nREM X40"},
      // ... never one of the columns receiving the samples.
      {Gen("10", "X38-X40", kWith, {{"cboData", "X1"}, {"txtSeed", "9"}}),
       "ENTer X37;DATa 10(1)\r\nGEN 10 X38-X40;SAMple X1 X37;SEEd 9\r\nREM X37"},
      {Gen("10", "X5", kWith, {{"cboData", "X3(Height)"}, {"cboProbs", "X4"}}), "GEN 10 X5;SAMple 'Height' X4"},
      {Gen("10", "X5", kWithout, {{"cboData", "X3(Height)"}}), "GEN 10 X5;SAMple 'Height'"},
      // What the other sample types leave behind does not count.
      {Gen("10", "X5", kWithout, {{"cboData", "X1"}, {"cboProbs", "X4"}, {"txtParam1", "7"}, {"txtSeed", "5"}}),
       "GEN 10 X5;SAMple X1;SEEd 5"},
      {Gen("10", "X5-X6", "Permute integers 1 to n"), "GEN 10 X5-X6;PERmute"},
      {Gen("10", "X5-X6", "Permute integers 1 to n", {{"chkPlot", "1"}, {"OptPlot0", "1"}, {"OptPlot2", "0"}}),
       "GEN 10 X5-X6;PERmute"},
      // Confidence limits left chosen for another distribution add only the line end.
      {FromDistribution("10", "X5-X9", {{"cboDisType", "Poisson"}, {"txtParam1", "3"}, {"chkPlot", "1"}}),
       "GEN 10 X5-X9;POIsson 3  \r\n"},
      {FromDistribution("10", "X5-X9", {{"txtParam1", "10"}, {"txtParam2", "2"}, {"chkPlot", "1"}}),
       "GEN 10 X5-X9;NORmal 10 2 \r\npar 1 X5-X9,NORmal 10 2\r\npar 2 X10X11X12X13X14\r\nexec @confplot"},
  };
  ExpectGolden(kGenRandomForm, kRows, view);
}

TEST_F(GenRandomCommandTest, RefusesMissingParametersAndTypedTextThatWouldAlterTheCommand) {
  const Changes normal = {{"txtParam1", "10"}, {"txtParam2", "2"}};
  auto with = [&normal](Changes changes) {
    changes.insert(normal.begin(), normal.end());
    return changes;
  };
  const std::string kColonOrSemicolon = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {FromDistribution("20", "X5-X9", {{"txtParam1", "10"}}), {}, "The distribution parameters must be specified"},
      {FromDistribution("20", "X5-X9", {{"cboDisType", "Uniform"}, {"txtParam2", "1"}}), {},
       "The distribution parameters must be specified"},
      {FromDistribution("20", "X5-X9", {{"txtParam1", "10;SEEd 1"}, {"txtParam2", "2"}}), {},
       "A distribution parameter" + kColonOrSemicolon},
      {FromDistribution("20", "X5-X9", with({{"txtSeed", "1\r\nREM X1"}})), {}, "The seed cannot contain a line break"},
      {FromDistribution("20:QUIt", "X5-X9", normal), {}, "The sample size" + kColonOrSemicolon},
      {FromDistribution("20", "X5-X9;PERmute", normal), {}, "The columns to save the samples in" + kColonOrSemicolon},
      {FromDistribution("20", "'X5", normal), {}, "The columns to save the samples in has a name without its closing apostrophe"},
  };
  ExpectGolden(kGenRandomForm, kRows, view);
}

TEST(GenRandomCommand, WithReplacementRefusesWhenNoColumnIsFreeForTheProbabilities) {
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  // X1-X8 hold data, X9 and X10 receive the samples.
  files.Open(view, GenWorksheet({.columns = 10, .withData = Range(1, 8)}));
  const GoldenRow kRows[] = {
      {Gen("5", "X9-X10", kWith, {{"cboData", "X1"}}), {},
       "No free columns in the worksheet.\r\nEither remove some columns or resize the worksheet.  Then try the dialogue again"},
      {Gen("5", "X10", kWith, {{"cboData", "X1"}}), "ENTer X9;DATa 10(1)\r\nGEN 5 X10;SAMple X1 X9\r\nREM X9"},
  };
  ExpectGolden(kGenRandomForm, kRows, view);

  // X9, empty, bears the user's name 'keep': the probabilities take it only because no other column
  // is free, and their removal gives 'keep' back ("REM X9" used to wipe it).
  files.Open(view, GenWorksheet({.columns = 10, .withData = Range(1, 8), .names = {{9, "keep"}}}));
  const GoldenRow kKeep[] = {
      {Gen("5", "X10", kWith, {{"cboData", "X1"}}),
       "ENTer X9;DATa 10(1)\r\nGEN 5 X10;SAMple X1 X9\r\nREM X9\r\nNAMe X9 'keep'"},
  };
  ExpectGolden(kGenRandomForm, kKeep, view);
}

// The worked example of the data plot by sample after its "GEN" line.
TEST(GenRandomCommand, TheDataPlotBySampleFollowsTheCommand) {
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, GenWorksheet({.columns = 25, .withData = Range(6, 20)}));
  const GoldenRow kRows[] = {
      {FromDistribution("20", "X1-X5",
                        {{"txtParam1", "10"}, {"txtParam2", "2"}, {"chkPlot", "1"}, {"OptPlot0", "1"}, {"OptPlot2", "0"},
                         {"Optseries0", "0"}, {"Optseries1", "1"}}),
       "GEN 20 X1-X5;NORmal 10 2 \r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\n"
       "line X21 1 1 66:sym X21 1 1 65\r\nline X24 1 1 65:sym X24 14 5 64\r\nent X23;data (1]5)\r\n"
       "plot X21X22;by X22;href X24;xax 0  6;ove X24X23;title \"Samples from NORmal distribution with Mean 10 and "
       "St. dev. 2\""},
      // A sample size that is no count refuses the data plot, and nothing is sent.
      {FromDistribution("-20", "X1-X5", {{"txtParam1", "10"}, {"txtParam2", "2"}, {"chkPlot", "1"}, {"OptPlot0", "1"},
                                         {"OptPlot2", "0"}}),
       {}, "To plot the data the sample size must be a number from 1 to the column length of the worksheet (1000)"},
  };
  ExpectGolden(kGenRandomForm, kRows, view);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
