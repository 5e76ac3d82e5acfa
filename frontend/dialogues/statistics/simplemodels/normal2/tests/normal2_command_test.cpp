// The two-sample normal commands from the dialogue's values over a worksheet: the worked examples
// and edge cases of each analysis and layout as golden rows, s from the residual mean square,
// the efficiency, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/common/tests/confidence_rows.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_command.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/tests/normal2_trial.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermWorksheetView;
using normal2_testing::Normal2Trial;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The analysis (0 t, 1 z, 2 variances) in the layout, with the changes.
Changes Normal2In(int type, int layout, Changes changes = {}) {
  // A key the caller has already put in stays, because emplace adds a key but never replaces its
  // value. So a row may override the analysis: AfterAnova passes type 0, yet the z row that brings
  // its own "cboType" runs as type 1.
  changes.emplace("cboType", normal2_testing::Item(kNormal2Types, type));
  changes.emplace("cboLayout", normal2_testing::Item(kNormal2Layouts, layout));
  return changes;
}
// Two columns X1 "Before" and X2 "After".
Changes Columns(int type, Changes changes = {}) {
  // The boxes hold the column number with the name in brackets, which the golden commands expect
  // as 'Before'; the plain "X1" of some rows is expected as X1. An entry the row brings itself
  // wins over these two, which is how the refusal rows get "X1;QUIt" into the box.
  changes.emplace("cboData", "X1(Before)");
  changes.emplace("cboData2", "X2(After)");
  return Normal2In(type, 0, std::move(changes));
}
// "Yield" by "Variety".
Changes ByFactor(int type, Changes changes = {}) {
  // No level is chosen here, so by itself this gives "by 'Variety'". A row that wants "for
  // 'Variety' 1 3" adds both cboFactorValue and cboFactorValue2; adding one alone is the refused
  // case.
  changes.emplace("cboData", "X3(Yield)");
  changes.emplace("cboFactor", "X4(Variety)");
  return Normal2In(type, 1, std::move(changes));
}
// Summary values: sizes 10 and 12, means 5.2 and 4.7, standard deviations 1.1 and 1.3.
Changes Summary(int type, Changes changes = {}) {
  // Boxes 0 to 2 belong to the first sample and 20 to 22 to the second, each in the order size,
  // mean, standard deviation. insert leaves a key that is already there, so {"txtSummary22", ""}
  // from a row empties that box instead of giving 1.3.
  changes.insert({{"txtSummary0", "10"}, {"txtSummary1", "5.2"}, {"txtSummary2", "1.1"},
                  {"txtSummary20", "12"}, {"txtSummary21", "4.7"}, {"txtSummary22", "1.3"}});
  return Normal2In(type, 2, std::move(changes));
}
// After an analysis of variance (layout 3, or 4 the general one): sizes 6 and 6, means 24.1 and
// 21.9, residual mean square 2.25 on 15 d.f.
Changes AfterAnova(int layout, Changes changes = {}) {
  // Box 2 holds the mean square here, not a standard deviation: 2.25 has the root 1.5, the s that
  // both samples carry in the command. Box 22 is not set, since s is common to both, and box 23,
  // the efficiency, keeps the form's own value, with which the rows expect no "eff".
  changes.insert({{"txtSummary0", "6"}, {"txtSummary1", "24.1"}, {"txtSummary2", "2.25"}, {"txtSummary3", "15"},
                  {"txtSummary20", "6"}, {"txtSummary21", "21.9"}});
  return Normal2In(0, layout, std::move(changes));
}

// GoogleTest makes a new object for each TEST_F, so no test sees a worksheet that another has
// used.
class Normal2CommandTest : public ::testing::Test {
 protected:
  // The rows lean on this worksheet: "A", "B" and "C" are levels 1 to 3 of X4, and X5 is the first
  // empty column, where the plot rows expect the results to go.
  TermWorksheetView view{Normal2Trial()};
};

TEST_F(Normal2CommandTest, TheTIntervalInEachLayout) {
  // These rows pin the order of the options and which of them a layout lets through. Level labels
  // go as their positions among the factor's labels, in the order chosen, so "C" and "B" give 3 2.
  // A ticked "Paired" is dropped in the factor layout, and "Unequal variances" in layout 3 but not
  // in layout 4. An empty d.f. box just leaves out "deg", without a refusal.
  const GoldenRow kRows[] = {
      {Columns(0, {{"chkPaired", "1"}, {"chkSigTest", "1"}}), "TINt 'Before' 'After';test 0;PAIred\r\n"},
      // "Unequal variances" is hidden beside a ticked "Paired" and never goes with it.
      {Columns(0, {{"chkPaired", "1"}, {"chkUnequal", "1"}}), "TINt 'Before' 'After';PAIred\r\n"},
      {Normal2In(0, 0, {{"cboData", "X1"}, {"cboData2", "X2"}, {"chkUnequal", "1"}}), "TINt X1 X2;UNEqual\r\n"},
      {ByFactor(0, {{"cboFactorValue", "A"}, {"cboFactorValue2", "C"}, {"cboConfidence", "90"}, {"chkUnequal", "1"}}),
       "TINt 'Yield';con 90;for 'Variety' 1 3;UNEqual\r\n"},
      {ByFactor(0, {{"cboConfidence", "90"}, {"chkUnequal", "1"}}), "TINt 'Yield';con 90;by 'Variety';UNEqual\r\n"},
      {ByFactor(0, {{"cboFactorValue", "C"}, {"cboFactorValue2", "B"}, {"chkPaired", "1"}}),
       "TINt 'Yield';for 'Variety' 3 2\r\n"},
      {Summary(0, {{"cboConfidence", "99"}}), "TINt;stats 10 5.2 1.1;stats 12 4.7 1.3;con 99\r\n"},
      {Summary(0, {{"chkUnequal", "1"}}), "TINt;stats 10 5.2 1.1;stats 12 4.7 1.3;UNEqual\r\n"},
      {AfterAnova(3), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {AfterAnova(3, {{"chkUnequal", "1"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {AfterAnova(3, {{"txtSummary3", ""}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5\r\n"},
      {AfterAnova(4, {{"txtSummary23", "0.8"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 0.8\r\n"},
      {AfterAnova(4, {{"chkUnequal", "1"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;UNEqual\r\n"},
      // The s box shows what it shows; the command takes s from the mean square.
      {AfterAnova(3, {{"txtSummary22", "large"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {Columns(0, {{"chkSave", "1"}, {"cboInto", "X9"}}), "TINt 'Before' 'After';INTo X9\r\n"},
      {Columns(0, {{"chkSave", "0"}, {"cboInto", "X9"}}), "TINt 'Before' 'After'\r\n"},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
}

// The plot reads the interval's results back from a column, so the command gets "INTo X5" although
// no row ticks "Save". The macro's working columns follow from there, and the closing REMove lines
// take them away again; with "Keep columns" ticked those lines are missing, and so is "COM OFF".
TEST_F(Normal2CommandTest, TheMeansWithTheirConfidencePlot) {
  // The lists within one macro must match in length, as they are drawn against each other.
  // Counting n(v) as n values, the paired plot has 21 elements and 21 symbol sizes in X8. By
  // sample there are ten elements and 3 + 3 + 4 = 10 positions; the summary plot has nine and 3 +
  // 3 + 3 = 9. Adding an element means lengthening the matching lists as well.
  const GoldenRow kRows[] = {
      // Paired columns: the differences drawn beside both columns.
      {Columns(0, {{"chkPlot", "1"}, {"chkPaired", "1"}}),
       "TINt 'Before' 'After';PAIred;INTo X5\r\n"
       "REStore:COM OFF:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X5;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 \r\n"
       "enter X7;data %p9\r\n"
       "line X7 1 1 64\r\n"
       "symbol X7 14 1 64\r\n"
       "enter X8;data 0 0 1 4(0) 1 3(0)  24 2(0)  22 2(0)  24 2(0)  2\r\n"
       "X9='Before'-'After'\r\n"
       "LINe X9 1 1  70\r\n"
       "enter X6;data (1]12)\r\n"
       "LINe 'Before' 1 1  68\r\n"
       "symbol 'Before' 4 1 68\r\n"
       "LINe 'After' 1 1  69\r\n"
       "symbol 'After' 5 1 68\r\n"
       "PLOt 'Before''After'X9X6;xax  0  14;ove X7X8;href X7\r\n"
       "REMove X5-X10\r\n"
       "REMove L2\r\n"},
      // By sample, the factor's samples.
      {ByFactor(1, {{"chkPlot", "1"}, {"txtVariance", "2"}, {"Optseries0", "0"}, {"Optseries1", "1"}}),
       "ZINt 'Yield';by 'Variety';sde 2;INTo X5\r\n"
       "REStore:COM OFF:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X5;ELE 5 2 4 10 7 9 15 11 14 16 \r\n"
       "enter X8;data 3(.1) 3(.1) 4(0.1)\r\n"
       "LINe 'Yield' 1 1  68\r\n"
       "symbol 'Yield' 4 1 68\r\n"
       "enter L2;data   Diff H0\r\n"
       "enter X9;data 1 1 1 2 2 2 3 3 3 4\r\n"
       "fac X9 L2\r\n"
       "enter X7;data %p9\r\n"
       "name X7 'Summary\r\n"
       "line X7 1 1 65\r\n"
       "symbol X7 8 1 65\r\n"
       "name X8 'Sample\r\n"
       "PLOt X7X8;by X9;xax 0  4;ove 'Yield''Variety';href X7;fac\r\n"
       "REMove X5-X10\r\n"
       "REMove L2\r\n"},
      // Summary values; the working columns kept.
      {Summary(0, {{"chkPlot", "1"}, {"chkKeep", "1"}}),
       "TINt;stats 10 5.2 1.1;stats 12 4.7 1.3;INTo X5\r\n"
       "REStore:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X5;ELE 5 2 4 10 7 9 15 11 14 \r\n"
       "enter X7;data %p9\r\n"
       "name X7 'Summary\r\n"
       "line X7 1 1 1\r\n"
       "symbol X7 8 1 1\r\n"
       "enter L2;data 1st 2nd Diff.\r\n"
       "enter X9;data 3(1]3)\r\n"
       "fac X9 L2\r\n"
       "enter X8;data 3(1) 3(2) 3(0.1)\r\n"
       "name X8 'Sample\r\n"
       "PLOt X7X8;by X9;xax 0  3;href %p9;fac\r\n"},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
}

TEST_F(Normal2CommandTest, TheConfidenceLevelAndTheTest) {
  // "chkSigTest" alone decides whether "test" is sent, and the value goes exactly as typed: " 2"
  // keeps its blank and so gives two blanks after the word. "one" comes from an unticked
  // "chk2sided", but an unticked box without a test adds nothing.
  const GoldenRow kRows[] = {
      {Columns(0, {{"chkSigTest", "1"}, {"txtValue", "2"}, {"chk2sided", "0"}}), "TINt 'Before' 'After';test 2;one\r\n"},
      // A test asked for goes with an empty value too; "one-sided" only with a test.
      {Columns(0, {{"chkSigTest", "1"}, {"txtValue", ""}}), "TINt 'Before' 'After';test \r\n"},
      {Columns(0, {{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}}), "TINt 'Before' 'After';test ;one\r\n"},
      {Columns(0, {{"chkSigTest", "1"}, {"txtValue", " 2"}}), "TINt 'Before' 'After';test  2\r\n"},
      {Columns(0, {{"chk2sided", "0"}}), "TINt 'Before' 'After'\r\n"},
      {Columns(0, {{"chkSigTest", "0"}, {"txtValue", ""}}), "TINt 'Before' 'After'\r\n"},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
  // The confidence rows come from a helper shared with the other simple models, which needs the
  // command's text before and after the place of the level. The t interval ends in a line break.
  ExpectGolden(kNormal2Form, simple_testing::ConfidenceRows(Columns(0), "TINt 'Before' 'After'", "\r\n"), *view);
  // The variance command has no line break at its end, hence the empty tail.
  ExpectGolden(kNormal2Form, simple_testing::ConfidenceRows(Summary(2), "VAR;stats 10 1.1;stats 12 1.3", ""), *view);
}

TEST_F(Normal2CommandTest, TheZIntervalAndTheVariances) {
  // Each analysis sends just the figures it uses: z the size and mean (10 5.2), variances the size
  // and standard deviation (10 1.1). For z the spread comes from txtVariance, as "sde" or, with
  // the second option chosen, as "var". After an analysis of variance, z therefore takes neither s
  // nor the d.f. from the residual line. "Paired" and "Unequal variances" are dropped for both
  // analyses, even when ticked.
  const GoldenRow kRows[] = {
      {Normal2In(1, 0, {{"cboData", "X1"}, {"cboData2", "X2"}, {"txtVariance", "2.5"}}), "ZINt X1 X2;sde 2.5\r\n"},
      {Summary(1, {{"optVariance0", "0"}, {"optVariance1", "1"}, {"txtVariance", "1.44"}}),
       "ZINt;stats 10 5.2;stats 12 4.7;var 1.44\r\n"},
      {ByFactor(1, {{"txtVariance", " 2 "}, {"chkUnequal", "1"}, {"chkPaired", "1"}}),
       "ZINt 'Yield';by 'Variety';sde  2 \r\n"},
      {AfterAnova(4, {{"cboType", normal2_testing::Item(kNormal2Types, 1)}, {"txtVariance", "3"}}),
       "ZINt;stats 6 24.1;stats 6 21.9;sde 3\r\n"},
      {Summary(2, {{"chkSigTest", "1"}, {"txtValue", "1"}, {"chk2sided", "0"}}),
       "VAR;stats 10 1.1;stats 12 1.3;test 1;one"},
      // The variance command neither saves nor plots.
      {Summary(2, {{"chkSave", "1"}, {"cboInto", "X9"}, {"chkPlot", "1"}}), "VAR;stats 10 1.1;stats 12 1.3"},
      {Columns(2, {{"chkUnequal", "1"}, {"chkPaired", "1"}, {"cboConfidence", "80"}}), "VAR 'Before' 'After';con 80"},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
}

TEST_F(Normal2CommandTest, SFromTheResidualMeanSquareAndTheEfficiency) {
  // The message is the program's own wording, spelling and all.
  const std::string kEfficiency = "Efficiency must be a positive value between 0 and 1";
  // Taken from the constant, so these rows check which refusal comes, while the efficiency text
  // above is pinned letter for letter.
  const std::string kMeanSquare(kMeanSquareMessage);
  // s is the root of the mean square, with up to seven significant digits and no zero before the
  // point: 12.25 gives 3.5, 2.5 gives 1.581139 and 0.0004 gives .02. A value too large for a
  // double, such as 1e999, is refused like text. The efficiency must be above 0 and at most 1;
  // exactly 1, however written, adds no option. "0.8;QUIt" gets the separator message and not the
  // range message, so that check has to come first.
  const GoldenRow kRows[] = {
      {AfterAnova(3, {{"txtSummary2", "12.25"}}), "TINt;stats 6 24.1  3.5;stats 6 21.9  3.5;deg 15\r\n"},
      {AfterAnova(3, {{"txtSummary2", "2.5"}}), "TINt;stats 6 24.1  1.581139;stats 6 21.9  1.581139;deg 15\r\n"},
      {AfterAnova(3, {{"txtSummary2", "0.0004"}}), "TINt;stats 6 24.1  .02;stats 6 21.9  .02;deg 15\r\n"},
      {AfterAnova(3, {{"txtSummary2", "100000000"}}), "TINt;stats 6 24.1  10000;stats 6 21.9  10000;deg 15\r\n"},
      // A mean square that gives no s is refused, never sent as s itself.
      {AfterAnova(3, {{"txtSummary2", "0"}}), {}, kMeanSquare},
      {AfterAnova(4, {{"txtSummary2", "-4"}}), {}, kMeanSquare},
      {AfterAnova(3, {{"txtSummary2", "abc"}}), {}, kMeanSquare},
      {AfterAnova(4, {{"txtSummary2", "2.25x"}}), {}, kMeanSquare},
      {AfterAnova(3, {{"txtSummary2", "1e999"}}), {}, kMeanSquare},
      {AfterAnova(4, {{"txtSummary23", "1"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {AfterAnova(4, {{"txtSummary23", "1.0"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {AfterAnova(4, {{"txtSummary23", "0.8"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 0.8\r\n"},
      // The efficiency goes as typed, blanks kept; a decimal comma as a point.
      {AfterAnova(4, {{"txtSummary23", " 0.8"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff  0.8\r\n"},
      {AfterAnova(4, {{"txtSummary23", "8E-1 "}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 8E-1 \r\n"},
      {AfterAnova(4, {{"txtSummary23", "0,8"}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 0.8\r\n"},
      {AfterAnova(4, {{"txtSummary23", " 1 "}}), "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"},
      {AfterAnova(4, {{"txtSummary23", ""}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "0"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "-0.5"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "1.2"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "1e99"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "abc"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "0.8x"}}), {}, kEfficiency},
      {AfterAnova(4, {{"txtSummary23", "0.8;QUIt"}}), {},
       "The efficiency cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
}

// Refused rows have an empty command and the message expected in its place. An entry missing from
// its box is reported as missing before its value is judged: an empty mean square gives the
// summary message, not the one about mean squares.
TEST_F(Normal2CommandTest, RefusesMissingEntriesUnknownLevelsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kSummary = "The sample sizes, means and standard deviations must be specified";
  const std::string kSpread = "With this distribution you must give the values for the variances or standard deviations";
  // Builds the refusal for a typed ":" or ";", either of which would let an entry add an option or
  // a command of its own. The argument is the entry's name as the user reads it, so a row also
  // proves that the right box is blamed.
  const auto kAltered = [](const std::string& what) {
    return what + " cannot contain \":\" or \";\" outside a name in apostrophes";
  };
  // The entries required depend on the analysis: t needs size, mean and spread, z size and mean,
  // variances size and standard deviation. The z spread must be one number, so "2 3" and "2;QUIt"
  // both get the message for a missing spread and never reach the separator check. A line break
  // has a message of its own.
  const GoldenRow kRows[] = {
      {Normal2In(0, 0, {{"cboData", "X1"}}), {}, "Two data columns must be specified"},
      {Normal2In(2, 0, {{"cboData2", "X1"}}), {}, "Two data columns must be specified"},
      {Normal2In(0, 1, {{"cboFactor", "X4"}}), {}, "A data column must be specified"},
      {Normal2In(0, 1, {{"cboData", "X3"}}), {}, "With this layout a factor column must be specified"},
      {ByFactor(0, {{"cboFactorValue", "A"}}), {}, std::string(kNormal2OneLevelMessage)},
      {ByFactor(1, {{"cboFactorValue2", "B"}, {"txtVariance", "1"}}), {}, std::string(kNormal2OneLevelMessage)},
      // A level that is none of the factor's is not sent as level 0.
      {ByFactor(0, {{"cboFactorValue", "A"}, {"cboFactorValue2", "D"}}), {}, UnknownLevelMessage("D", "X4(Variety)")},
      {Columns(1), {}, kSpread},
      {Columns(1, {{"txtVariance", "2 3"}}), {}, kSpread},
      {Columns(1, {{"txtVariance", "2;QUIt"}}), {}, kSpread},
      {Summary(0, {{"txtSummary22", ""}}), {}, kSummary},
      {AfterAnova(3, {{"txtSummary21", ""}}), {}, kSummary},
      {AfterAnova(4, {{"txtSummary2", ""}}), {}, kSummary},
      {Summary(1, {{"txtSummary1", ""}, {"txtVariance", "2"}}), {},
       "The sample sizes, means and standard deviation (or variance)must be specified"},
      {Summary(2, {{"txtSummary20", ""}}), {}, "The sample sizes and standard deviations must be specified"},
      {Columns(0, {{"cboData", "X1;QUIt"}}), {}, kAltered("The data column")},
      {Columns(0, {{"cboData2", "X2\nQUIt"}}), {}, "The second data column cannot contain a line break"},
      {Summary(0, {{"txtSummary21", "4.7;QUIt"}}), {}, kAltered("The second mean")},
      {AfterAnova(3, {{"txtSummary3", "15:QUIt"}}), {}, kAltered("The residual degrees of freedom")},
      {Summary(2, {{"txtSummary0", "10;QUIt"}}), {}, kAltered("The first sample size")},
      {Columns(0, {{"chkSigTest", "1"}, {"txtValue", "0;QUIt"}}), {}, kAltered("The test value")},
      {Columns(0, {{"cboConfidence", "90;QUIt"}}), {}, kAltered("The confidence level")},
      {ByFactor(0, {{"cboFactor", "X4;QUIt"}}), {}, kAltered("The factor")},
  };
  ExpectGolden(kNormal2Form, kRows, *view);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
