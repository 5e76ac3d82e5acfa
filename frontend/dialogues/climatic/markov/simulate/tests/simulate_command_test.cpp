// The simulation dialogue's command from its values over a worksheet holding a fitted model of
// order 1 with amounts of order 1: the worked example, the fitted means and shapes, the
// threshold, seed and options, the lines that make a new worksheet, the refusals, and the
// question before a new worksheet replaces a file.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::MarkovWorksheet;
using testing::SheetView;

// Order 1 into X21-X30 with seed 4711, with the changes.
Changes Same(Changes changes = {}) {
  changes.emplace("txtData", "'f_rd' 'f_rr'");
  changes.emplace("txtInto", "X21-X30");
  changes.emplace("txtSeed1", "4711");
  return changes;
}
// The same with amounts of order 1: both means from the lists, shapes 0.7 and 0.9.
Changes Amounts(Changes changes = {}) {
  changes.emplace("optType0", "0");
  changes.emplace("optType1", "1");
  changes.emplace("txtOrderAmount", "1");
  changes.emplace("cboData1", "X33(fmd)");
  changes.emplace("cboData2", "X34(fmr)");
  changes.emplace("txtFit1", "0.7");
  changes.emplace("txtFit2", "0.9");
  return Same(std::move(changes));
}
// Into the new worksheet file `file` for `years` years.
Changes New(const std::string& file, const std::string& years, Changes changes = {}) {
  changes.emplace("optWs0", "0");
  changes.emplace("optWs1", "1");
  changes.emplace("txtImportFile", file);
  changes.emplace("txtYears", years);
  return Same(std::move(changes));
}

const std::string kPlain = "MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;THR 0.85;SEEd 4711";
const std::string kMeans = "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fmd' 'fmr'";
const std::string kTail = ";INTo X21-X30;THR 0.85;SEEd 4711";

// The six lines that simulate `years` years into a new file made with `columns` columns.
std::string NewLines(const std::string& file, const std::string& years, const std::string& columns) {
  return "par 0;miss\r\nCLO;KEEP\r\nCREate @" + file + ";miss %p0;COL  " + columns +
         "  366\r\nOPEn @rain.wor\r\nMSIm 'f_rd' 'f_rr';ORDer 1;INTo @" + file + " X1-X" + years +
         ";THR 0.85;SEEd 4711\r\nOPEn @" + file;
}

class SimulateCommandTest : public ::testing::Test {
 protected:
  SimulateCommandTest() { facts.currentWorksheet = "rain.wor"; }

  SheetView fitted{MarkovWorksheet({.names = {"f_rr", "f_rd", "fmd", "fmr"}, .shapes = {0.7, 0.9}})};
  ProgramFacts facts;
};

TEST_F(SimulateCommandTest, TheFittedModelItsMeansAndShapes) {
  const GoldenRow kRows[] = {
      {Same(), kPlain},
      {Amounts(), kMeans + ";SHApe  .7  .9" + kTail},
      // Shapes typed with "," are written with "."; negative ones with their sign.
      {Amounts({{"txtFit1", "0,72"}, {"txtFit2", " 1,5 "}}), kMeans + ";SHApe  .72  1.5" + kTail},
      {Amounts({{"txtFit1", "-0.5"}}), kMeans + ";SHApe -.5  .9" + kTail},
      // A first shape of exactly 1 leaves out both; a blank second leaves out the second.
      {Amounts({{"txtFit1", " 1 "}}), kMeans + kTail},
      {Amounts({{"txtFit2", ""}}), kMeans + ";SHApe  .7" + kTail},
      // Order 1 without the second means column: the first means and shape alone.
      {Amounts({{"cboData2", " "}}), "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fmd';SHApe  .7  .9" + kTail},
      // Order 0 sends one means column and one shape, whatever the second boxes hold.
      {Amounts({{"txtOrderAmount", "0"}, {"cboData1", "X33(fm)"}, {"txtFit1", "0.6"}}),
       "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fm';SHApe  .6" + kTail},
      {Amounts({{"txtOrderAmount", "0"}, {"cboData1", "X33(fm)"}, {"txtFit1", "1"}}),
       "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns 'fm'" + kTail},
      // No means column, or the chance of rain alone: no amounts at all.
      {Amounts({{"cboData1", ""}}), "MSIm 'f_rd' 'f_rr';ORDer 1" + kTail},
      {Amounts({{"optType0", "1"}, {"optType1", "0"}}), kPlain},
      // A means column typed, not chosen, goes as typed.
      {Amounts({{"cboData1", "X33"}, {"txtFit1", "1"}}), "MSIm 'f_rd' 'f_rr';ORDer 1;MEAns X33 'fmr'" + kTail},
  };
  ExpectGolden(kSimulateForm, kRows, *fitted, facts);
}

TEST_F(SimulateCommandTest, ThresholdSeedAndOptions) {
  const std::string kHead = "MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30";
  const GoldenRow kRows[] = {
      // A threshold of 0, none, or no number: no item; "," reads as meant.
      {Same({{"cboThresh", "0"}}), kHead + ";SEEd 4711"},
      {Same({{"cboThresh", ""}}), kHead + ";SEEd 4711"},
      {Same({{"cboThresh", "none"}}), {}, "The threshold for rain must be a number"},
      {Same({{"cboThresh", "0,85"}}), kPlain},
      {Same({{"cboThresh", "4.95"}}), kHead + ";THR 4.95;SEEd 4711"},
      // Otherwise as typed, blanks included.
      {Same({{"cboThresh", " 4.950"}}), kHead + ";THR  4.950;SEEd 4711"},
      {Same({{"txtSeed1", ""}}), kHead + ";THR 0.85"},
      // The options count only while "Options" is ticked; the first row and all days add nothing.
      {Same({{"chkSeparate", "1"}, {"txtFrom", "32"}, {"txtDays", "90"}}), kPlain},
      {Same({{"chkOptions", "1"}}), kPlain},
      {Same({{"chkOptions", "1"}, {"chkSeparate", "1"}, {"txtFrom", "32"}, {"txtDays", "90"}}),
       kHead + ";THR 0.85;SEP ;SEEd 4711;FROm 32;DAYs 90"},
      {Same({{"chkOptions", "1"}, {"txtFrom", " "}, {"txtDays", ""}}), kPlain},
      // The first row and the days go as typed once read.
      {Same({{"chkOptions", "1"}, {"txtFrom", " 32"}, {"txtDays", "90.0"}}), kHead + ";THR 0.85;SEEd 4711;FROm  32;DAYs 90.0"},
  };
  ExpectGolden(kSimulateForm, kRows, *fitted, facts);
}

TEST_F(SimulateCommandTest, IntoANewWorksheet) {
  const GoldenRow kRows[] = {
      {New("simulation1.wor", "10"), NewLines("simulation1.wor", "10", "100")},
      {New("simulation1.wor", "50"), NewLines("simulation1.wor", "50", "100")},
      {New("simulation1.wor", "51"), NewLines("simulation1.wor", "51", "127")},
      {New("/data/simulation1.wor", "60"), NewLines("/data/simulation1.wor", "60", "127")},
      // A name without an extension becomes a worksheet file that File > Open lists.
      {New("sim60", "60"), NewLines("sim60.wor", "60", "127")},
      {New(" /data/sim60 ", "10"), NewLines("/data/sim60.wor", "10", "100")},
      // Years are a whole number, however written.
      {New("sim.wor", "10,0"), NewLines("sim.wor", "10", "100")},
      {New("sim.wor", "1E1"), NewLines("sim.wor", "10", "100")},
      // An edited preview goes between the lines in place of the MSIm line.
      {New("sim.wor", "10", {{"txtPreview", "MSIm 'f_r';ORDer 0;INTo @sim.wor X1-X5"}}),
       "par 0;miss\r\nCLO;KEEP\r\nCREate @sim.wor;miss %p0;COL  100  366\r\nOPEn @rain.wor\r\n"
       "MSIm 'f_r';ORDer 0;INTo @sim.wor X1-X5\r\nOPEn @sim.wor"},
  };
  ExpectGolden(kSimulateForm, kRows, *fitted, facts);

  // The preview and the recall list hold the MSIm line alone.
  const CommandOutcome outcome = BuildFrom(kSimulateForm, New("sim.wor", "10"), *fitted, facts);
  EXPECT_EQ(outcome.preview, "MSIm 'f_rd' 'f_rr';ORDer 1;INTo @sim.wor X1-X10;THR 0.85;SEEd 4711");
  EXPECT_TRUE(outcome.question.empty());
  EXPECT_FALSE(outcome.scrollTo.has_value());
}

TEST_F(SimulateCommandTest, ANewWorksheetGoesInTheServersFormAndAnExistingFileIsAskedAbout) {
  facts.serverPathName = [](const std::string& path) { return path == "rain.wor" ? path : "work/" + path; };
  facts.fileExists = [](const std::string& path) { return path == "old.wor"; };
  const CommandOutcome fresh = BuildFrom(kSimulateForm, New("simulation1.wor", "10"), *fitted, facts);
  EXPECT_EQ(fresh.text, NewLines("work/simulation1.wor", "10", "100"));
  EXPECT_TRUE(fresh.question.empty());

  const CommandOutcome old = BuildFrom(kSimulateForm, New(" old.wor ", "10"), *fitted, facts);
  EXPECT_EQ(old.text, NewLines("work/old.wor", "10", "100"));
  EXPECT_EQ(old.question, ReplaceWorksheetQuestion("old.wor"));
  EXPECT_NE(old.question.find("The worksheet old.wor exists already."), std::string::npos);
}

TEST_F(SimulateCommandTest, Refusals) {
  const std::string kColumns = TooFewColumnsMessage(10, 65);
  const GoldenRow kRows[] = {
      // No number of years.
      {Same({{"txtYears", "0"}}), {}, std::string(kSimulateNoYears)},
      {Same({{"txtYears", ""}}), {}, std::string(kSimulateNoYears)},
      // Letters are no number of years, nor are years followed by letters.
      {Same({{"txtYears", "ten"}}), {}, "The number of years must be a whole number"},
      {Same({{"txtYears", "12 years"}}), {}, "The number of years must be a whole number"},
      // Nor is a fraction or a number no worksheet holds: the message says no range the box has not.
      {Same({{"txtYears", "0,4"}}), {}, "The number of years must be a whole number"},
      {Same({{"txtYears", "10.5"}}), {}, "The number of years must be a whole number"},
      {New("sim.wor", "10,5"), {}, "The number of years must be a whole number"},
      {Same({{"txtYears", "1e300"}}), {}, "The number of years must be a whole number"},
      {Same({{"txtYears", "-3"}}), {}, std::string(kSimulateNoYears)},
      // More years than free columns leave no result columns: nothing is sent.
      {Same({{"txtInto", ""}}), {}, kColumns},
      // A new worksheet needs a name, and it cannot be the one that holds the model.
      {New("  ", "10"), {}, std::string(kSimulateNoNewFile)},
      {New("rain.wor", "10"), {}, std::string(kSimulateNewIsCurrent)},
      // Shapes that are no numbers.
      {Amounts({{"txtFit1", "0.7x"}}), {}, std::string(kSimulateShapeNotANumber)},
      {Amounts({{"txtFit2", "abc"}}), {}, std::string(kSimulateShapeNotANumber)},
      // Typed texts never alter the command.
      {Same({{"txtData", "'f_rd' 'f_rr':REMove X1"}}),
       {},
       "The fitted probabilities cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Same({{"txtOrderProb", "1;INTo X1"}}),
       {},
       "The order for probabilities cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Same({{"txtSeed1", "1:QUIt"}}),
       {},
       "The random number seed cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Same({{"txtInto", "X21-X30:REMove X1"}}),
       {},
       "The columns for the results cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Same({{"cboThresh", "0.85:QUIt"}}), {}, "The threshold for rain cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Same({{"txtPreview", "MSIm 'f_r';ORDer 0:QUIt"}}),
       {},
       "The command cannot contain \":\" or \";\" outside a name in apostrophes"},
      {New("sim:1.wor", "10"),
       {},
       "The worksheet name sim:1.wor cannot be used: give a name of letters, digits and the characters . _ + ~ -"},
  };
  ExpectGolden(kSimulateForm, kRows, *fitted, facts);

  // Without a worksheet there is no model to read for a new one.
  const GoldenRow kNoWorksheet[] = {{New("sim.wor", "10"), {}, std::string(kSimulateNoWorksheet)}};
  ExpectGolden(kSimulateForm, kNoWorksheet, *fitted);
}

TEST(SimulateCountsTest, FreeColumnsAndTypedYears) {
  SheetView fitted(MarkovWorksheet({.names = {"f_rr", "f_rd"}, .shapes = {0.7}}));
  EXPECT_EQ(FreeColumnCount(*fitted), 67);  // 100 columns less 30 years, two fitted columns and estk
  struct {
    const char* typed;
    std::int32_t years;
  } const kYears[] = {{"10", 10}, {" 60 ", 60}, {"2.5", 2}, {"3,5", 4},  {"40000", 40000},
                      {"", 0},    {"x", 0},     {"-1", 0},  {"1e300", 0}};
  for (const auto& row : kYears) EXPECT_EQ(TypedYears(row.typed), row.years) << row.typed;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
