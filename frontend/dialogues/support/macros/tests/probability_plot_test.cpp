// Probability plots: the macro text of DrawProbabilityPlot and ProbabilityPlot byte for byte
// over real worksheet files, and what they refuse (and leave as it was).

#include "frontend/dialogues/support/macros/probability_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "frontend/dialogues/support/macros/tests/probability_plot_example.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::macros {
namespace {

using dialogues::BoxStyle;
using dialogues::testing::ColumnSpec;
using dialogues::testing::WorksheetFiles;
using dialogues::testing::WorksheetFileView;
using dialogues::testing::WorksheetWithColumns;
using testing::Edited;
using testing::ExponentialExample;
using testing::kExample;
using testing::kExamplePlot;
using testing::Lines;

// What DrawProbabilityPlot is given; the defaults are the dialogue's at load.
struct PlotArguments {
  std::string column = "X1(height)";
  std::int32_t model = 1;
  std::string factorLabel2;
  bool oneToOne = false;
  bool useXaxis = false;
  std::string ylow = "0";
  std::string yhigh;
  bool removeAtEnd = true;
  std::string line = "1 1 76";
  std::string symbol = "11 1 12";
  std::string intoColumns;
};

// The dialogue's arguments with a change: With([](auto& a) { a.model = 0; }).
template <class Change>
PlotArguments With(Change change) {
  PlotArguments a;
  change(a);
  return a;
}

enum class Sheet {
  kHeight,       // X1 "height" with data, X2 to X9 empty
  kHeightWide,   // X1 "height" with data, X2 to X10 empty
  kStringsFull,  // kHeight with every string holding text
  kGapAtX5,      // X1 "height", X5 with data, the rest of X1 to X10 empty
  kLockedX2,     // kHeightWide with X2 empty but locked
  kNamedX2,      // kHeightWide with X2 empty but named by the user
  kNamedX9,      // kHeight with X9 empty but named 'keep' by the user
  kTwoColumns,   // X1 "height" and X2 "weight" with data, X3 to X10 empty
  kSevenFree,    // X1 "height" with data, X2 to X8 empty
  kQuoteInName,  // kHeight with X1 named with a double quote
};

worksheet::Worksheet SheetFor(Sheet sheet) {
  std::vector<ColumnSpec> columns = {{"height", 12}};
  const int empty = sheet == Sheet::kHeight || sheet == Sheet::kStringsFull || sheet == Sheet::kQuoteInName ||
                            sheet == Sheet::kNamedX9
                        ? 8
                    : sheet == Sheet::kSevenFree ? 7
                                                 : 9;
  for (int i = 0; i < empty; ++i) columns.push_back({});
  if (sheet == Sheet::kGapAtX5) columns[4] = {"", 12};
  if (sheet == Sheet::kLockedX2) columns[1].lock = 1;
  if (sheet == Sheet::kNamedX2) columns[1].name = "Later";
  if (sheet == Sheet::kNamedX9) columns[8].name = "keep";
  if (sheet == Sheet::kTwoColumns) columns[1] = {"weight", 12};
  if (sheet == Sheet::kQuoteInName) columns[0].name = "he\"ight";
  worksheet::Worksheet ws = WorksheetWithColumns(columns);
  if (sheet == Sheet::kStringsFull)
    for (std::string& s : ws.strings) s = "kept";
  return ws;
}

class ProbabilityPlotTest : public ::testing::Test {
 protected:
  const WorksheetFileView& Open(Sheet sheet) {
    files.Open(view, SheetFor(sheet), "plot.wor");
    return view;
  }
  MacroText Draw(Sheet sheet, const PlotArguments& a) {
    return DrawProbabilityPlot(Open(sheet), a.column, a.model, a.factorLabel2, a.oneToOne, a.useXaxis, a.ylow, a.yhigh,
                               a.removeAtEnd, a.line, a.symbol, a.intoColumns);
  }

  WorksheetFiles files;
  WorksheetFileView view;
};

struct GoldenCase {
  std::string_view what;
  Sheet sheet;
  PlotArguments arguments;
  std::string text;
};

TEST_F(ProbabilityPlotTest, MacroTextByteForByte) {
  // The example when X2 cannot be taken: every work column one further on.
  const std::string kFromX3 =
      Lines({"", "REStore:COM OFF:WARn OFF", "name X3 'Data", "STAts X1;per 20 X5;per 50 X6;per 80 X7",
             "enter X9;data 5 10 20 50 80 90 95", "name X4 'Normal", "sort X1X3", "par 9 X5X6X7;acc 3;ele  1",
             "%9=cou(X3)", "exit;if %9<2;mess\"Not enough data for probability plot\"", "enter X4;data (1]%9)",
             "X4=X4*100/(%9+1)", "X8(1) = mean(X3):X8(2) = sde(X3)", "per X9X10;nodis;nor X8", "per X4X4;nodis;nor X8",
             "SYMbol X3 11 1 12", "LINe X3 1 1 76",
             "plot X3X4;nol;href %p9;vref X10;TITle \"Normal Probability Plot of height\"", "rem X5-X10X3X4"});
  const GoldenCase kCases[] = {
      {"the dialogue's example", Sheet::kHeight, {}, kExample},
      {"a list item or its reference", Sheet::kHeight, With([](auto& a) { a.column = "X1"; }), kExample},
      {"Empirical: no quantiles, no 1-to-1 line", Sheet::kHeight, With([](auto& a) { a.model = 0, a.oneToOne = true; }),
       Edited(kExample,
              {{"name X3 'Normal", "name X3 'Percent"},
               {"X7(1) = mean(X2):X7(2) = sde(X2)", "X9=X8"},
               {"per X8X9;nodis;nor X7", ""},
               {"per X3X3;nodis;nor X7", ""},
               {kExamplePlot, "plot X2X3;nol;href %p9;vref X9;TITle \"Percent Probability Plot of height\""}})},
      {"Gamma", Sheet::kHeight, With([](auto& a) { a.model = 2; }),
       Edited(kExample, {{"name X3 'Normal", "name X3 'Gamma"},
                         {"X7(1) = mean(X2):X7(2) = sde(X2)", "gamma X2;max X7"},
                         {"per X8X9;nodis;nor X7", "per X8X9;nodis;gamma X7"},
                         {"per X3X3;nodis;nor X7", "per X3X3;nodis;gamma X7"},
                         {kExamplePlot, "plot X2X3;nol;href %p9;vref X9;TITle \"Gamma Probability Plot of height\""}})},
      {"Exponential: the gamma fit with its second parameter 1", Sheet::kHeight, With([](auto& a) { a.model = 3; }),
       ExponentialExample()},
      {"Extreme value", Sheet::kHeight, With([](auto& a) { a.model = 4; }),
       Edited(kExample,
              {{"name X3 'Normal", "name X3 'Extreme"},
               {"X7(1) = mean(X2):X7(2) = sde(X2)", "X7(2) = sde(X2)*sqr(6)/pi:X7(1) = mea(X2)-0.5772*X7(2)"},
               {"per X8X9;nodis;nor X7", "per X8X9;nodis;ext X7"},
               {"per X3X3;nodis;nor X7", "per X3X3;nodis;ext X7"},
               {kExamplePlot, "plot X2X3;nol;href %p9;vref X9;TITle \"Extreme Probability Plot of height\""}})},
      {"limits 0 to 100", Sheet::kHeight, With([](auto& a) { a.yhigh = "100"; }),
       Edited(kExample, {{kExamplePlot,
                          "plot X2X3;nol;href %p9;vref X9;yaxis 0 100;TITle \"Normal Probability Plot of height\""}})},
      {"equal limits add nothing", Sheet::kHeight, With([](auto& a) { a.ylow = "5", a.yhigh = "5.0"; }), kExample},
      {"limits go in untrimmed", Sheet::kHeight, With([](auto& a) { a.ylow = " 2", a.yhigh = "8 "; }),
       Edited(kExample, {{kExamplePlot,
                          "plot X2X3;nol;href %p9;vref X9;yaxis  2 8 ;TITle \"Normal Probability Plot of height\""}})},
      {"a decimal comma is written as a point", Sheet::kHeight, With([](auto& a) { a.ylow = "-2,5", a.yhigh = "1e2"; }),
       Edited(kExample,
              {{kExamplePlot,
                "plot X2X3;nol;href %p9;vref X9;yaxis -2.5 1e2;TITle \"Normal Probability Plot of height\""}})},
      {"data on the X axis", Sheet::kHeight, With([](auto& a) { a.useXaxis = true, a.yhigh = "100"; }),
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X3 11 1 12"},
                         {"LINe X2 1 1 76", "LINe X3 1 1 76"},
                         {kExamplePlot,
                          "plot X3X2;nol;vref %p9;href X9;xaxis 0 100;TITle \"Normal Probability Plot of height\""}})},
      {"the 1-to-1 line with S1", Sheet::kHeight, With([](auto& a) { a.oneToOne = true; }),
       Edited(kExample, {{"name X3 'Normal+", "enter S1;data x"},
                         {kExamplePlot, "plot X2S1X3;nol;href %p9;vref X9;TITle \"Normal Probability Plot of height\""},
                         {"rem X4-X9X2X3", "rem S1:rem X4-X9X2X3"}})},
      {"no free string: the 1-to-1 line is left out", Sheet::kStringsFull, With([](auto& a) { a.oneToOne = true; }),
       kExample},
      {"kept columns", Sheet::kHeight, With([](auto& a) { a.removeAtEnd = false; }),
       Edited(kExample, {{"rem X4-X9X2X3", "rem X4-X9"}})},
      {"line type None", Sheet::kHeight, With([](auto& a) { a.line = " 0", a.symbol = " 0"; }),
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  0"}, {"LINe X2 1 1 76", "LINe X2  0"}})},
      {"a Circle of size 3 in Red", Sheet::kHeight, With([](auto& a) { a.line = " 1 2 1", a.symbol = " 1 3 1"; }),
       Edited(kExample, {{"SYMbol X2 11 1 12", "SYMbol X2  1 3 1"}, {"LINe X2 1 1 76", "LINe X2  1 2 1"}})},
      {"free columns X4, X6-X10",
       Sheet::kGapAtX5,
       {},
       Lines({"", "REStore:COM OFF:WARn OFF", "name X2 'Data", "STAts X1;per 20 X4;per 50 X6;per 80 X7",
              "enter X9;data 5 10 20 50 80 90 95", "name X3 'Normal", "sort X1X2", "par 9 X4X6X7;acc 3;ele  1",
              "%9=cou(X2)", "exit;if %9<2;mess\"Not enough data for probability plot\"", "enter X3;data (1]%9)",
              "X3=X3*100/(%9+1)", "X8(1) = mean(X2):X8(2) = sde(X2)", "per X9X10;nodis;nor X8", "per X3X3;nodis;nor X8",
              "SYMbol X2 11 1 12", "LINe X2 1 1 76",
              "plot X2X3;nol;href %p9;vref X10;TITle \"Normal Probability Plot of height\"", "rem X4, X6-X10X2X3"})},
      {"a locked empty column is passed over", Sheet::kLockedX2, {}, kFromX3},
      {"an empty column that bears the user's name is taken last", Sheet::kNamedX2, {}, kFromX3},
      {"the name of a user's column taken last comes back after the removal",
       Sheet::kNamedX9,
       {},
       Edited(kExample, {{"rem X4-X9X2X3+", "NAMe X9 'keep'"}})},
      {"several columns: one STAts line, one block each", Sheet::kTwoColumns,
       With([](auto& a) { a.column = "X1-X2", a.model = 0; }),
       Lines({"",
              "REStore:COM OFF:WARn OFF",
              "name X3 'Data",
              "STAts X1-X2;per 20 X5;per 50 X6;per 80 X7",
              "enter X9;data 5 10 20 50 80 90 95",
              "name X4 'Percent",
              "sort X1X3",
              "par 9 X5X6X7;acc 3;ele  1",
              "%9=cou(X3)",
              "exit;if %9<2;mess\"Not enough data for probability plot\"",
              "enter X4;data (1]%9)",
              "X4=X4*100/(%9+1)",
              "X10=X9",
              "SYMbol X3 11 1 12",
              "LINe X3 1 1 76",
              "plot X3X4;nol;href %p9;vref X10;TITle \"Percent Probability Plot of height\"",
              "sort X2X3",
              "par 9 X5X6X7;acc 3;ele  2",
              "%9=cou(X3)",
              "exit;if %9<2;mess\"Not enough data for probability plot\"",
              "enter X4;data (1]%9)",
              "X4=X4*100/(%9+1)",
              "X10=X9",
              "SYMbol X3 11 1 12",
              "LINe X3 1 1 76",
              "plot X3X4;nol;href %p9;vref X10;TITle \"Percent Probability Plot of weight\"",
              "rem X5-X10X3X4"})},
      {"the new-data case", Sheet::kHeightWide, With([](auto& a) { a.column = "", a.factorLabel2 = ";res"; }),
       Lines({";res X2", "REStore:COM OFF:WARn OFF", "name X3 'Resids", "STAts X2;per 20 X5;per 50 X6;per 80 X7",
              "enter X9;data 5 10 20 50 80 90 95", "name X4 'Normal", "sort X2X3", "par 9 X5X6X7;acc 3;ele  1",
              "%9=cou(X3)", "exit;if %9<2;mess\"Not enough data for probability plot\"", "enter X4;data (1]%9)",
              "X4=X4*100/(%9+1)", "X8(1) = mean(X3):X8(2) = sde(X3)", "per X9X10;nodis;nor X8", "per X4X4;nodis;nor X8",
              "SYMbol X3 11 1 12", "LINe X3 1 1 76",
              "plot X3X4;nol;href %p9;vref X10;TITle \"Normal Probability Plot of X2\"", "rem X5-X10X3X4X2"})},
      {"as the analysis dialogues call it", Sheet::kHeight,
       With([](auto& a) { a.oneToOne = true, a.ylow = "", a.line = "", a.symbol = ""; }),
       Edited(kExample, {{"name X3 'Normal+", "enter S1;data x"},
                         {"SYMbol X2 11 1 12", "SYMbol X2  11 1 76"},
                         {"LINe X2 1 1 76", "LINe X2  1 1 76"},
                         {kExamplePlot, "plot X2S1X3;nol;href %p9;vref X9;TITle \"Normal Probability Plot of height\""},
                         {"rem X4-X9X2X3", "rem S1:rem X4-X9X2X3"}})},
      {"the analysis's own columns are never work columns", Sheet::kHeightWide,
       With([](auto& a) { a.intoColumns = "X2"; }), kFromX3},
      {"nor the column a new name the analysis saves into takes", Sheet::kHeightWide,
       With([](auto& a) { a.intoColumns = "'res'"; }), kFromX3},
  };
  for (const GoldenCase& c : kCases) {
    const MacroText plot = Draw(c.sheet, c.arguments);
    EXPECT_FALSE(plot.refusal) << c.what << ": " << plot.refusal->message;
    EXPECT_EQ(plot.text, c.text) << c.what;
  }
}

struct RefusalCase {
  std::string_view what;
  Sheet sheet;
  PlotArguments arguments;
  PlotRefusal refusal;
};

TEST_F(ProbabilityPlotTest, RefusesWhatCannotBeDrawnAsAsked) {
  const std::string kTooFew =
      "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again";
  const RefusalCase kCases[] = {
      {"too few free columns", Sheet::kSevenFree, {}, {kTooFew, BoxStyle::kInformation}},
      {"nine needed for new data",
       Sheet::kHeight,
       With([](auto& a) { a.column = ""; }),
       {kTooFew, BoxStyle::kInformation}},
      {"a distribution beyond 4",
       Sheet::kHeight,
       With([](auto& a) { a.model = 5; }),
       {"A probability plot's distribution must be 0 to 4 (Empirical, Normal, Gamma, Exponential or Extreme value), "
        "not 5"}},
      {"a negative distribution",
       Sheet::kHeight,
       With([](auto& a) { a.model = -1; }),
       {"A probability plot's distribution must be 0 to 4 (Empirical, Normal, Gamma, Exponential or Extreme value), "
        "not -1"}},
      {"a distribution beyond 16 bits",
       Sheet::kHeight,
       With([](auto& a) { a.model = 65537; }),
       {"A probability plot's distribution must be 0 to 4 (Empirical, Normal, Gamma, Exponential or Extreme value), "
        "not 65537"}},
      {"data naming no element",
       Sheet::kHeight,
       With([](auto& a) { a.column = "height"; }),
       {"The data to plot, \"height\", name no column of the worksheet", BoxStyle::kValidation, 0}},
      {"data that would end the command",
       Sheet::kHeight,
       With([](auto& a) { a.column = "X1:REMove X1"; }),
       {"The data to plot cannot contain \":\" or \";\" outside a name in apostrophes", BoxStyle::kValidation, 0}},
      {"a limit that is no number",
       Sheet::kHeight,
       With([](auto& a) { a.yhigh = "1OO"; }),
       {"The limits for the data axis must be numbers", BoxStyle::kValidation, -1, 1}},
      {"a low limit that is no number",
       Sheet::kHeight,
       With([](auto& a) {
         a.ylow = "abc";
         a.yhigh = "10";
       }),
       {"The limits for the data axis must be numbers", BoxStyle::kValidation, -1, 0}},
      {"a limit in hexadecimal",
       Sheet::kHeight,
       With([](auto& a) { a.yhigh = "&H10"; }),
       {"The limits for the data axis must be numbers", BoxStyle::kValidation, -1, 1}},
      {"a limit that would start another option",
       Sheet::kHeight,
       With([](auto& a) { a.yhigh = "9;REM X1"; }),
       {"The limits for the data axis must be numbers", BoxStyle::kValidation, -1, 1}},
      {"a name that would end the title",
       Sheet::kQuoteInName,
       {},
       {"The name of X1 cannot contain a double quote (\")"}},
  };
  for (const RefusalCase& c : kCases) {
    const MacroText plot = Draw(c.sheet, c.arguments);
    EXPECT_EQ(plot.text, "") << c.what;
    EXPECT_EQ(plot.refusal, c.refusal) << c.what;
  }
}

// Columns kept from earlier plots hold "Data", "Normal" (and "Resids"): the next plot names its
// own working columns with the next free names, which the server then accepts.
TEST_F(ProbabilityPlotTest, KeptWorkingColumnsDoNotBlockTheNextPlot) {
  std::vector<ColumnSpec> columns = {{"height", 12}, {"Data", 12}, {"NORMAL", 12}, {"data2", 12}, {"Resids", 12}};
  for (int i = 0; i < 9; ++i) columns.push_back({});
  files.Open(view, WorksheetWithColumns(columns), "kept.wor");
  const MacroText plot =
      DrawProbabilityPlot(view, "X1(height)", 1, "", false, false, "0", "", false, "1 1 76", "11 1 12", "");
  ASSERT_FALSE(plot.refusal);
  EXPECT_THAT(plot.text, ::testing::HasSubstr("\r\nname X6 'Data3\r\n"));
  EXPECT_THAT(plot.text, ::testing::HasSubstr("\r\nname X7 'Normal2\r\n"));

  TolvarPlot residuals(view);
  residuals.Plotline = "REStore:COM OFF:WARn OFF\r\n";
  residuals.Model = 0;
  residuals.DimData(1);
  const MacroText fromResiduals = residuals.ProbabilityPlot("", "");
  ASSERT_FALSE(fromResiduals.refusal);
  EXPECT_THAT(fromResiduals.text, ::testing::HasSubstr("\r\nname X7 'Resids2\r\n"));
  EXPECT_THAT(fromResiduals.text, ::testing::HasSubstr("\r\nname X8 'Percent\r\n"));
}

// The new-data case changes the caller's AddCommand and IntoColumns only once the plot is made.
TEST_F(ProbabilityPlotTest, ARefusedCallLeavesTheObjectAsItWas) {
  const WorksheetFileView& ws = Open(Sheet::kHeight);  // eight free columns: one too few for new data
  TolvarPlot plot(ws);
  plot.AddCommand = "ONEway X1;fac X2";
  plot.FactorLabel2 = ";res";
  plot.IntoColumns = "X20";
  plot.Plotline = "REStore:COM OFF:WARn OFF\r\n";
  plot.Model = 1;
  plot.DimData(1);
  const std::string before = PlotState(plot);
  const MacroText refused = plot.ProbabilityPlot("", "");
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->style, BoxStyle::kInformation);
  EXPECT_TRUE(plot.ErrorinPlot);  // the failure flag alone says it
  plot.ErrorinPlot = false;
  EXPECT_EQ(PlotState(plot), before);

  files.Open(view, SheetFor(Sheet::kHeightWide), "wide.wor");
  const MacroText made = plot.ProbabilityPlot("", "");
  ASSERT_FALSE(made.refusal);
  EXPECT_THAT(made.text,
              ::testing::StartsWith("ONEway X1;fac X2;res X2\r\nREStore:COM OFF:WARn OFF\r\nname X3 'Resids\r\n"));
  EXPECT_EQ(plot.AddCommand, "ONEway X1;fac X2;res X2");
  EXPECT_EQ(plot.IntoColumns, "");
  EXPECT_EQ(plot.GetData(0), "X2");
  EXPECT_FALSE(plot.ErrorinPlot);
}

TEST(PlotNumberTextTest, NumbersAsTypedWithAPoint) {
  const std::pair<std::string_view, std::optional<std::string>> kCases[] = {
      {"0", "0"},
      {" 2", " 2"},
      {"8 ", "8 "},
      {"2,5", "2.5"},
      {"-.5", "-.5"},
      {"1E3", "1E3"},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"x", std::nullopt},
      {"1,2,3", std::nullopt},
      {"&HFF", std::nullopt},
      {"2:REM", std::nullopt},
  };
  for (const auto& [typed, written] : kCases) EXPECT_EQ(PlotNumberText(typed), written) << typed;
}

}  // namespace
}  // namespace tolvar::dialogues::macros
