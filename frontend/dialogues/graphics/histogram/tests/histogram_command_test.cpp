// The histogram dialogue's builder: its choices to the COL and HISt lines, byte for byte, over a
// real worksheet file: X1 to X3 (X3 "Height") hold data, X4 and X5 are empty. The graph settings
// are 3 0 1 7 9 0 7 unless a case says otherwise (fill Yellow, pattern Solid, border Red,
// background White, text Black, reference lines White).

#include "frontend/dialogues/graphics/histogram/histogram_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/graphics/histogram/histogram_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::GoldenRow;

ProgramFacts WithSettings(const config::GraphTableSettings& settings) {
  ProgramFacts facts;
  facts.graphTableSettings = settings;
  return facts;
}

// GoogleTest builds a new fixture and runs SetUp for every TEST_F, so no case sees another's
// worksheet.
class HistogramCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An entry's place is its X number and its second value tells data (12) from empty (0), so an
    // entry added in front would shift every X number the rows expect.
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"Height", 12}, {"", 0}, {"", 0}}));
  }

  // Declared before view and so destroyed after it, since members go in reverse order.
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  // By index: 0 fill, 1 pattern, 2 border, 3 background, 5 text, 6 reference lines. Index 4 is the
  // symbol colour that the line and symbol dialogue starts at; no line expected here carries it.
  const ProgramFacts facts = WithSettings({3, 0, 1, 7, 9, 0, 7});
};

// A tick box guards its text: width, classes, save columns and range count only while ticked. The
// last row fixes the order when several are given: NUMber, title, NOF, FRE, MID, XAX, after a COL
// line ended by CR LF. A decimal comma becomes a point (2,5 to 2.5) but blanks stay, so " 2 "
// leaves two blanks after WIDth.
TEST_F(HistogramCommandTest, ChoicesToTheHistogramLine) {
  const GoldenRow kRows[] = {
      {{{"cboSelect", "X1"}}, "HISt X1"},
      {{{"cboSelect", "X3(Height)"}}, "HISt 'Height'"},
      {{{"cboSelect", "'Height'"}}, "HISt 'Height'"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "2,5"}}, "HISt X1;WIDth 2.5"},
      // Width and classes go as typed, blanks and all; an empty box sends nothing.
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", " 2 "}}, "HISt X1;WIDth  2 "},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "2.50"}}, "HISt X1;WIDth 2.50"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "1E1"}}, "HISt X1;WIDth 1E1"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", ""}}, "HISt X1"},
      {{{"cboSelect", "X1"}, {"txtWidth", "2"}}, "HISt X1"},
      {{{"cboSelect", "X1"}, {"txtWidth", "wide"}}, "HISt X1"},  // not read while its box is clear
      {{{"cboSelect", "X1"}, {"chkClasses", "1"}, {"txtClasses", "12"}}, "HISt X1;NUMber 12"},
      {{{"cboSelect", "X1"}, {"chkClasses", "1"}, {"txtClasses", " 12"}}, "HISt X1;NUMber  12"},
      {{{"cboSelect", "X1"}, {"txtClasses", "12"}}, "HISt X1"},
      // A title goes as typed, blanks and all.
      {{{"cboSelect", "X1"}, {"txtTitle", "  "}}, "HISt X1;title \"  \""},
      {{{"cboSelect", "X1"}, {"txtTitle", "Tree heights; 2026"}}, "HISt X1;title \"Tree heights; 2026\""},
      // Save: only the boxes filled; nothing unless ticked.
      {{{"cboSelect", "X1"}, {"chkSave", "1"}, {"cboFreq", "X4"}, {"cboMid", "X5"}}, "HISt X1;FRE X4;MID X5"},
      {{{"cboSelect", "X1"}, {"chkSave", "1"}, {"cboMid", "X5"}}, "HISt X1;MID X5"},
      {{{"cboSelect", "X1"}, {"chkSave", "1"}}, "HISt X1"},
      {{{"cboSelect", "X1"}, {"cboFreq", "X4"}}, "HISt X1"},
      // The range needs both ends.
      {{{"cboSelect", "X1"}, {"chkXaxis", "1"}, {"txtFrom", "0"}, {"txtTo", "10,5"}}, "HISt X1;XAX 0 10.5"},
      {{{"cboSelect", "X1"}, {"chkXaxis", "1"}, {"txtFrom", " 0"}, {"txtTo", "10 "}}, "HISt X1;XAX  0 10 "},
      {{{"cboSelect", "X1"}, {"chkXaxis", "1"}, {"txtFrom", "0"}}, "HISt X1"},
      {{{"cboSelect", "X1"}, {"txtFrom", "0"}, {"txtTo", "1"}}, "HISt X1"},
      {{{"cboSelect", "X1"},
        {"chkClasses", "1"},
        {"txtClasses", "8"},
        {"txtTitle", "T"},
        {"cboFill", "None"},
        {"chkSave", "1"},
        {"cboFreq", "X4"},
        {"cboMid", "X5"},
        {"chkXaxis", "1"},
        {"txtFrom", "-1.5"},
        {"txtTo", "1e3"}},
       "COL;HIS 16\r\nHISt X1;NUMber 8;title \"T\";NOF;FRE X4;MID X5;XAX -1.5 1e3"},
  };
  ExpectGolden(kHistogramForm, kRows, view, facts);
}

// Each list is compared with its setting, and only a difference puts a COL line in front. Its
// parts keep one order: text directly after COL, GRA with background and border, HIS for the fill,
// PAL for the pattern. Border Green alone gives GRA 7 2, where 7 is the stored background White.
TEST_F(HistogramCommandTest, ColoursThatDifferFromTheSettingsGoFirst) {
  // The 7 before the text colour is not the chosen background: in the last row the background
  // becomes Black (GRA 0 4) and COL still starts with 7 1.
  const GoldenRow kRows[] = {
      // Lists showing their settings, or nothing, send nothing.
      {{{"cboSelect", "X1"},
        {"cboBack", "White"},
        {"cboBorder", "Red"},
        {"cboFill", "Yellow"},
        {"cboPattern", "Solid"},
        {"cboText", "Black"}},
       "HISt X1"},
      {{{"cboSelect", "X1"}, {"cboFill", "None"}}, "COL;HIS 16\r\nHISt X1;NOF"},
      {{{"cboSelect", "X1"}, {"cboText", "Blue"}}, "COL 7 4\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboText", "None"}}, "COL 7 16\r\nHISt X1"},
      // Either of background and border sends both.
      {{{"cboSelect", "X1"}, {"cboBorder", "Green"}}, "COL;GRA 7 2\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboBack", "Light Grey"}}, "COL;GRA 15 1\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboPattern", "Back Diagonal "}}, "COL;PAL 5\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboPattern", "Back cross small"}}, "COL;PAL 19\r\nHISt X1"},
      {{{"cboSelect", "X1"},
        {"cboText", "Red"},
        {"cboBack", "Black"},
        {"cboBorder", "Blue"},
        {"cboFill", "Green"},
        {"cboPattern", "Cross "}},
       "COL 7 1;GRA 0 4;HIS 2;PAL 6\r\nHISt X1"},
  };
  ExpectGolden(kHistogramForm, kRows, view, facts);
}

// A stored number without an item leaves its list showing nothing, and that alone is no change, so
// the first row sends no COL line.
TEST_F(HistogramCommandTest, ASettingNoListCanShowIsSentBackOnlyBesideAChoice) {
  const ProgramFacts outside = WithSettings({20, 30, 20, 21, 9, 17, 7});
  // GRA takes two numbers, so choosing background Black sends GRA 0 20, the stored border 20 going
  // back unchanged beside the new 0. Pattern Solid replaces the stored 30 and sends only PAL 0.
  const GoldenRow kRows[] = {
      {{{"cboSelect", "X1"}}, "HISt X1"},
      {{{"cboSelect", "X1"}, {"cboPattern", "Solid"}}, "COL;PAL 0\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboBack", "Black"}}, "COL;GRA 0 20\r\nHISt X1"},
      {{{"cboSelect", "X1"}, {"cboFill", "None"}}, "COL;HIS 16\r\nHISt X1;NOF"},
  };
  // With the fixture's facts instead of outside, background Black would give GRA 0 1, for border
  // Red.
  ExpectGolden(kHistogramForm, kRows, view, outside);
  // A stored fill of None needs no COL, but the histogram has no fill.
  ExpectGolden(kHistogramForm, std::vector<GoldenRow>{{{{"cboSelect", "X1"}}, "HISt X1;NOF"}}, view,
               WithSettings({16, 0, 1, 7, 9, 0, 7}));
}

// A refused row has an empty command, and its third value is the message. ":" and ";" separate
// commands and their parts, so X1:QUIt sent as typed would start a second command. A name in
// apostrophes has to exist in this worksheet, as 'Height' does and 'Weight' does not.
TEST_F(HistogramCommandTest, TypedTextThatCouldAlterTheCommandIsRefused) {
  // A number is refused for trailing text (2x) and also when well formed but huge (1e300). A title
  // goes between double quotes, so one inside it would end it early. Two rows dereference what
  // TypedTextProblem returns, so it has to give a message for those texts.
  const GoldenRow kRows[] = {
      {{{"cboSelect", "X1:QUIt"}}, "", "The variate cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboSelect", "'Weight'"}}, "", "The variate, \"'Weight'\", names no column of the worksheet"},
      // Each number box says which it is.
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "wide"}}, "", "The interval width must be a number"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "2x"}}, "", "The interval width must be a number"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "1e300"}}, "", "The interval width must be a number"},
      {{{"cboSelect", "X1"}, {"chkWidth", "1"}, {"txtWidth", "1;REM X1"}},
       "",
       *TypedTextProblem("1;REM X1", "The interval width")},
      {{{"cboSelect", "X1"}, {"chkClasses", "1"}, {"txtClasses", "8 X2"}}, "", "The number of classes must be a number"},
      {{{"cboSelect", "X1"}, {"chkXaxis", "1"}, {"txtFrom", "a"}, {"txtTo", "1"}},
       "",
       "The low end of the X-axis range must be a number"},
      {{{"cboSelect", "X1"}, {"chkXaxis", "1"}, {"txtFrom", "0"}, {"txtTo", "1\r\nQUIt"}},
       "",
       *TypedTextProblem("1\r\nQUIt", "The high end of the X-axis range")},
      {{{"cboSelect", "X1"}, {"txtTitle", "the \"best\""}}, "", "The title cannot contain a double quote (\")"},
      {{{"cboSelect", "X1"}, {"chkSave", "1"}, {"cboFreq", "X4;FRE X1"}},
       "",
       "The column for the frequencies cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboSelect", "X1"}, {"chkSave", "1"}, {"cboMid", "'Nowhere'"}},
       "",
       "The column for the midpoints, \"'Nowhere'\", names no column of the worksheet"},
  };
  ExpectGolden(kHistogramForm, kRows, view, facts);
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
