// The sample size and power command from the dialogue's values: the worked examples of each
// calculation and every refusal as golden rows, the boxes each calculation reads, the relative
// risk the form shows, and the warning of a relative risk of 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/distributions/sample_size/sample_size_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Empty;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::NoWorksheet;

// The data kind (0 means, 1 proportions) and function chosen, with the changes.
Changes Calculate(int kind, int function, Changes changes) {
  // Sets both options of one group and all four of the other, so a row never leaves two ticked in
  // a group. Calculate(0, 2, ...) gives optData0 "1", optData1 "0", optFunction2 "1" and the other
  // three functions "0".
  for (int k = 0; k < 2; ++k) changes.emplace("optData" + std::to_string(k), k == kind ? "1" : "0");
  for (int f = 0; f < 4; ++f) changes.emplace("optFunction" + std::to_string(f), f == function ? "1" : "0");
  return changes;
}
Changes Means(int function, Changes changes) { return Calculate(0, function, std::move(changes)); }
Changes Proportions(int function, Changes changes) { return Calculate(1, function, std::move(changes)); }

// X1-X5 hold 24 values each; X6-X12 are empty.
class SampleSizeCommandTest : public ::testing::Test {
 protected:
  // Five filled columns are followed by seven empty ones, which makes X12 the highest empty column
  // and so the temporary column most rows expect. The 24 rows are also the limit that the refusal
  // row with 25 values runs past.
  TermWorksheetView view{TermWorksheet({Variate(), Variate(), Variate(), Variate(), Variate()}, 7, 24)};
};

// Pins the exact command text for each calculation. Boxes a row does not mention keep the form's
// starting values, which is where "STD 1" and "SIG 0.05" come from when nothing sets them.
TEST_F(SampleSizeCommandTest, TheWorkedExamples) {
  // For the means the options follow the order first, second, base, significance of
  // EnableDataBoxes: the sample size gives NDF, POW, STD, SIG. For the proportions Proportion 1
  // goes ahead of the power and the relative risk. " ONE " is added when chkTwoSided is "0", and a
  // save target follows the first word, as in "POW X7".
  const GoldenRow kRows[] = {
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}}), "SIZ ;NDF 0.5;POW 0.9;STD 1;SIG 0.05"},
      {Means(kCalcPower, {{"txtData2", "20"}, {"txtData3", "1.5"}, {"txtData0", "2"}, {"chkTwoSided", "0"},
                          {"chkSave", "1"}, {"cboInto", "X7"}}),
       "POW X7;SIZ 20;NDF 1.5;STD 2;SIG 0.05; ONE "},
      {Means(kCalcDifference, {{"txtData2", "10 20 30"}, {"txtData4", "0.8"}}),
       "ENTer X12;DATa 10 20 30\r\nNDF ;SIZ X12;POW 0.8;STD 1;SIG 0.05:remove X12"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.2"}, {"txtData6", "0.1"}, {"txtData4", "0.9"}}),
       "SIZ ; PRO ;PAR 0.2;POW 0.9;REL  2;SIG 0.05"},
      {Proportions(kCalcPower, {{"txtData2", "100"}, {"txtData5", "0.1"}, {"txtData6", "0.2 0.3"}}),
       "Restore:warn off\r\nENTer X12;DATa 0.2 0.3\r\nX12 = 0.1/X12\r\n"
       "POW ; PRO ;SIZ 100;PAR 0.1;REL X12;SIG 0.05:remove X12"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1"}, {"txtData6", "X5"}, {"txtData4", "0.9"}}),
       "Restore:warn off\r\nX12 = 0.1/X5\r\nSIZ ; PRO ;PAR 0.1;POW 0.9;REL X12;SIG 0.05:remove X12"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1 0.2"}, {"txtData7", "2"}, {"txtData4", "0.9"}}),
       "ENTer X12;DATa 0.1 0.2\r\nSIZ ; PRO ;PAR X12;POW 0.9;REL 2;SIG 0.05:remove X12"},
      {Proportions(kCalcRelativeRisk, {{"txtData2", "200"}, {"txtData5", "0.1"}, {"txtData4", "0.8"},
                                       {"chkTwoSided", "0"}, {"chkSave", "1"}, {"cboInto", "K3"}}),
       "REL K3; PRO ;SIZ 200;PAR 0.1;POW 0.8;SIG 0.05; ONE "},
      {Means(kCalcSampleSize, {{"txtData3", "X3"}, {"txtData4", "0.9"}}), "SIZ ;NDF X3;POW 0.9;STD 1;SIG 0.05"},
  };
  // The rows with several values or a column in Proportion 2 need a relative risk for each value.
  // "0.2 0.3" is entered into X12 and then replaced there by 0.1/X12, so one temporary column
  // serves both steps; X5 is divided straight into X12 and stays unchanged. A column given as the
  // difference, X3, goes into the option without a temporary column.
  ExpectGolden(kSampleSizeForm, kRows, *view);
}

// Guards against tidying the typed text on its way to the command. "0.9 " has to arrive as "POW
// 0.9 ;" with its blank, and 5E-1 must not be rewritten as 0.5; the decimal comma is the one
// character exchanged.
TEST_F(SampleSizeCommandTest, EachValueGoesAsTypedItsDecimalCommaAsAPoint) {
  const GoldenRow kRows[] = {
      {Means(kCalcSampleSize, {{"txtData3", " 0.5"}, {"txtData4", "0.9 "}}), "SIZ ;NDF  0.5;POW 0.9 ;STD 1;SIG 0.05"},
      {Means(kCalcSampleSize, {{"txtData3", "5E-1"}, {"txtData4", "0.9"}, {"txtData1", " .05 "}}),
       "SIZ ;NDF 5E-1;POW 0.9;STD 1;SIG  .05 "},
      {Means(kCalcSampleSize, {{"txtData3", "0,5"}, {"txtData4", "0,9"}, {"txtData0", "1,5"}}),
       "SIZ ;NDF 0.5;POW 0.9;STD 1.5;SIG 0.05"},
      {Means(kCalcPower, {{"txtData2", " 20"}, {"txtData3", "1.5"}}), "POW ;SIZ  20;NDF 1.5;STD 1;SIG 0.05"},
      // A column keeps its blanks too, in the option and in the relative risks' line.
      {Means(kCalcSampleSize, {{"txtData3", " X3"}, {"txtData4", "0.9"}}), "SIZ ;NDF  X3;POW 0.9;STD 1;SIG 0.05"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0,1"}, {"txtData6", " X5"}, {"txtData4", "0.9"}}),
       "Restore:warn off\r\nX12 = 0.1/ X5\r\nSIZ ; PRO ;PAR 0.1;POW 0.9;REL X12;SIG 0.05:remove X12"},
      // A relative risk typed in place of Proportion 2.
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1 0.2"}, {"txtData7", " 2"}, {"txtData4", "0.9"}}),
       "ENTer X12;DATa 0.1 0.2\r\nSIZ ; PRO ;PAR X12;POW 0.9;REL  2;SIG 0.05:remove X12"},
  };
  // A typed " 2" and a quotient shown as " 2" lead to the same "REL  2", so the command takes the
  // box's text as it stands in both cases. A typed "2" without the blank gives "REL 2" in the
  // worked examples.
  ExpectGolden(kSampleSizeForm, kRows, *view);
}

// Covers two choices that affect each other: where the result is saved, and which empty column may
// be borrowed for several values.
TEST_F(SampleSizeCommandTest, TheSaveTargetAndTheTemporaryColumn) {
  // The save box counts in two different ways. As a target it matters only with chkSave ticked and
  // a text that is not blank; as a name to keep clear of it matters even unticked, which is why
  // X12 in cboInto moves the temporary column to X11.
  const GoldenRow kRows[] = {
      // "Save results" with nothing to save into saves nothing; unticked, the box is passed over.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"chkSave", "1"}, {"cboInto", " "}}),
       "SIZ ;NDF 0.5;POW 0.9;STD 1;SIG 0.05"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"cboInto", "X7"}}),
       "SIZ ;NDF 0.5;POW 0.9;STD 1;SIG 0.05"},
      // A named column's list item goes as its reference.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"chkSave", "1"}, {"cboInto", "X8(Result)"}}),
       "SIZ X8;NDF 0.5;POW 0.9;STD 1;SIG 0.05"},
      // The temporary column is none the save box names, ticked or not, nor one an entry names.
      {Means(kCalcDifference, {{"txtData2", "10 20"}, {"txtData4", "0.8"}, {"cboInto", "X12"}}),
       "ENTer X11;DATa 10 20\r\nNDF ;SIZ X11;POW 0.8;STD 1;SIG 0.05:remove X11"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1"}, {"txtData6", "X12"}, {"txtData4", "0.9"}}),
       "Restore:warn off\r\nX11 = 0.1/X12\r\nSIZ ; PRO ;PAR 0.1;POW 0.9;REL X11;SIG 0.05:remove X11"},
      // One-sided with a temporary column.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.8 0.9"}, {"chkTwoSided", "0"}}),
       "ENTer X12;DATa 0.8 0.9\r\nSIZ ;NDF 0.5;POW X12;STD 1;SIG 0.05; ONE :remove X12"},
      // Several values of the significance level, each in range.
      {Means(kCalcPower, {{"txtData2", "20"}, {"txtData3", "1"}, {"txtData1", "0.01  0.05"}}),
       "ENTer X12;DATa 0.01  0.05\r\nPOW ;SIZ 20;NDF 1;STD 1;SIG X12:remove X12"},
      // A relative risk of 1 only warns when the power is asked for.
      {Proportions(kCalcPower, {{"txtData2", "100"}, {"txtData5", "0.3"}, {"txtData6", "0.3"}}),
       "POW ; PRO ;SIZ 100;PAR 0.3;REL  1;SIG 0.05"},
      // The standard deviation is the means': hidden for the proportions, it is not asked for.
      {Proportions(kCalcSampleSize, {{"txtData0", ""}, {"txtData5", "0.2"}, {"txtData6", "0.1"}, {"txtData4", "0.9"}}),
       "SIZ ; PRO ;PAR 0.2;POW 0.9;REL  2;SIG 0.05"},
      {Proportions(kCalcSampleSize, {{"txtData0", "-1"}, {"txtData5", "0.2"}, {"txtData6", "0.1"}, {"txtData4", "0.9"}}),
       "SIZ ; PRO ;PAR 0.2;POW 0.9;REL  2;SIG 0.05"},
  };
  // The significance level is neither first nor second in SampleSizeBoxes, yet several values of
  // it travel through a temporary column like those of the other boxes. Both blanks of "0.01
  // 0.05" are carried into the DATa line.
  ExpectGolden(kSampleSizeForm, kRows, *view);
}

// The highest empty column bears the user's name 'Later': with X6-X12 empty the temporary column is
// X11 (it used to be X12, and its removal took the name with it); with X6 the only empty column it
// takes X6, and its removal gives 'Later' back (":remove X6" used to wipe it).
TEST(SampleSizeTemporaryColumn, KeepsOffAUsersNameWhileAnotherColumnIsFree) {
  // The first member is the number of empty columns after the five filled ones: 7 makes X12 the
  // last column, 1 makes it X6.
  const std::pair<std::int32_t, std::string> kEmptyColumns[] = {
      {7, "ENTer X11;DATa 10 20 30\r\nNDF ;SIZ X11;POW 0.8;STD 1;SIG 0.05:remove X11"},
      {1, "ENTer X6;DATa 10 20 30\r\nNDF ;SIZ X6;POW 0.8;STD 1;SIG 0.05:remove X6:NAMe X6 'Later'"},
  };
  for (const auto& [empty, command] : kEmptyColumns) {
    // Built afresh for each row, so that the name given in one pass does not carry into the next.
    worksheet::Worksheet ws = TermWorksheet({Variate(), Variate(), Variate(), Variate(), Variate()}, empty, 24);
    // A name does not fill a column. It stays available for temporary use, but is chosen only
    // after the unnamed empty ones, and the name has to be given back with NAMe because the
    // removal takes it.
    ws.columns.back().name = "Later";
    const TermWorksheetView view(ws);
    const GoldenRow kRows[] = {{Means(kCalcDifference, {{"txtData2", "10 20 30"}, {"txtData4", "0.8"}}), command}};
    ExpectGolden(kSampleSizeForm, kRows, *view);
  }
}

// The rows run from conflicts between columns and several values, through a worksheet with no
// column to spare, to the standard deviation, the significance level, the power, entries that are
// not numbers, the proportions and the relative risk. Too many values and separators inside typed
// text come last. The empty braces in second place mean that no command is built.
TEST_F(SampleSizeCommandTest, EachRefusal) {
  // Reached by naming X6-X12 in the save box. That covers all seven empty columns, and since a
  // column named there is not borrowed, none is left for the temporary values.
  const std::string kNoFreeColumn =
      "No free columns in the worksheet.\r\nEither remove some columns or resize the worksheet.  Then try the dialogue "
      "again";
  // The power has a message for each way of being wrong. This one is for 0, also when it is one of
  // several values as in "0.5 0", so the lower end of the range is excluded.
  const std::string kPowerLow = "Now you are too pessimistic. Give a value for the power that is greater than 0";
  // Given for 1 as well as for 1.2, so the upper end is excluded too, and for "1 0.9", where one
  // value out of range is enough to refuse the entry.
  const std::string kPowerHigh = "Please curb your lust for POWER and give a value that is less than 1";
  // For a single entry that cannot be read as a number, such as "0.9x", and for an empty box,
  // which comes before any question of range. One bad value among several, as in "0.9 abc", gets
  // the shorter message naming the box.
  const std::string kPowerNotANumber = "The power must be a number between 0 and 1";
  // Both kinds of conflict are about the whole calculation, not one box: X3 beside X4, X3 beside
  // "0.5 0.9", and "10 20" beside "0.5 1" are each refused although either entry alone would pass.
  // X1-X3 is refused within a single box, because a range stands for more than one column.
  const GoldenRow kRows[] = {
      {Means(kCalcSampleSize, {{"txtData3", "X3"}, {"txtData4", "X4"}}), {}, "Only one parameter can contain a column"},
      {Means(kCalcSampleSize, {{"txtData3", "X1-X3"}, {"txtData4", "0.9"}}), {}, "Only one parameter can contain a column"},
      {Means(kCalcSampleSize, {{"txtData3", "X3"}, {"txtData4", "0.5 0.9"}}), {},
       "One parameter can contain either multiple values, or a column of values.  You can not have both at the same "
       "time."},
      {Means(kCalcPower, {{"txtData2", "10 20"}, {"txtData3", "0.5 1"}}), {},
       "Only one parameter can contain multiple values"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.8 0.9"}, {"cboInto", "X6-X12"}}), {}, kNoFreeColumn},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1"}, {"txtData6", "X5"}, {"txtData4", "0.9"}, {"cboInto", "X6-X12"}}),
       {}, kNoFreeColumn},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData0", ""}}), {},
       "must set both Standard deviation and Significance level"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.2"}, {"txtData6", "0.1"}, {"txtData4", "0.9"}, {"txtData1", " "}}),
       {}, "must set both Standard deviation and Significance level"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData0", "0"}}), {},
       "Standard deviation must be greater than 0"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData0", "-2"}}), {},
       "Standard deviation must be greater than 0"},
      // A value with letters after its number is none.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData0", "2x"}}), {},
       "Standard deviation must be greater than 0"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData1", "0.05x"}}), {},
       "Significance level must be greater than 0 and less than 1"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData1", "0"}}), {},
       "Significance level must be greater than 0 and less than 1"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"txtData1", "1"}}), {},
       "Significance level must be greater than 0 and less than 1"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0"}}), {}, kPowerLow},
      // A power that is no number is a typing error, not a pessimist's.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "abc"}}), {}, kPowerNotANumber},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9x"}}), {}, kPowerNotANumber},
      {Proportions(kCalcRelativeRisk, {{"txtData2", "200"}, {"txtData5", "0.1"}, {"txtData4", ""}}), {},
       kPowerNotANumber},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "1"}}), {}, kPowerHigh},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "1.2"}}), {}, kPowerHigh},
      // Several values are each a value: "1 0.9" holds 1, "0.5 0" holds 0 (not 0.50).
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "1 0.9"}}), {}, kPowerHigh},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.5 0"}}), {}, kPowerLow},
      // A value among several that is no number is refused naming its box.
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9 abc"}}), {}, "The power must be a number"},
      {Means(kCalcDifference, {{"txtData2", "10 2O"}, {"txtData4", "0.9"}}), {}, "The sample size must be a number"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5 1,5"}, {"txtData4", "0.9"}}), {}, "The difference must be a number"},
      {Means(kCalcPower, {{"txtData2", "20"}, {"txtData3", "1"}, {"txtData1", "0.05 1"}}), {},
       "Significance level must be greater than 0 and less than 1"},
      {Proportions(kCalcRelativeRisk, {{"txtData2", "20"}, {"txtData5", "1"}, {"txtData4", "0.9"}}), {},
       "Proportion 1 must be greater than 0 and less than 1"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1 1"}, {"txtData7", "2"}, {"txtData4", "0.9"}}), {},
       "Proportion 1 must be greater than 0 and less than 1"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1"}, {"txtData6", "0"}, {"txtData4", "0.9"}}), {},
       "Proportion 2 must be greater than 0 and less than 1"},
      {Proportions(kCalcPower, {{"txtData2", "20"}, {"txtData5", "0.1"}, {"txtData6", "0.2 1"}}), {},
       "Proportion 2 must be greater than 0 and less than 1"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1 0.2"}, {"txtData7", "0"}, {"txtData4", "0.9"}}), {},
       "Relative risk is zero.  Please check the dialogue"},
      // Equal proportions need an infinite sample size.
      {Proportions(kCalcSampleSize, {{"txtData5", "0.3"}, {"txtData6", "0.3"}, {"txtData4", "0.9"}}), {},
       "Relative risk is 1.  This needs an infinite sample size!"},
      {Proportions(kCalcSampleSize, {{"txtData5", "0.1 0.2"}, {"txtData7", "1"}, {"txtData4", "0.9"}}), {},
       "Relative risk is 1.  This needs an infinite sample size!"},
      // More values than a column holds.
      {Means(kCalcDifference, {{"txtData2", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25"},
                               {"txtData4", "0.9"}}),
       {}, "A column of the worksheet holds 24 values: give fewer values"},
      // Typed text never alters the command.
      {Means(kCalcSampleSize, {{"txtData3", "0.5;QUIt"}, {"txtData4", "0.9"}}), {},
       "The difference cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}, {"chkSave", "1"}, {"cboInto", "X7:QUIt"}}), {},
       "The column or constant to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // Two rows are easy to misread. "10 2O" ends in the letter O, so its second value is no number.
  // "0.5 1,5" is refused although "1,5" alone is accepted as 1.5, so the decimal comma is taken
  // only in a single value. A semicolon or colon in a box is refused because those characters
  // separate the parts of a command.
  ExpectGolden(kSampleSizeForm, kRows, *view);
}

// Shows that a worksheet is needed for the temporary column and not for the calculation itself. A
// single value goes directly into its option, while "0.8 0.9" would have to be entered somewhere.
TEST_F(SampleSizeCommandTest, WithoutAWorksheetSingleValuesGoAndSeveralFindNoColumn) {
  const GoldenRow kRows[] = {
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.9"}}), "SIZ ;NDF 0.5;POW 0.9;STD 1;SIG 0.05"},
      {Means(kCalcSampleSize, {{"txtData3", "0.5"}, {"txtData4", "0.8 0.9"}}), {},
       "No free columns in the worksheet.\r\nEither remove some columns or resize the worksheet.  Then try the "
       "dialogue again"},
  };
  // With no worksheet the refusal has the same wording as with a worksheet whose columns are all
  // taken, so callers do not meet a separate case.
  ExpectGolden(kSampleSizeForm, kRows, NoWorksheet());
}

TEST_F(SampleSizeCommandTest, MessagesArePlainBoxesAndARelativeRiskOfOneWarnsForThePower) {
  // Two columns are enough to get a refusal here; the row stands for the style of the box, while
  // the wording is covered by the refusal table.
  const CommandOutcome refused = BuildFrom(kSampleSizeForm, Means(kCalcSampleSize, {{"txtData3", "X3"}, {"txtData4", "X4"}}), *view);
  EXPECT_EQ(refused.refusalStyle, BoxStyle::kInformation);
  const CommandOutcome power = BuildFrom(
      kSampleSizeForm, Proportions(kCalcPower, {{"txtData2", "100"}, {"txtData5", "0.3"}, {"txtData6", "0.3"}}), *view);
  // 0.3 over 0.3 is 1. With the sample size as the result that is a refusal, but with the power it
  // comes back as a note beside a command that can still be sent, so both parts are checked.
  EXPECT_FALSE(power.Refused());
  EXPECT_THAT(power.notes, ::testing::ElementsAre(CommandNote{"Relative risk is 1.  This needs an infinite sample size!",
                                                              BoxStyle::kInformation}));
  const CommandOutcome saved = BuildFrom(
      kSampleSizeForm, Means(kCalcPower, {{"txtData2", "20"}, {"txtData3", "1"}, {"chkSave", "1"}, {"cboInto", "X7"}}),
      *view);
  // ASSERT rather than EXPECT, since the next line dereferences the optional. Saving into X7 also
  // asks for the worksheet to be scrolled to that column.
  ASSERT_TRUE(saved.scrollTo.has_value());
  EXPECT_EQ(saved.scrollTo->elements, "X7");
  EXPECT_TRUE(saved.notes.empty());
}

// Calls the overload that takes plain texts, so the choice of boxes is tested without a form or a
// worksheet.
TEST(SampleSizeBoxesTest, EachCalculationReadsItsBoxes) {
  // The expected boxes are written by position: first, second, base, powerInUse, proportion2InUse,
  // relativeRiskInUse, filled. The last four are all bool, so a swapped pair would still compile,
  // and a new field in the struct has to be added at its end or these rows revised.
  const struct {
    bool proportions;
    int function;
    std::string proportion1;
    std::optional<SampleSizeBoxes> boxes;
  } kCases[] = {
      {false, kCalcSampleSize, "0.1", SampleSizeBoxes{kDifferenceBox, kPowerBox, kSdBox, true, false, false, true}},
      {false, kCalcDifference, "0.1", SampleSizeBoxes{kSampleSizeBox, kPowerBox, kSdBox, true, false, false, false}},
      {false, kCalcPower, "0.1", SampleSizeBoxes{kSampleSizeBox, kDifferenceBox, kSdBox, false, false, false, false}},
      {false, kCalcRelativeRisk, "0.1", std::nullopt},
      {true, kCalcSampleSize, "0.1", SampleSizeBoxes{kProportion2Box, kPowerBox, kProportion1Box, true, true, false, true}},
      {true, kCalcPower, "0.1", SampleSizeBoxes{kSampleSizeBox, kProportion2Box, kProportion1Box, false, true, false, false}},
      {true, kCalcRelativeRisk, "0.1", SampleSizeBoxes{kSampleSizeBox, kPowerBox, kProportion1Box, true, false, false, false}},
      {true, kCalcDifference, "0.1", std::nullopt},
      // Several values or a column in Proportion 1: the relative risk is typed in place of Proportion 2.
      {true, kCalcSampleSize, " 0.1 0.2 ", SampleSizeBoxes{kRelativeRiskBox, kPowerBox, kProportion1Box, true, false, true, true}},
      {true, kCalcPower, "X5", SampleSizeBoxes{kSampleSizeBox, kRelativeRiskBox, kProportion1Box, false, false, true, false}},
      {true, kCalcRelativeRisk, "0.1 0.2", SampleSizeBoxes{kSampleSizeBox, kPowerBox, kProportion1Box, true, false, false, false}},
      // A blank significance level keeps OK disabled.
      {false, kCalcSampleSize, "", SampleSizeBoxes{kDifferenceBox, kPowerBox, kSdBox, true, false, false, false}},
  };
  for (const auto& c : kCases) {
    // Difference, power and relative risk typed; the sample size empty (as the form starts).
    std::array<std::string, kSampleSizeBoxes> texts = {"1", "0.05", "", "0.5", "0.9", c.proportion1, "0.2", "2"};
    // An empty Proportion 1 in a row serves as the signal to blank the significance level. It does
    // not disturb the result, because the row that uses it is for the means, where the base is the
    // standard deviation.
    if (c.proportion1.empty()) texts[kSignificanceBox] = " ";
    const std::optional<SampleSizeBoxes> boxes = EnableDataBoxes(c.proportions, c.function, texts);
    SCOPED_TRACE(std::to_string(c.proportions) + " " + std::to_string(c.function) + " '" + c.proportion1 + "'");
    // Stops the test here on a mismatch, because the comparisons below dereference both optionals.
    ASSERT_EQ(boxes.has_value(), c.boxes.has_value());
    // Both are absent at this point, as expected for the two pairs without a calculation, so there
    // is nothing further to compare.
    if (!boxes) continue;
    EXPECT_EQ(boxes->first, c.boxes->first);
    EXPECT_EQ(boxes->second, c.boxes->second);
    EXPECT_EQ(boxes->base, c.boxes->base);
    EXPECT_EQ(boxes->powerInUse, c.boxes->powerInUse);
    EXPECT_EQ(boxes->proportion2InUse, c.boxes->proportion2InUse);
    EXPECT_EQ(boxes->relativeRiskInUse, c.boxes->relativeRiskInUse);
    EXPECT_EQ(boxes->filled, c.boxes->filled);
  }
}

// Separates the three answers of RelativeRiskText: a text to show, an empty text that clears the
// box, and nullopt, which leaves the user's entry alone.
TEST(SampleSizeBoxesTest, TheRelativeRiskBoxShowsTheQuotientOrWhatItIsMadeOf) {
  // The quotient rows fix the rounding to single precision, where a third appears as " 0.3333333",
  // and the leading blank. 1E300 over 1E-300 is infinite as a double and 1E400 is beyond the range
  // of a double, so both must end in an empty box and not in a text such as "inf".
  const struct {
    int kind;
    std::string proportion1;
    std::string proportion2;
    std::optional<std::string> shown;
  } kCases[] = {
      {1, "0.2", "0.1", " 2"},
      {1, "0.1", "0.2", " 0.5"},
      {1, "0.1", "0.3", " 0.3333333"},
      {1, " 0.1 ", "X5", "0.1/Prob2"},
      {1, "0.1", "0.2 0.3", "0.1/Prob2"},
      // No quotient: the box is emptied and the dialogue goes on.
      {1, "0.1", "0", ""},
      {1, "0.1", "", ""},
      {1, "0.1", "abc", ""},
      {1, "1E300", "1E-300", ""},
      {1, "1E400", "0.1", ""},
      // Proportion 1 of several values or a column: the relative risk is the user's.
      {1, "0.1 0.2", "0.2", std::nullopt},
      {1, "X3", "0.2", std::nullopt},
      {0, "0.2", "0.1", std::nullopt},
  };
  for (const auto& c : kCases) {
    // The function is fixed at the sample size because RelativeRiskText does not look at it; the
    // kind and the two proportions are what the answer depends on.
    const ControlValues values =
        dialogues::testing::ValuesFrom(kSampleSizeForm, Calculate(c.kind, kCalcSampleSize,
                                                       {{"txtData5", c.proportion1}, {"txtData6", c.proportion2}}));
    // Compares optionals, so "" and nullopt count as different. Mixing them up would either wipe a
    // typed relative risk or leave an outdated quotient in the box.
    EXPECT_EQ(RelativeRiskText(values), c.shown) << c.proportion1 << " / " << c.proportion2;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
