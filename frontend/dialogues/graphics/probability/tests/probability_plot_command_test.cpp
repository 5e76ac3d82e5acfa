// The probability plot dialogue's builder: its choices to the macro, byte for byte, over a real
// worksheet file with X1 "height" holding data and X2 to X9 empty.

#include "frontend/dialogues/graphics/probability/probability_plot_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/graphics/probability/probability_plot_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/macros/tests/probability_plot_example.h"

namespace tolvar::dialogues::graphics {
namespace {

using macros::testing::Edited;
using macros::testing::ExponentialExample;
using macros::testing::kExample;
using macros::testing::kExamplePlot;
using dialogues::testing::ColumnSpec;
using dialogues::testing::GoldenRow;

// Gives each test a worksheet of a chosen size, opened from a file into the view that the builder
// reads. Open has to run before anything is built, because the number of free columns decides
// whether there is a macro at all.
class ProbabilityPlotCommandTest : public ::testing::Test {
 protected:
  // X1 "height" with data, then `freeColumns` empty ones, the last named `lastName`.
  void Open(int freeColumns, const std::string& lastName = {}) {
    std::vector<ColumnSpec> columns = {{"height", 12}};
    // The added entries are default ones, without name or data, and count as free columns. Open(8)
    // gives nine columns, X1 to X9.
    columns.resize(1 + freeColumns);
    // The last entry is a free column only if freeColumns is at least 1; with 0 it would be
    // "height" itself, and the name would be overwritten. The default empty name leaves the column
    // unnamed.
    columns.back().name = lastName;
    files.Open(view, dialogues::testing::WorksheetWithColumns(columns));
  }

  // Declared before the view, so it is constructed first and destroyed last.
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

// Each row lists the controls that differ from the form's starting values, then the macro expected
// and, for a refusal, an empty macro and the message. A digit after a name is the control's index,
// so "TxtLimit1" is the upper limit. Rows that choose another distribution also clear "OptProb1",
// because Normal is chosen at the start and the values are set one by one.
TEST_F(ProbabilityPlotCommandTest, ChoicesToTheMacro) {
  Open(8);
  // The lower limit is 0 here because the row that uses this text sets only the upper box, and the
  // lower one starts at "0".
  const std::string kLimitsPlot =
      "plot X2X3;nol;href %p9;vref X9;yaxis 0 100;TITle \"Normal Probability Plot of height\"";
  // The expected texts are written as edits of kExample, so a row shows only what its choices
  // change. Limits of "5" and "5,0" are the same number, and the plot then goes without an axis
  // option. List choices arrive as positions from 0: Vertical, Solid and Light Grey give "2 1 15",
  // and Small Dot, "2,5" and Black give "8 2.5 0", the comma sent as a point. Ticking
  // "ChkLineSymbol" alone already changes the line from "1 1 76" to " 1 1 12", since the lists
  // start at Dark Blue.
  const GoldenRow kRows[] = {
      {{{"cboYvar", "X1(height)"}}, kExample},
      {{{"cboYvar", "X1"}}, kExample},
      {{{"cboYvar", "X1(height)"}, {"OptProb0", "1"}, {"OptProb1", "0"}, {"Chk1to1", "1"}},
       Edited(kExample,
              {{"name X3 'Normal", "name X3 'Percent"},
               {"X7(1) = mean(X2):X7(2) = sde(X2)", "X9=X8"},
               {"per X8X9;nodis;nor X7", ""},
               {"per X3X3;nodis;nor X7", ""},
               {kExamplePlot, "plot X2X3;nol;href %p9;vref X9;TITle \"Percent Probability Plot of height\""}})},
      {{{"cboYvar", "X1(height)"}, {"OptProb3", "1"}, {"OptProb1", "0"}},
       ExponentialExample()},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit1", "100"}},
       Edited(kExample, {{kExamplePlot, kLimitsPlot}})},
      // Limits typed, then hidden again: not applied.
      {{{"cboYvar", "X1(height)"}, {"TxtLimit1", "100"}}, kExample},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit0", " 2"}, {"TxtLimit1", "8 "}},
       Edited(kExample, {{kExamplePlot,
                          "plot X2X3;nol;href %p9;vref X9;yaxis  2 8 ;TITle \"Normal Probability Plot of height\""}})},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit0", "-1.0"}, {"TxtLimit1", "1E2"}},
       Edited(kExample, {{kExamplePlot,
                          "plot X2X3;nol;href %p9;vref X9;yaxis -1.0 1E2;TITle \"Normal Probability Plot of height\""}})},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit0", "5"}, {"TxtLimit1", "5,0"}}, kExample},
      {{{"cboYvar", "X1(height)"}, {"ChkXaxis", "1"}, {"chkLimits", "1"}, {"TxtLimit1", "100"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X3 11 1 12"},
                         {"LINe X2 1 1 76", "LINe X3 1 1 76"},
                         {kExamplePlot,
                          "plot X3X2;nol;vref %p9;href X9;xaxis 0 100;TITle \"Normal Probability Plot of height\""}})},
      {{{"cboYvar", "X1(height)"}, {"Chk1to1", "1"}},
       Edited(kExample, {{"name X3 'Normal+", "enter S1;data x"},
                         {kExamplePlot, "plot X2S1X3;nol;href %p9;vref X9;TITle \"Normal Probability Plot of height\""},
                         {"rem X4-X9X2X3", "rem S1:rem X4-X9X2X3"}})},
      {{{"cboYvar", "X1(height)"}, {"ChkKeep", "1"}}, Edited(kExample, {{"rem X4-X9X2X3", "rem X4-X9"}})},
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"cboLineType", "None"}, {"cboSymbolType", "None"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  0"}, {"LINe X2 1 1 76", "LINe X2  0"}})},
      {{{"cboYvar", "X1(height)"},
        {"ChkLineSymbol", "1"},
        {"cboLineStyle", "Dashed"},
        {"cboLineColour", "Red"},
        {"txtSymbolSize", "3"},
        {"cboSymbolColour", "Red"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  1 3 1"}, {"LINe X2 1 1 76", "LINe X2  1 2 1"}})},
      {{{"cboYvar", "X1(height)"},
        {"ChkLineSymbol", "1"},
        {"cboLineType", "Vertical"},
        {"cboLineColour", "Light Grey"},
        {"cboSymbolType", "Small Dot"},
        {"txtSymbolSize", "2,5"},
        {"cboSymbolColour", "Black"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  8 2.5 0"}, {"LINe X2 1 1 76", "LINe X2  2 1 15"}})},
      // The size goes as typed: blanks kept, an empty box as nothing between type and colour.
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"txtSymbolSize", " 3"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  1  3 12"}, {"LINe X2 1 1 76", "LINe X2  1 1 12"}})},
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"txtSymbolSize", ""}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  1  12"}, {"LINe X2 1 1 76", "LINe X2  1 1 12"}})},
      // No symbol: the size is not read.
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"cboSymbolType", "None"}, {"txtSymbolSize", "big"}},
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  0"}, {"LINe X2 1 1 76", "LINe X2  1 1 12"}})},
      // Unticked, the settings are the standard ones whatever the lists show.
      {{{"cboYvar", "X1(height)"}, {"cboLineType", "None"}, {"cboSymbolColour", "Red"}, {"txtSymbolSize", "x"}},
       kExample},
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"txtSymbolSize", "big"}},
       "",
       "The symbol size must be a number"},
      {{{"cboYvar", "X1(height)"}, {"ChkLineSymbol", "1"}, {"txtSymbolSize", "3;REM X1"}},
       "",
       "The symbol size must be a number"},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit0", "1e300"}, {"TxtLimit1", "8"}},
       "",
       "The lower limit of the data axis must be a number"},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit1", "top"}},
       "",
       "The upper limit of the data axis must be a number"},
      {{{"cboYvar", "X1(height)"}, {"chkLimits", "1"}, {"TxtLimit0", "2cm"}, {"TxtLimit1", "8"}},
       "",
       "The lower limit of the data axis must be a number"},
      {{{"cboYvar", "height"}}, "", "The data to plot, \"height\", name no column of the worksheet"},
      {{{"cboYvar", "X1:REMove X1"}}, "", "The variable cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // Building through the form rather than calling the builder directly brings in the table's
  // starting values and number rules; the limit messages begin with the labels given to ReadNumber
  // there.
  dialogues::testing::ExpectGolden(kProbabilityPlotForm, kRows, view);
}

// X9, the last of the eight empty columns, bears the user's name 'keep': the last working column
// takes it only because no other is left, and the removal gives 'keep' back, kept plot or not
// ("rem X4-X9X2X3" used to wipe it).
TEST_F(ProbabilityPlotCommandTest, AWorkingColumnThatBearsAUsersNameGetsItBack) {
  Open(8, "keep");
  // With the plot kept, the removal shrinks to X4-X9, so X2 and X3 stay in the worksheet. X9 is
  // removed in both cases, and so both rows expect the NAMe line after the removal.
  const GoldenRow kRows[] = {
      {{{"cboYvar", "X1(height)"}}, Edited(kExample, {{"rem X4-X9X2X3+", "NAMe X9 'keep'"}})},
      {{{"cboYvar", "X1(height)"}, {"ChkKeep", "1"}},
       Edited(kExample, {{"rem X4-X9X2X3", "rem X4-X9"}, {"rem X4-X9+", "NAMe X9 'keep'"}})},
  };
  dialogues::testing::ExpectGolden(kProbabilityPlotForm, kRows, view);
}

// The macro works in eight columns, X2 to X9 in the example, so seven free ones are the largest
// number that must still be refused.
TEST_F(ProbabilityPlotCommandTest, TooFewFreeColumnsAreSaidUnderTheProgramsName) {
  Open(7);
  // The outcome is taken directly here because the box style is checked as well as the message.
  const CommandOutcome outcome = dialogues::testing::BuildFrom(kProbabilityPlotForm, {{"cboYvar", "X1(height)"}}, view);
  EXPECT_EQ(outcome.refusal,
            "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again");
  EXPECT_EQ(outcome.refusalStyle, BoxStyle::kInformation);
}

// Restoring a value raises its handler, so the order is part of the dialogue's behaviour, and a
// reordered table should fail here. No worksheet is needed, as only the constant form is read.
TEST(ProbabilityPlotFormTest, RestoresItsFourteenControlsInItsOwnOrder) {
  // Copied into a vector so that one comparison covers length, names and order. The fourteen names
  // stand for nineteen boxes, since OptProb has five buttons and TxtLimit two boxes.
  const std::vector<std::string_view> kept(kProbabilityPlotForm.kept.begin(), kProbabilityPlotForm.kept.end());
  EXPECT_EQ(kept,
            (std::vector<std::string_view>{"OptProb", "Chk1to1", "ChkXaxis", "chkLimits", "TxtLimit", "ChkKeep",
                                           "cboYvar", "ChkLineSymbol", "cboLineType", "cboLineStyle", "cboLineColour",
                                           "cboSymbolType", "txtSymbolSize", "cboSymbolColour"}));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
