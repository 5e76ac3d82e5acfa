// The plot dialogue's builder: its choices and its two settings grids to the LINe, SYMbol, COL
// and PLOt lines, byte for byte, over a real worksheet file: X1 to X5 hold 10 values (X5 is
// "time"), X6 "Site" is a factor, X7 is shorter; the worksheet has 3 strings and 4 constants.
// Also the enabling of OK, the legend rule and the grids' first settings.

#include "frontend/dialogues/graphics/plot/plot_command.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "frontend/dialogues/graphics/plot/plot_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// The changes with the grids as the dialogue fills them for the Y text and the overlay (the
// default settings: first line colour 1, first symbol colour 9) where a change sets no cell, and
// the colour lists at the default settings.
Changes Plotting(Changes changes) {
  const std::string plotted = changes["txtYvar"] + changes["cboOYvar"];
  const auto grid = [&](std::string_view name, const std::vector<SettingsRow>& rows) {
    const std::string key(name);
    changes[key + "[]"] = std::to_string(rows.size() + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < 4; ++c)
        changes.try_emplace(key + "[" + std::to_string(r + 1) + "," + std::to_string(c) + "]", rows[r][c]);
  };
  grid("fg0", LineSettingsRows(plotted, 1));
  grid("fg1", SymbolSettingsRows(plotted, 9));
  changes.try_emplace("cboText", "Black");
  changes.try_emplace("cboRefline", "Light Grey");
  changes.try_emplace("cboBack", "Bright White");
  return changes;
}

class PlotCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Open(
        view,
        dialogues::testing::WorksheetWithColumns(
            {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"time", 10}, {"Site", 10, 0, worksheet::kFactor}, {"", 6}}));
  }

  // Each row's changes through Plotting, then golden under each locale.
  void ExpectPlots(std::vector<GoldenRow> rows) {
    for (GoldenRow& row : rows) row.changes = Plotting(row.changes);
    dialogues::testing::ExpectGolden(kPlotForm, rows, view);
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(PlotCommandTest, TheExamplesAndTheirColours) {
  ExpectPlots({
      {{{"txtYvar", "X1-X2"}, {"cboXvar", "X5(time)"}, {"chkLegend", "1"}},
       "LINe X1\r\nLINe X2\r\nSYMbol X1 11 2 9\r\nSYMbol X2 12 2 10\r\nPLOt X1-X2 'time'"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X5(time)"}, {"chkLegend", "0"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 'time';NOL"},
      {{{"txtYvar", "S1"}, {"txtXaxisL", "0"}, {"txtXaxisH", "10"}, {"chkSymbol", "0"}, {"chkLegend", "1"}},
       "LINe S1\r\nSYMbol S1\r\nPLOt S1 ;XAX 0 10"},
      // Grey, the third state of the legend box, counts as ticked.
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}}, "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2"},
      // Colours: only what differs from the settings goes.
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"cboBack", "Gray"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nCOL;GRA 8 1\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"cboText", "Red"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nCOL 15 1\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"cboText", "None"}, {"cboRefline", "Black"}, {"cboBack", "Black"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nCOL 0 16;GRA 0 1\r\nPLOt X1 X2"},
      // A list that shows no colour (a setting beyond it) keeps the setting.
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"cboText", ""}, {"cboRefline", ""}, {"cboBack", ""}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2"},
  });
}

TEST_F(PlotCommandTest, SettingsLinesFollowTheGridsAndTheShowBoxes) {
  ExpectPlots({
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"chkLine", "1"}}, "LINe X1 1 1 1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2"},
      // The fifth symbol type is None: its line carries no settings.
      {{{"txtYvar", "X1-X4"}, {"cboOYvar", "'time'"}, {"cboXvar", "X6"}, {"chkLine", "1"}, {"chkLegend", "1"}},
       "LINe X1 1 1 1\r\nLINe X2 1 1 2\r\nLINe X3 1 1 3\r\nLINe X4 1 1 4\r\nLINe 'time' 1 1 5\r\n"
       "SYMbol X1 11 2 9\r\nSYMbol X2 12 2 10\r\nSYMbol X3 13 2 11\r\nSYMbol X4 14 2 12\r\nSYMbol 'time'\r\n"
       "PLOt X1-X4 X6;ove 'time'"},
      // Cells the user set; a typed symbol size goes as it stands, "," read as ".".
      {{{"txtYvar", "X1"},
        {"cboXvar", "X2"},
        {"chkLine", "1"},
        {"fg0[1,1]", "2"},
        {"fg0[1,2]", "0"},
        {"fg0[1,3]", "4"},
        {"fg1[1,1]", "8"},
        {"fg1[1,2]", " 2,5 "}},
       "LINe X1 2 0 4\r\nSYMbol X1 8  2.5  9\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"fg1[1,2]", "2.0"}}, "LINe X1\r\nSYMbol X1 11 2.0 9\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"fg1[1,2]", ""}}, "LINe X1\r\nSYMbol X1 11  9\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"chkLine", "1"}, {"fg0[1,1]", "0"}, {"fg1[1,1]", "0"}},
       "LINe X1\r\nSYMbol X1\r\nPLOt X1 X2"},
      // Hidden settings are not read.
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"fg0[1,2]", "x"}, {"chkSymbol", "0"}, {"fg1[1,2]", "big"}},
       "LINe X1\r\nSYMbol X1\r\nPLOt X1 X2"},
  });
}

TEST_F(PlotCommandTest, OptionsInTheirOrder) {
  ExpectPlots({
      {{{"txtYvar", "X1"},
        {"cboXvar", "X2"},
        {"chkBy", "1"},
        {"cboBy", "X6(Site)"},
        {"txtXaxisL", "0"},
        {"txtXaxisH", "10"},
        {"txtYaxisL", "0,5"},
        {"txtYaxisH", "2,5"},
        {"txtHref", "1,5 K1"},
        {"txtVref", "X3"},
        {"cboOYvar", "X3"},
        {"cboOXvar", "X4"},
        {"chkLegend", "0"},
        {"txtTitle", "Growth in  May"}},
       "LINe X1\r\nLINe X3\r\nSYMbol X1 11 2 9\r\nSYMbol X3 12 2 10\r\n"
       "PLOt X1 X2;BY 'Site';XAX 0 10;YAX 0.5 2.5;HREf 1.5 K1;VREf X3;ove X3 X4;NOL;TITle\"Growth in  May\"\r\n"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"chkWeight", "1"}, {"cboWeight", "X3"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2;WEI X3"},
      // Limits and reference lines go as they stand, blanks and all ("," read as ".").
      {{{"txtYvar", "X1"},
        {"cboXvar", "X2"},
        {"txtXaxisL", " 0"},
        {"txtXaxisH", "1.0E1 "},
        {"txtHref", " 1,5  K1 "},
        {"txtVref", "2.50"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2;XAX  0 1.0E1 ;HREf  1.5  K1 ;VREf 2.50"},
      // A factor or weight goes only with its box ticked; an axis only with both limits.
      {{{"txtYvar", "X1"},
        {"cboXvar", "X2"},
        {"chkBy", "1"},
        {"cboWeight", "X3"},
        {"txtXaxisL", "0"},
        {"txtYaxisH", "x"}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2"}, {"cboBy", "X6"}, {"txtTitle", "  "}},
       "LINe X1\r\nSYMbol X1 11 2 9\r\nPLOt X1 X2"},
  });
}

TEST_F(PlotCommandTest, TypedTextThatWouldAlterTheCommandIsRefused) {
  const Changes plot = {{"txtYvar", "X1"}, {"cboXvar", "X2"}};
  const auto with = [&](Changes more) {
    more.insert(plot.begin(), plot.end());
    return more;
  };
  ExpectPlots({
      {{{"txtYvar", "X1;QUIt"}, {"cboXvar", "X2"}}, "", *TypedTextProblem("X1;QUIt", "The Y-variables")},
      {{{"txtYvar", "X9"}, {"cboXvar", "X2"}}, "", "The Y-variables, \"X9\", names no element of the worksheet"},
      {{{"txtYvar", "K1"}, {"cboXvar", "X2"}}, "", "The Y-variables, \"K1\", names no element of the worksheet"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X5(date)"}},
       "",
       "The X-variable, \"X5(date)\", names no column of the worksheet"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X2:QUIt"}}, "", *TypedTextProblem("X2:QUIt", "The X-variable")},
      {with({{"chkBy", "1"}, {"cboBy", "'Site';NOL"}}), "", *TypedTextProblem("'Site';NOL", "The factor")},
      {with({{"chkWeight", "1"}, {"cboWeight", "X99"}}), "", "The weights, \"X99\", names no column of the worksheet"},
      {with({{"cboOYvar", "X3"}, {"cboOXvar", "'Height'"}}), "",
       "The overlay's X-variable, \"'Height'\", names no column of the worksheet"},
      {with({{"txtXaxisL", "zero"}, {"txtXaxisH", "10"}}), "", "The low end of the X-axis must be a number"},
      {with({{"txtXaxisL", "1e300"}, {"txtXaxisH", "10"}}), "", "The low end of the X-axis must be a number"},
      {with({{"txtYaxisL", "0"}, {"txtYaxisH", "-1e300"}}), "", "The high end of the Y-axis must be a number"},
      {with({{"txtYaxisL", "0"}, {"txtYaxisH", "1;QUIt"}}), "", *TypedTextProblem("1;QUIt", "The high end of the Y-axis")},
      {with({{"txtHref", "abc"}}), "",
       "The horizontal reference line, \"abc\", is neither a number nor an element of the worksheet"},
      {with({{"txtVref", "5;TIT\"x\""}}), "", *TypedTextProblem("5;TIT\"x\"", "The vertical reference line")},
      {with({{"txtTitle", "say \"hi\""}}), "", *QuotedTextProblem("say \"hi\"", "The title")},
      {with({{"txtTitle", "one\rtwo"}}), "", *QuotedTextProblem("one\rtwo", "The title")},
      {with({{"fg1[1,2]", "big"}}), "", "The symbol size of X1 must be a number"},
      {with({{"fg1[1,2]", "2;QUIt"}}), "", "The symbol size of X1 must be a number"},
      {with({{"chkLine", "1"}, {"fg0[1,3]", "1;QUIt"}}), "", "The line colour of X1 must be a whole number"},
      {with({{"fg1[1,1]", "x"}}), "", "The symbol type of X1 must be a whole number"},
  });
}

// A refused setting names its cell, which takes the focus; an axis end its box.
TEST_F(PlotCommandTest, ARefusalFocusesTheBoxOrCellItNames) {
  const std::pair<Changes, std::string> kCases[] = {
      {{{"txtYvar", "X1-X2"}, {"cboXvar", "X3"}, {"fg1[2,2]", "big"}}, "fg1[2,2]"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X3"}, {"chkLine", "1"}, {"fg0[1,2]", "x"}}, "fg0[1,2]"},
      {{{"txtYvar", "X1"}, {"cboXvar", "X3"}, {"txtYaxisL", "low"}, {"txtYaxisH", "1"}}, "txtYaxisL"},
  };
  for (const auto& [changes, focus] : kCases) {
    const CommandOutcome outcome = dialogues::testing::BuildFrom(kPlotForm, Plotting(changes), view);
    EXPECT_TRUE(outcome.Refused()) << focus;
    EXPECT_EQ(outcome.focus, focus) << outcome.refusal;
  }
}

TEST(PlotDialogueRules, OkNeedsAnXColumnOrStringsOverTheXAxisRange) {
  const std::tuple<Changes, bool> kCases[] = {
      {{{"txtYvar", "X1"}}, false},
      {{{"txtYvar", "x1"}, {"cboXvar", "X2"}}, true},
      {{{"txtYvar", "S1"}, {"txtXaxisL", "0"}}, false},
      {{{"txtYvar", "S1"}, {"txtXaxisL", "0"}, {"txtXaxisH", "10"}}, true},
      {{{"txtYvar", "s1"}, {"cboXvar", "X2"}}, true},
      {{{"txtYvar", "X1"}, {"txtXaxisL", "0"}, {"txtXaxisH", "10"}}, false},
      {{{"txtYvar", "'Height'"}, {"cboXvar", "X2"}}, false},
  };
  for (const auto& [changes, ok] : kCases)
    EXPECT_EQ(CanPlot(dialogues::testing::ValuesFrom(kPlotForm, changes)), ok) << changes.begin()->second;
}

TEST(PlotDialogueRules, TheLegendGoesWithSeveralYColumnsOrAChosenFactor) {
  const std::tuple<Changes, bool> kCases[] = {
      {{{"txtYvar", "X1"}}, false},
      {{{"txtYvar", "X1-X2"}}, true},
      {{{"txtYvar", "X1"}, {"cboOYvar", "X3"}}, false},  // the overlay is not counted
      {{{"txtYvar", "X1"}, {"chkBy", "1"}}, false},
      {{{"txtYvar", "X1"}, {"chkBy", "1"}, {"cboBy", "X6"}}, true},
      {{{"txtYvar", "X1"}, {"cboBy", "X6"}}, false},
  };
  for (const auto& [changes, legend] : kCases) EXPECT_EQ(LegendWanted(dialogues::testing::ValuesFrom(kPlotForm, changes)), legend);
}

TEST(PlotDialogueRules, TheGridsStartFromTheSettingsColours) {
  const std::vector<SettingsRow> lines = LineSettingsRows("X1-X2'time'", 15);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (SettingsRow{"X1", "1", "1", "15"}));
  EXPECT_EQ(lines[2], (SettingsRow{"'time'", "1", "1", "1"}));
  const std::vector<SettingsRow> symbols = SymbolSettingsRows("X1-X6", 9);
  ASSERT_EQ(symbols.size(), 6u);
  EXPECT_EQ(symbols[4], (SettingsRow{"X5", "0", "2", "13"}));
  EXPECT_EQ(symbols[5], (SettingsRow{"X6", "1", "2", "14"}));
  EXPECT_TRUE(LineSettingsRows("", 1).empty());
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
