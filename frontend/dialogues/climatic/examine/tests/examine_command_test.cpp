// The Examine command from the dialogue's values, as golden rows over real worksheet files: the
// time series with its x axis, reference lines and mean strings in each layout, the exploratory
// and probability plots, and the summaries, zeros and missing values by period with their
// tables, graphs and period column; the columns of the x axis's name that cannot serve, and
// strings that hold text, left alone; typed texts that would end a command refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/macros/probability_plot.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ColumnSpec;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;
using testing::RainWorksheet;
using testing::SheetView;

// The kind chosen, with the changes.
Changes Kind(int kind, Changes changes) {
  for (int k = 0; k < 6; ++k) changes.emplace("OptType" + std::to_string(k), k == kind ? "1" : "0");
  return changes;
}
// One member of an option array chosen.
void Choose(Changes& changes, const std::string& options, int count, int chosen) {
  for (int k = 0; k < count; ++k) changes[options + std::to_string(k)] = k == chosen ? "1" : "0";
}
Changes With(Changes changes, const std::string& options, int count, int chosen) {
  Choose(changes, options, count, chosen);
  return changes;
}

// `filled` data columns of `length` values, then empty ones up to 40; `more` replaces columns
// from X<filled + 1> on.
worksheet::Worksheet Columns(int filled, int length, const std::vector<ColumnSpec>& more = {}) {
  std::vector<ColumnSpec> columns(40);
  for (int i = 0; i < filled; ++i) columns[static_cast<std::size_t>(i)] = {"", length};
  for (std::size_t i = 0; i < more.size(); ++i) columns[static_cast<std::size_t>(filled) + i] = more[i];
  return WorksheetWithColumns(columns);
}

constexpr char kStart[] = "Restore:warn off\r\n";

// The lines of one column's graph with its reference lines at X40 and its mean in `mean`.
std::string Individual(const std::string& c, const std::string& mean = "S1", const std::string& ending = "") {
  std::string lines = "line " + c + " 1 1 67\r\nsym " + c + " 1 1 67\r\n" + "X40(3)=mea(" + c + "):X40(5)=sde(" + c +
                      ")\r\n" + "X40(1)=X40(3)-2*X40(5):X40(2)=X40(3)-X40(5)\r\nX40(4)=X40(3)+X40(5):\r\n" +
                      "X40(5)=X40(3)+2*X40(5)\r\n";
  if (!mean.empty()) lines += "par 9 X40;ele 3:enter " + mean + ";data %p9\r\n";
  return lines + "plot " + c + mean + " 'Year;nol;href X40" + ending + "\r\n";
}

// Every rule and kept name names a control of the table, each control once.
TEST(ExamineCommandTest, TheTableHoldsTogether) { EXPECT_NO_THROW(ui::CheckFormTable(kExamineForm)); }

TEST(ExamineCommandTest, TimeSeriesGraphsInEachLayout) {
  const SheetView three(Columns(3, 366));
  const std::string year = "name X4 'Year:enter 'Year;data (1]366)\r\n";
  const GoldenRow kRows[] = {
      // One graph per column, each with its reference lines and mean.
      {{{"txtData", "X1-X3"}},
       kStart + year + Individual("X1") + Individual("X2") + Individual("X3") + "rem X4X40\r\nrem S1\r\n"},
      // Kept working columns: nothing removed.
      {{{"txtData", "X2"}, {"ChkKeep", "1"}}, kStart + year + Individual("X2")},
      // The y axis goes with both limits, as typed (only the server reads them); with one blank,
      // not at all.
      {{{"txtData", "X1"}, {"chkplot", "1"}, {"txtYaxis0", "0"}, {"txtYaxis1", "12,5"}},
       kStart + year + Individual("X1", "S1", ";yaxis 0 12,5") + "rem X4X40\r\nrem S1\r\n"},
      {{{"txtData", "X1"}, {"chkplot", "1"}, {"txtYaxis0", "-5.0"}, {"txtYaxis1", " 20 "}},
       kStart + year + Individual("X1", "S1", ";yaxis -5.0  20 ") + "rem X4X40\r\nrem S1\r\n"},
      {{{"txtData", "X1"}, {"chkplot", "1"}, {"txtYaxis0", " "}, {"txtYaxis1", "20"}},
       kStart + year + Individual("X1") + "rem X4X40\r\nrem S1\r\n"},
      {{{"txtData", "X1"}, {"txtYaxis0", "5"}}, kStart + year + Individual("X1") + "rem X4X40\r\nrem S1\r\n"},
      // All on one graph: the data as typed, each line numbered from 64 with two blanks.
      {With({{"txtData", "X1-X3"}}, "optSingle", 3, 1),
       std::string(kStart) + year + "line X1 1 1  64\r\nline X2 1 1  65\r\nline X3 1 1  66\r\n" +
           "stats X1-X3;mea X40\r\nplot X1-X3 'Year;href X40\r\nrem X4X40\r\n"},
      // The name of the x axis as typed, trimmed.
      {With({{"txtData", "X1 X2"}, {"TxtName", " Day "}, {"ChkKeep", "1"}}, "optSingle", 3, 1),
       std::string(kStart) + "name X4 'Day:enter 'Day;data (1]366)\r\nline X1 1 1  64\r\nline X2 1 1  65\r\n" +
           "stats X1 X2;mea X40\r\nplot X1 X2 'Day;href X40\r\n"},
  };
  ExpectGolden(kExamineForm, kRows, *three);
}

TEST(ExamineCommandTest, SetsOfColumnsEachWithTheirOwnGraph) {
  const SheetView five(Columns(5, 366));
  const std::string sets = std::string(kStart) + "name X6 'Year:enter 'Year;data (1]366)\r\n" +
                           "line X1 1 1  64\r\nline X2 1 1  65\r\nstats X1X2;mea X40\r\nplot X1X2'Year;href X40\r\n" +
                           "line X3 1 1  64\r\nline X4 1 1  65\r\nstats X3X4;mea X40\r\nplot X3X4'Year;href X40\r\n" +
                           "line X5 1 1  64\r\nstats X5;mea X40\r\nplot X5'Year;href X40\r\nrem X6X40\r\n";
  const GoldenRow kRows[] = {
      {With({{"txtData", "X1-X5"}, {"txtSet", "2"}}, "optSingle", 3, 2), sets},
      // A set size is a whole number, written as the user likes; a fraction is refused rather than
      // rounded to a size not typed.
      {With({{"txtData", "X1-X5"}, {"txtSet", "2,0"}}, "optSingle", 3, 2), sets},
      {With({{"txtData", "X1-X5"}, {"txtSet", "2.5"}}, "optSingle", 3, 2), "",
       "The number of columns in a set must be a whole number"},
      {With({{"txtData", "X1-X5"}, {"txtSet", "1,5"}}, "optSingle", 3, 2), "",
       "The number of columns in a set must be a whole number"},
      {With({{"txtData", "X1-X5"}, {"txtSet", "0"}}, "optSingle", 3, 2), "", std::string(kExamineNoSetSize)},
      // Letters, or a number with letters, are no set size: refused naming the box.
      {With({{"txtData", "X1-X5"}, {"txtSet", "many"}}, "optSingle", 3, 2), "",
       "The number of columns in a set must be a whole number"},
      {With({{"txtData", "X1-X5"}, {"txtSet", "2x"}}, "optSingle", 3, 2), "",
       "The number of columns in a set must be a whole number"},
      {With({{"txtData", "X1-X5"}, {"txtSet", "2:QUIt"}}, "optSingle", 3, 2), "",
       "The number of columns in a set cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kExamineForm, kRows, *five);
}

TEST(ExamineCommandTest, TheXAxisColumnIsUsedWhenItFitsAndNeverOverwritten) {
  // X4 named Year of the data's length; X5 named Period of 30 rows.
  const SheetView named(Columns(3, 366, {{"Year", 366}, {"Period", 30}}));
  const GoldenRow kRows[] = {
      // Year fits: no line makes it and nothing removes it.
      {{{"txtData", "X1"}}, kStart + Individual("X1") + "rem X40\r\nrem S1\r\n"},
      // Letter case aside.
      {{{"txtData", "X1"}, {"TxtName", "YEAR"}, {"ChkKeep", "1"}},
       std::string(kStart) +
           "line X1 1 1 67\r\nsym X1 1 1 67\r\nX40(3)=mea(X1):X40(5)=sde(X1)\r\n"
           "X40(1)=X40(3)-2*X40(5):X40(2)=X40(3)-X40(5)\r\nX40(4)=X40(3)+X40(5):\r\nX40(5)=X40(3)+2*X40(5)\r\n"
           "par 9 X40;ele 3:enter S1;data %p9\r\nplot X1S1 'YEAR;nol;href X40\r\n"},
      // Period has another length: it is left alone and another name is asked for.
      {{{"txtData", "X1"}, {"TxtName", "Period"}}, "", ExamineNameTakenMessage("Period", 30, 366)},
      // Names the worksheet cannot hold, or that would end the command, are refused.
      {{{"txtData", "X1"}, {"TxtName", "Year';REM"}}, "", "Invalid character in column name: Year';REM"},
      {{{"txtData", "X1"}, {"TxtName", "Yearsofdata"}}, "", "A column name holds at most 8 characters: Yearsofdata"},
  };
  ExpectGolden(kExamineForm, kRows, *named);
  EXPECT_EQ(ExamineNameTakenMessage("Period", 30, 366),
            "The worksheet has a column named Period of 30 values, where 366 are needed. Type another name for the "
            "x-axis, or rename that column");
}

TEST(ExamineCommandTest, TheMeanGoesOnlyIntoAStringThatHoldsNothing) {
  worksheet::Worksheet oneFree = Columns(3, 366);
  oneFree.strings = {"Station 12", "", "Notes"};
  worksheet::Worksheet noneFree = oneFree;
  noneFree.strings[1] = "Observer";
  const SheetView withOne(oneFree), withNone(noneFree);
  const std::string year = "name X4 'Year:enter 'Year;data (1]366)\r\n";
  ExpectGolden(
      kExamineForm,
      std::vector<GoldenRow>{{{{"txtData", "X1"}}, kStart + year + Individual("X1", "S2") + "rem X4X40\r\nrem S2\r\n"}},
      *withOne);
  // With no string free the graphs go without the mean, and no string is removed.
  ExpectGolden(kExamineForm,
               std::vector<GoldenRow>{{{{"txtData", "X1"}}, kStart + year + Individual("X1", "") + "rem X4X40\r\n"}},
               *withNone);
}

TEST(ExamineCommandTest, AFirstColumnGivenByNameIsMeasuredByItsName) {
  // X1 'rain' of 200 rows, X2 of 366.
  const SheetView named(Columns(0, 0, {{"rain", 200}, {"", 366}}));
  const GoldenRow kRows[] = {
      {{{"txtData", "'rain' X2"}, {"ChkKeep", "1"}},
       std::string(kStart) + "name X3 'Year:enter 'Year;data (1]200)\r\n" + Individual("'rain'") + Individual("X2")},
      // A first column that holds nothing (or none of that name) gives nothing to draw against.
      {{{"txtData", "'snow' X2"}}, "", std::string(kExamineEmptyFirstColumn)},
      {{{"txtData", "X5"}}, "", std::string(kExamineEmptyFirstColumn)},
  };
  ExpectGolden(kExamineForm, kRows, *named);
}

TEST(ExamineCommandTest, TimeSeriesWithoutFreeColumns) {
  std::vector<ColumnSpec> full(4, ColumnSpec{"", 366});
  const SheetView none(WorksheetWithColumns(full));
  full[3] = {};
  const SheetView oneFree(WorksheetWithColumns(full));
  const GoldenRow kNone[] = {{{{"txtData", "X1"}}, "", std::string(kExamineNoFreeColumn)}};
  ExpectGolden(kExamineForm, kNone, *none);
  // The x axis takes the one free column: no reference lines, no ";href", also when the working
  // columns are kept (the mean and sd lines used to go into rows 1-5 of the new 'Year').
  const GoldenRow kOne[] = {
      {{{"txtData", "X1"}},
       std::string(kStart) + "name X4 'Year:enter 'Year;data (1]366)\r\nline X1 1 1 67\r\nsym X1 1 1 67\r\n"
                             "plot X1S1 'Year;nol\r\nrem X4\r\nrem S1\r\n"},
      {{{"txtData", "X1"}, {"ChkKeep", "1"}},
       std::string(kStart) + "name X4 'Year:enter 'Year;data (1]366)\r\nline X1 1 1 67\r\nsym X1 1 1 67\r\n"
                             "plot X1S1 'Year;nol\r\n"},
  };
  ExpectGolden(kExamineForm, kOne, *oneFree);
}

TEST(ExamineCommandTest, ExploratoryAndProbabilityPlots) {
  const SheetView three(Columns(3, 366));
  const GoldenRow kRows[] = {
      {Kind(kExamineExploratory, {{"txtData", "X1-X3"}}), std::string(kStart) + "box X1-X3;HIGh\r\n"},
      {Kind(kExamineExploratory, {{"txtData", "X1-X3"}, {"chkSummary1", "1"}}),
       std::string(kStart) + "stem X1-X3\r\nbox X1-X3;HIGh\r\n"},
      {Kind(kExamineExploratory, {{"txtData", "X1"}, {"chkSummary0", "0"}}), kStart},
      // The name box does not matter here.
      {Kind(kExamineExploratory, {{"txtData", "X1"}, {"TxtName", "a:b"}}), std::string(kStart) + "box X1;HIGh\r\n"},
  };
  ExpectGolden(kExamineForm, kRows, *three);

  // The probability plot is the macro's, after the first line.
  const struct {
    Changes changes;
    std::string column;
    int model;
    bool oneToOne, onX;
    std::string low, high;
    bool remove;
  } kPlots[] = {
      {{{"txtData", "X2"}}, "X2", 0, false, false, "0", "", true},
      {With({{"txtData", "X3(rain)"},
             {"Chk1to1", "1"},
             {"ChkKeep", "1"},
             {"chkLimits", "1"},
             {"TxtLimit0", "1"},
             {"TxtLimit1", "50"}},
            "OptProb", 5, 2),
       "X3", 2, true, false, "1", "50", false},
      {With({{"txtData", "X1"}, {"ChkXaxis", "1"}}, "OptProb", 5, 4), "X1", 4, false, true, "0", "", true},
      // Limits in boxes hidden again are neither read nor applied, whatever they hold.
      {{{"txtData", "X2"}, {"TxtLimit0", "1"}, {"TxtLimit1", "50"}}, "X2", 0, false, false, "", "", true},
      {{{"txtData", "X2"}, {"TxtLimit0", "abc"}, {"TxtLimit1", "9;QUIt"}}, "X2", 0, false, false, "", "", true},
  };
  std::vector<GoldenRow> plots;
  for (const auto& p : kPlots) {
    const macros::MacroText plot = macros::DrawProbabilityPlot(
        *three, p.column, p.model, "", p.oneToOne, p.onX, p.low, p.high, p.remove, "", "", "");
    ASSERT_FALSE(plot.refusal) << p.column;
    plots.push_back({Kind(kExamineProbability, p.changes), kStart + plot.text});
  }
  ExpectGolden(kExamineForm, plots, *three);
  // A limit shown that is no number is refused with the focus in its box.
  const struct {
    Changes changes;
    std::string refusal, focus;
  } kRefused[] = {
      {{{"TxtLimit1", "9;QUIt"}},
       "The upper limit of the data axis cannot contain \":\" or \";\" outside a name in apostrophes",
       "TxtLimit1"},
      {{{"TxtLimit0", "abc"}, {"TxtLimit1", "50"}}, "The lower limit of the data axis must be a number", "TxtLimit0"},
      {{{"TxtLimit0", "1"}, {"TxtLimit1", "abc"}}, "The upper limit of the data axis must be a number", "TxtLimit1"},
  };
  for (const auto& r : kRefused) {
    Changes changes = r.changes;
    changes.emplace("txtData", "X1");
    changes.emplace("chkLimits", "1");
    const CommandOutcome outcome = BuildFrom(kExamineForm, Kind(kExamineProbability, changes), *three);
    EXPECT_EQ(outcome.refusal, r.refusal);
    EXPECT_EQ(outcome.focus, r.focus) << r.refusal;
  }
}

// The summary kind over X1-X30 with the changes, 'Period' as the name box reads after the choice.
Changes Summary(Changes changes) {
  changes.emplace("txtData", "X1-X30");
  changes.emplace("TxtName", "Period");
  return Kind(kExamineSummary, changes);
}

TEST(ExamineCommandTest, SummaryValuesByPeriod) {
  const SheetView rain(RainWorksheet());
  const GoldenRow kRows[] = {
      // Minimum, median and maximum drawn with lines.
      {With(Summary({}), "OptSumm", 4, 2),
       std::string(kStart) + "stats X1-X30;min X31;med X32;max X33\r\nname X31 'min\r\nsym X31:line X31 1 3 64\r\n" +
           "name X32 'med\r\nsym X32:line X32 1 1 65\r\nname X33 'max\r\nsym X33:line X33 1 3 64\r\n" +
           "ENTer 'Period;data (1]30)\r\nplot X33X32X31 'Period\r\nrem X33X32X31'Period\r\n"},
      // A table only: the stats line and the removal.
      {Summary({}), std::string(kStart) + "stats X1-X30;min X31;med X32;max X33\r\nrem X33X32X31\r\n"},
      {Summary({{"ChkKeep", "1"}}), std::string(kStart) + "stats X1-X30;min X31;med X32;max X33\r\n"},
      // Quartiles alone: two columns, two blanks before each.
      {Summary({{"ChkSumm0", "0"}, {"ChkSumm1", "0"}, {"ChkSumm2", "0"}, {"ChkSumm4", "1"}}),
       std::string(kStart) + "stats X1-X30;per 25  X31;per 75  X32\r\nrem X32X31\r\n"},
      // Every statistic drawn with points: columns from the highest statistic down.
      {With(Summary({{"ChkSumm3", "1"}, {"ChkSumm4", "1"}}), "OptSumm", 4, 1),
       std::string(kStart) + "stats X1-X30;min X31;med X32;max X33;mean X34;per 25  X35;per 75  X36\r\n" +
           "name X31 'min\r\nline X31:sym X31 3 2 64\r\nname X32 'med\r\nline X32:sym X32 4 4 65\r\n" +
           "name X33 'max\r\nline X33:sym X33 2 2 64\r\nname X34 'mean\r\nline X34:sym X34 12 2 67\r\n" +
           "name X35 'per25 \r\nline X35:sym X35 14 4 68\r\nname X36 'per75 \r\nline X36:sym X36 14 4 68\r\n" +
           "ENTer 'Period;data (1]30)\r\nplot X33X36X34X32X35X31 'Period\r\nrem X33X36X34X32X35X31'Period\r\n"},
      // Mixed: lines and symbols for the median and mean, symbols for the rest.
      {With(Summary({{"ChkSumm3", "1"}, {"ChkSumm4", "1"}, {"ChkKeep", "1"}, {"TxtName", "Decade"}}), "OptSumm", 4, 3),
       std::string(kStart) + "stats X1-X30;min X31;med X32;max X33;mean X34;per 25  X35;per 75  X36\r\n" +
           "name X31 'min\r\nline X31:sym X31 3 2 64\r\nname X32 'med\r\n:line X32 1 1 65\r\n:sym X32 4 4 65\r\n" +
           "name X33 'max\r\nline X33:sym X33 2 2 64\r\nname X34 'mean\r\n:line X34 1 2 67\r\n:sym X34 12 2 67\r\n" +
           "name X35 'per25 \r\nline X35:sym X35 14 4 68\r\nname X36 'per75 \r\nline X36:sym X36 14 4 68\r\n" +
           "ENTer 'Decade;data (1]30)\r\nplot X33X36X34X32X35X31 'Decade\r\n"},
      // Lines for the quartiles too; one data column gives a table only.
      {With(Summary({{"ChkSumm0", "0"}, {"ChkSumm1", "0"}, {"ChkSumm2", "0"}, {"ChkSumm4", "1"}}), "OptSumm", 4, 2),
       std::string(kStart) + "stats X1-X30;per 25  X31;per 75  X32\r\nname X31 'per25 \r\nsym X31:line X31 1 5 68\r\n" +
           "name X32 'per75 \r\nsym X32:line X32 1 5 68\r\nENTer 'Period;data (1]30)\r\nplot X32X31 'Period\r\n" +
           "rem X32X31'Period\r\n"},
      {With(Summary({{"txtData", "X7"}}), "OptSumm", 4, 3),
       std::string(kStart) + "stats X7;min X31;med X32;max X33\r\nrem X33X32X31\r\n"},
      {Summary({{"ChkSumm0", "0"}, {"ChkSumm1", "0"}, {"ChkSumm2", "0"}}), "", std::string(kExamineNoStatistic)},
  };
  ExpectGolden(kExamineForm, kRows, *rain);
}

TEST(ExamineCommandTest, ZerosAndMissingValuesInEveryStyle) {
  const SheetView rain(RainWorksheet());
  const std::string zerosTable = std::string(kStart) + "stats X1-X30;pro 0 X31;cou X33\r\nX32= 100*X31\r\n" +
                                 "X33=int(X31*X33+0.001)\r\nname X31 'prob':name X32 'Percent':name X33 'Count\r\n" +
                                 "dis X31-X33;dec 3 1 0\r\n";
  const std::string missingTable = std::string(kStart) + "stats X1-X30;miss X31;count X32\r\n" +
                                   "X33 = 100*X31/(X31+X32)\r\nname X31 'Miss':name X32 'NonMiss':name X33 '%miss\r\n" +
                                   "dis X31-X33;dec 0\r\n";
  const std::string period = "ENTer 'Period;data (1]30)\r\n";
  auto zeros = [](Changes changes) {
    changes.emplace("txtData", "X1-X30");
    changes.emplace("TxtName", "Period");
    return Kind(kExamineZeros, changes);
  };
  auto missing = [](Changes changes) {
    changes.emplace("txtData", "X1-X30");
    changes.emplace("TxtName", "Period");
    return Kind(kExamineMissing, changes);
  };
  const GoldenRow kRows[] = {
      // The form as it opens: percentages as a line graph.
      {zeros({}), zerosTable + period +
                      "symbol X32 4 3 67:line X32 1 1 67\r\nplot X32 'Period;href 20 40 60 80 100\r\n" +
                      "rem X31-X33'Period\r\n"},
      {With(With(zeros({}), "OptZero", 4, 1), "OptGraph", 3, 0),
       zerosTable + period +
           "symbol X31 12 2 67:line X31\r\nplot X31 'Period;href 0.2 0.4 0.6 0.8 1\r\nrem X31-X33'Period\r\n"},
      {With(With(zeros({{"ChkKeep", "1"}}), "OptZero", 4, 3), "OptGraph", 3, 2),
       zerosTable + period +
           "symbol X33 2 2 67:line X33 2 1 67\r\nplot X33 'Period;href 5 10 15 20 30 40 50 60 70 80 90\r\n"},
      {With(zeros({}), "OptZero", 4, 0), zerosTable + "rem X31-X33\r\n"},
      // Above another value: 1 minus each proportion first; the value as typed, for the server.
      {With(zeros({{"ChkValue", "1"}, {"TxtValue", "2,5"}, {"ChkGreater", "1"}}), "OptZero", 4, 0),
       std::string(kStart) + "stats X1-X30;pro 2,5 X31;cou X33\r\nX31= 1 - X31\r\nX32= 100*X31\r\n" +
           "X33=int(X31*X33+0.001)\r\nname X31 'prob':name X32 'Percent':name X33 'Count\r\ndis X31-X33;dec 3 1 0\r\n" +
           "rem X31-X33\r\n"},
      // The value box counts only while ticked.
      {With(zeros({{"TxtValue", "7"}}), "OptZero", 4, 0), zerosTable + "rem X31-X33\r\n"},
      {zeros({{"ChkValue", "1"}, {"TxtValue", "  "}}), "", std::string(kExamineNoValue)},
      {With(zeros({{"ChkValue", "1"}, {"TxtValue", "2.50"}}), "OptZero", 4, 0),
       std::string(kStart) + "stats X1-X30;pro 2.50 X31;cou X33\r\nX32= 100*X31\r\n" +
           "X33=int(X31*X33+0.001)\r\nname X31 'prob':name X32 'Percent':name X33 'Count\r\ndis X31-X33;dec 3 1 0\r\n" +
           "rem X31-X33\r\n"},
      {zeros({{"ChkValue", "1"}, {"TxtValue", "1;QUIt"}}), "",
       "The value counted against cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkplot", "1"}, {"txtYaxis0", "0"}, {"txtYaxis1", "20:QUIt"}}, "",
       "The upper end of the y axis cannot contain \":\" or \";\" outside a name in apostrophes"},
      // Missing values: the number missing with vertical lines as the form opens.
      {missing({}),
       missingTable + period + "symbol X31 2 2 67:line X31 2 1 67\r\nplot X31 'Period\r\n" + "rem X31-X33'Period\r\n"},
      {With(With(missing({}), "OptMiss", 4, 3), "OptMGraph", 3, 2),
       missingTable + period + "symbol X33 2 2 67:line X33 2 1 67\r\nplot X33 'Period;href 5 10 20 40 60 80 100\r\n" +
           "rem X31-X33'Period\r\n"},
      {With(With(missing({}), "OptMiss", 4, 1), "OptMGraph", 3, 1),
       missingTable + period + "symbol X32 12 2 67:line X32\r\nplot X32 'Period\r\nrem X31-X33'Period\r\n"},
      {With(With(missing({{"ChkKeep", "1"}}), "OptMiss", 4, 2), "OptMGraph", 3, 0),
       missingTable + period + "symbol X31 4 3 67:line X31 1 1 67\r\nplot X31 'Period\r\n"},
      {With(missing({}), "OptMiss", 4, 0), missingTable + "rem X31-X33\r\n"},
  };
  ExpectGolden(kExamineForm, kRows, *rain);
}

TEST(ExamineCommandTest, ThePeriodColumnIsUsedWhenItFitsAndNeverOverwritten) {
  const std::string table = std::string(kStart) + "stats X1-X3;miss X4;count X5\r\nX6 = 100*X4/(X4+X5)\r\n" +
                            "name X4 'Miss':name X5 'NonMiss':name X6 '%miss\r\ndis X4-X6;dec 0\r\n";
  const std::string graph = "symbol X4 2 2 67:line X4 2 1 67\r\nplot X4 'Period\r\n";
  // X10 Period: of three rows; locked of 12 rows; unlocked of 12 rows.
  auto sheet = [](ColumnSpec period) {
    std::vector<ColumnSpec> columns(40);
    for (int i = 0; i < 3; ++i) columns[static_cast<std::size_t>(i)] = {"", 366};
    columns[9] = period;
    return WorksheetWithColumns(columns);
  };
  const SheetView fits(sheet({"Period", 3})), locked(sheet({"Period", 12, 1})), other(sheet({"period", 12}));
  const Changes changes = Kind(kExamineMissing, {{"txtData", "X1-X3"}, {"TxtName", "Period"}});
  const std::vector<GoldenRow> kUsed = {{changes, table + graph + "rem X4-X6\r\n"}};
  ExpectGolden(kExamineForm, kUsed, *fits);
  ExpectGolden(kExamineForm, kUsed, *locked);
  ExpectGolden(kExamineForm, std::vector<GoldenRow>{{changes, "", ExamineNameTakenMessage("Period", 12, 3)}}, *other);
  // A table only does not look at it.
  ExpectGolden(kExamineForm, std::vector<GoldenRow>{{With(changes, "OptMiss", 4, 0), table + "rem X4-X6\r\n"}}, *other);
}

TEST(ExamineCommandTest, TooFewFreeColumns) {
  // Three data columns and two empty ones: the summaries need three.
  std::vector<ColumnSpec> columns(5, ColumnSpec{"", 10});
  columns[3] = columns[4] = {};
  const SheetView two(WorksheetWithColumns(columns));
  const std::string notEnough(kExamineNotEnoughColumns);
  const GoldenRow kRows[] = {
      {Kind(kExamineZeros, {{"txtData", "X1-X3"}}), "", notEnough},
      {Kind(kExamineMissing, {{"txtData", "X1-X3"}}), "", notEnough},
      {Kind(kExamineSummary, {{"txtData", "X1-X3"}, {"ChkSumm3", "1"}}), "", notEnough},
      // Two statistics fit, but the graph's period column does not.
      {With(Kind(kExamineSummary, {{"txtData", "X1-X3"}, {"ChkSumm2", "0"}, {"TxtName", "Period"}}), "OptSumm", 4, 1),
       "", notEnough},
      {Kind(kExamineSummary, {{"txtData", "X1-X3"}, {"ChkSumm2", "0"}}),
       std::string(kStart) + "stats X1-X3;min X4;med X5\r\nrem X5X4\r\n"},
  };
  ExpectGolden(kExamineForm, kRows, *two);
}

TEST(ExamineCommandTest, TypedDataThatWouldEndTheCommandIsRefused) {
  const SheetView three(Columns(3, 366));
  const GoldenRow kRows[] = {
      {{{"txtData", "X1;QUIt"}}, "", "The data cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Kind(kExamineSummary, {{"txtData", "'rain"}}), "", "The data has a name without its closing apostrophe"},
      {{{"txtData", "  "}}, "", std::string(kExamineNoData)},
  };
  ExpectGolden(kExamineForm, kRows, *three);
}

// X31, empty but named by the user, is passed over for the three table columns while others are
// free ("name X31 'prob'" renamed it and the removal emptied it).
TEST(ExamineCommandTest, TheTableColumnsKeepOffAUsersName) {
  worksheet::Worksheet ws = RainWorksheet();
  ws.columns[30].name = "Later";
  const SheetView named(ws);
  const GoldenRow kRows[] = {
      {With(Kind(kExamineZeros, {{"txtData", "X1-X30"}}), "OptZero", 4, 0),
       std::string(kStart) + "stats X1-X30;pro 0 X32;cou X34\r\nX33= 100*X32\r\nX34=int(X32*X34+0.001)\r\n" +
           "name X32 'prob':name X33 'Percent':name X34 'Count\r\ndis X32-X34;dec 3 1 0\r\nrem X32-X34\r\n"},
  };
  ExpectGolden(kExamineForm, kRows, *named);
}

// X11 is free and X12 empty and named 'foo' by the user: the year axis takes X11 and the reference
// lines X12, the only column left; without Keep their removal gives 'foo' back ("rem X11X12"
// used to wipe it).
TEST(ExamineCommandTest, TheRemovalGivesBackTheNameOfAUsersColumn) {
  std::vector<ColumnSpec> columns(12, ColumnSpec{"", 366});
  columns[10] = {};
  columns[11] = {"foo", 0};
  const SheetView foo(WorksheetWithColumns(columns));
  std::string graph = Individual("X1");
  for (std::size_t at = graph.find("X40"); at != std::string::npos; at = graph.find("X40", at))
    graph.replace(at, 3, "X12");
  const GoldenRow kRows[] = {
      {{{"txtData", "X1"}},
       std::string(kStart) + "name X11 'Year:enter 'Year;data (1]366)\r\n" + graph +
           "rem X11X12\r\nNAMe X12 'foo'\r\nrem S1\r\n"},
      {{{"txtData", "X1"}, {"ChkKeep", "1"}},
       std::string(kStart) + "name X11 'Year:enter 'Year;data (1]366)\r\n" + graph},
  };
  ExpectGolden(kExamineForm, kRows, *foo);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
