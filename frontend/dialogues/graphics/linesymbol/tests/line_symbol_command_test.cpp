// The line and symbol dialogue's builder, byte for byte, over a real worksheet file: X1 and X2
// hold data, X3 "Height" too, X4 is empty (a column a plot is still to fill).

#include "frontend/dialogues/graphics/linesymbol/line_symbol_command.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/graphics/linesymbol/line_symbol_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::GoldenRow;

class LineSymbolCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"Height", 12}, {"", 0}}));
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(LineSymbolCommandTest, ChoicesToTheLineAndSymbolCommands) {
  const GoldenRow kRows[] = {
      // As the form opens (first line colour 1, first symbol colour 9).
      {{{"cboData", "X3"}}, "LINe X3:SYMbol X3 1 2 9\r\n"},
      {{{"cboData", "X3"}, {"cboLineType", "Normal"}, {"cboLineStyle", "Solid"}, {"cboLineColour", "Red"},
        {"cboSymbolType", "Default"}},
       "LINe X3 1 6 1:SYMbol X3\r\n"},
      {{{"cboData", "X3"}, {"cboLineType", "Vertical"}, {"cboLineStyle", "Dashed"}, {"cboLineColour", "Blue"},
        {"cboSymbolType", "None"}},
       "LINe X3 2 0 4:SYMbol X3 8 2 9\r\n"},
      // Items with trailing blanks, the last colour, a named column.
      {{{"cboData", "'Height'"}, {"cboLineType", "Normal"}, {"cboLineStyle", "Dash Dot Dot "},
        {"cboLineColour", "Light Grey"}, {"cboSymbolType", "Diamond"}, {"cboSymbolColour", "Dark Yellow"}},
       "LINe 'Height' 1 4 15:SYMbol 'Height' 7 2 11\r\n"},
      {{{"cboData", "X3(Height)"}}, "LINe 'Height':SYMbol 'Height' 1 2 9\r\n"},
      // A column the plot is still to fill; the size as a number, "," read.
      {{{"cboData", " X4 "}, {"txtSymbolSize", "2,5"}}, "LINe X4:SYMbol X4 1 2.5 9\r\n"},
      // The size goes unchanged, blanks and all; an empty one as nothing between type and colour.
      {{{"cboData", "X1"}, {"txtSymbolSize", " 12 "}}, "LINe X1:SYMbol X1 1  12  9\r\n"},
      {{{"cboData", "X1"}, {"txtSymbolSize", "2.0"}}, "LINe X1:SYMbol X1 1 2.0 9\r\n"},
      {{{"cboData", "X1"}, {"txtSymbolSize", ""}}, "LINe X1:SYMbol X1 1  9\r\n"},
      {{{"cboData", "X1"}, {"cboSymbolType", "None"}, {"txtSymbolSize", ""}}, "LINe X1:SYMbol X1 8  9\r\n"},
      // A symbol without settings sends no size, so none is asked for.
      {{{"cboData", "X1"}, {"cboSymbolType", "Default"}, {"txtSymbolSize", "big"}}, "LINe X1:SYMbol X1\r\n"},
      // A string holding a curve's formula (the distributions dialogue's plots).
      {{{"cboData", "S2"}, {"cboLineType", "Normal"}, {"cboLineStyle", "Solid"}}, "LINe S2 1 6 1:SYMbol S2 1 2 9\r\n"},
      {{{"cboData", "S99"}}, "", "The Y-variable, \"S99\", names no column of the worksheet"},
      {{{"cboData", "S1 S2"}}, "", "The Y-variable, \"S1 S2\", names no column of the worksheet"},
      // Refusals: nothing goes.
      {{{"cboData", "X1"}, {"txtSymbolSize", "big"}}, "", "The symbol size must be a number"},
      {{{"cboData", "X1"}, {"txtSymbolSize", "2 9"}}, "", "The symbol size must be a number"},
      {{{"cboData", "X1"}, {"txtSymbolSize", "2:QUIt"}}, "", "The symbol size must be a number"},
      {{{"cboData", "X1:REMove X1"}}, "",
       "The Y-variable cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboData", "X1 X2"}}, "", "The Y-variable, \"X1 X2\", names more than one column"},
      {{{"cboData", "X1-X2"}}, "", "The Y-variable, \"X1-X2\", names more than one column"},
      {{{"cboData", "'Weight'"}}, "", "The Y-variable, \"'Weight'\", names no column of the worksheet"},
      {{{"cboData", "X99999"}}, "", "The Y-variable, \"X99999\", names no column of the worksheet"},
  };
  dialogues::testing::ExpectGolden(kLineSymbolForm, kRows, view);
}

// What the lists leave unchosen is what a plot gives as -1: the configured line style, line
// colour 1 and symbol colour 9; every choice stands whatever is configured.
TEST_F(LineSymbolCommandTest, AStyleLeftUnchosenIsTheConfiguredOne) {
  ProgramFacts facts;
  facts.graphDefaults = {.lineType = 2, .lineStyle = 3, .symbolType = 5, .symbolSize = 4};
  const GoldenRow kRows[] = {
      {{{"cboData", "X3"}}, "LINe X3:SYMbol X3 1 2 9\r\n"},
      {{{"cboData", "X3"}, {"cboLineType", "Normal"}, {"cboLineStyle", "Solid"}, {"cboSymbolType", "Star"}},
       "LINe X3 1 6 1:SYMbol X3 3 2 9\r\n"},
      {{{"cboData", "X3"}, {"cboLineType", "Vertical"}, {"cboLineStyle", ""}, {"cboLineColour", ""},
        {"cboSymbolColour", ""}},
       "LINe X3 2 3 1:SYMbol X3 1 2 9\r\n"},
  };
  dialogues::testing::ExpectGolden(kLineSymbolForm, kRows, view, facts);
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
