/*
 * Checks the command text that TolvarPlot writes and the columns it reserves, mostly through
 * tables whose rows hold the arguments and the exact text expected. A round builds a PlotSheet
 * from a SheetLayout, gives its view to a new TolvarPlot, sets some members, calls one method and
 * compares the members with the row. The plot keeps a reference to the view, so the sheet has to
 * outlive it. Refusals are checked by comparing PlotState before and after the call, and private
 * members are reached through TolvarPlotInternals.
 */
#include "frontend/dialogues/support/macros/tolvar_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "testing/locales.h"

namespace tolvar::dialogues::macros {
namespace {

using dialogues::BoxStyle;

// X1 and X2 hold data, X3 to X12 are empty; two empty label columns.
SheetLayout TwoDataColumns() {
  SheetLayout layout;
  layout.columns = {{"Height", 20}, {"Weight", 20}};
  // Adds ten default columns after the two filled ones. Tests change single columns by index,
  // which is one less than the number: index 2 is X3.
  layout.columns.resize(12);
  return layout;
}

// The text fields stand in the order of SetColumnforPlot's parameters, and `lines` is what the
// call must add to Plotline. The views point at string literals, so a row owns no text.
struct ColumnCase {
  std::int16_t lineOption;
  std::string_view x, enterOrCalc, name, line, symbol, factor;
  std::string_view lines;
};

TEST(SetColumnforPlot, WritesOneLinePerArgumentGiven) {
  // In the LINe rows the colour is rounded and 68 is added: "1" gives 69, and its sign blank makes
  // two blanks before it, while "-70" gives -2 with a single blank. "1,5" ends at 70, so it is
  // read as one and a half and not as fifteen. In " =X1" the equals sign is not the first
  // character, so the text becomes data of an enter line.
  const ColumnCase kCases[] = {
      {0, "X5", "", "", "", "", "", ""},
      {0, "X5", "%p9", "Data", "1 1 65", "8 1 65", "",
       "enter X5;data %p9\r\nname X5 'Data\r\nline X5 1 1 65\r\nsymbol X5 8 1 65\r\n"},
      {0, "X5", "=X1+X2", "", "", "", "", "X5=X1+X2\r\n"},
      {0, "X5", " =X1", "", "", "", "", "enter X5;data  =X1\r\n"},
      {0, "X12", "=0.975+0.05*row/20", "", "", "", "", "X12=0.975+0.05*row/20\r\n"},
      {0, "%9", "=min(X3)-1", "", "", "", "", "%9=min(X3)-1\r\n"},
      {0, "X5", "", "  Mean values  ", "", "", "", "name X5 'Mean values\r\n"},
      {0, "X5", "", "", "0", "", "", "LINe X5\r\n"},
      {1, "X7", "", "", "1", "", "", "LINe X7 1 1  69\r\n"},
      {2, "X5", "", "", "2", "", "", "LINe X5 2 1  70\r\n"},
      {1, "X5", "", "", "-70", "", "", "LINe X5 1 1 -2\r\n"},
      {1, "X5", "", "", "2.5", "", "", "LINe X5 1 1  70\r\n"},  // halves to the even colour
      {1, "X5", "", "", "1,5", "", "", "LINe X5 1 1  70\r\n"},
      {3, "X5", "", "", "2", "", "", ""},
      {-1, "X5", "", "", "0", "", "", ""},
      {1, "X5", "", "", "40000", "symbol", "", "symbol X5 symbol\r\n"},  // no colour: only the line is left out
      {3, "X5", "", "", "11 1 65", "", "", "line X5 11 1 65\r\n"},
      {0, "E1", "(1]4)", "Factor", "", "", " 4", "enter E1;data (1]4)\r\nname E1 'Factor\r\nfac E1  4\r\n"},
      {0, "X14", "", "", "", "", "L7", "fac X14 L7\r\n"},
  };
  // The rows both read and write numbers, so the whole table runs again under each locale: neither
  // the parsing nor the decimal point may change with it.
  testkit::UnderEachLocale([&] {
    for (const ColumnCase& c : kCases) {
      SCOPED_TRACE(std::string(c.x) + " " + std::string(c.enterOrCalc) + "|" + std::string(c.line));
      PlotSheet sheet(TwoDataColumns());
      TolvarPlot plot(sheet.View());
      plot.LineOption = c.lineOption;
      // SetColumnforPlot appends. With text already in Plotline, a version that replaced it would
      // fail in every row, including those that expect no new line.
      plot.Plotline = "PAR 9 X3;ELE 1\r\n";
      plot.SetColumnforPlot(c.x, c.enterOrCalc, c.name, c.line, c.symbol, c.factor);
      EXPECT_EQ(plot.Plotline, "PAR 9 X3;ELE 1\r\n" + std::string(c.lines));
    }
  });
}

struct PlotLineCase {
  std::string_view y, x, by, xaxis, yaxis, overlay, href, vref, title, weight, fac, nolegend;
  std::string_view line;
};

TEST(MakeTolvarPlot, AppendsOnePlotLineWithTheOptionsGiven) {
  // The y and x lists are joined as they stand, so the blank in "X3 " survives in front of ";by".
  // For fac and nolegend the content does not matter: "Fac", "fac" and "x" all give the bare
  // option. The row with all arguments fixes the order of the options.
  const PlotLineCase kCases[] = {
      {"X12", "X13", "X14", "0  21", "", "", "", "", "", "", "Fac", "", "PLOt X12X13;by X14;xax 0  21;fac\r\n"},
      {"X12", "X13", "", "", "", "", "", "", "", "", "fac", "", "PLOt X12X13;fac\r\n"},
      {"X12", "X13", "", "", "", "", "", "", "", "", "", "", "PLOt X12X13\r\n"},
      {"'counts'X12", "", "", "", "", "", "", "", "", "", "", "", "PLOt 'counts'X12\r\n"},
      {"X3", "X4", "", "", "", "", "", "", "Means", "", "", "", "PLOt X3X4;tit \"Means\"\r\n"},
      {"X1X2", "X3 ", "X4", "0  5", "%9 %8", "X6X7", "%p9", "1", "Total ssq = %p9 with %p8 d.f.", "X8", "x", "x",
       "PLOt X1X2X3 ;by X4;xax 0  5;yax %9 %8;ove X6X7;href %p9;vref 1;tit \"Total ssq = %p9 with %p8 d.f.\""
       ";wei X8;fac;nol\r\n"},
  };
  for (const PlotLineCase& c : kCases) {
    // Starts with an earlier line, to show that the plot line goes after it and leaves it alone.
    std::string command = "REStore:COM OFF\r\n";
    TolvarPlot::MakeTolvarPlot(command, c.y, c.x, c.by, c.xaxis, c.yaxis, c.overlay, c.href, c.vref, c.title,
                               c.weight, c.fac, c.nolegend);
    EXPECT_EQ(command, "REStore:COM OFF\r\n" + std::string(c.line));
  }
}

TEST(PlotCommandLines, JoinAndRecode) {
  std::string command;
  // The four calls write to one string, so the comparison below also fixes their order. The second
  // join has no factor and must lose the whole ";fac" part.
  TolvarPlotInternals::JoinFactorsCommand(command, "'sample1''sample2'", "X13", "X14");
  TolvarPlotInternals::JoinFactorsCommand(command, "X1X2X3", "X13", "");
  TolvarPlotInternals::RecodeCommand(command, "X3(Height)", "X7", "3 0");
  // The closing parenthesis is missing here, and the name is still taken from the list item:
  // "X7(Fit" becomes 'Fit'. A plain reference such as X3 passes through unchanged.
  TolvarPlotInternals::RecodeCommand(command, "X3", "X7(Fit", "3 0");
  EXPECT_EQ(command,
            "join 'sample1''sample2';into X13;fac X14\r\n"
            "join X1X2X3;into X13\r\n"
            "recode 'Height' X7;Data 3 0\r\n"
            "recode X3 'Fit';Data 3 0\r\n");
}

// ---- free columns of the simple-model plots ----

struct FreeCase {
  // `intoColumn` and `workColumns` are the input; `into`, `label`, `removeEnd` and `extra` are
  // what the plot must hold after the call.
  std::string_view what;
  SheetLayout layout;
  std::string_view intoColumn;
  std::int16_t workColumns;
  std::string_view into, label, removeEnd;
  std::vector<std::string> extra;
};

TEST(FindFreeStructures, TakesOnlyEmptyUnlockedColumns) {
  SheetLayout lockedAndFilled = TwoDataColumns();
  lockedAndFilled.columns[2].lock = 1;        // X3 locked
  lockedAndFilled.columns[4] = {"", 5};       // X5 holds data
  lockedAndFilled.usedLabelColumns = {1};     // L1 holds labels
  SheetLayout namedResult = TwoDataColumns();
  namedResult.columns[2].name = "Result";     // X3 empty but named
  SheetLayout namedLast = TwoDataColumns();
  // Cuts the sheet down to four columns, which leaves X3 and X4 as the empty ones. With one result
  // and one work column wanted, the named X4 has to be used.
  namedLast.columns.resize(4);
  namedLast.columns[3].name = "keep";         // X4 empty but named, the last column
  // With everything free, the result takes X3 and five work columns take X4 to X8, so the removal
  // covers X3-X8. A result column given by the caller, such as X9, is missing from the removal
  // because it must outlive the plot. Where X3 is locked and X5 filled, the result is X4 and the
  // work columns start at X6, which splits the removal into "X4, X6-X8".
  const FreeCase kCases[] = {
      {"all found", TwoDataColumns(), "", 5, "X3", "L1", "REMove X3-X8\r\nREMove L1\r\n",
       {"X4", "X5", "X6", "X7", "X8"}},
      {"result column given", TwoDataColumns(), "X9", 5, "X9", "L1", "REMove X3-X7\r\nREMove L1\r\n",
       {"X3", "X4", "X5", "X6", "X7"}},
      {"locked and filled passed over", lockedAndFilled, "", 3, "X4", "L2", "REMove X4, X6-X8\r\nREMove L2\r\n",
       {"X6", "X7", "X8"}},
      {"result column by name", namedResult, "'Result'", 2, "'Result'", "L1", "REMove X4, X5\r\nREMove L1\r\n",
       {"X4", "X5"}},
      {"no work columns", TwoDataColumns(), "X9", 0, "X9", "L1", "REMove L1\r\n", {}},
      // X4 is taken only because no other column is free: its removal gives 'keep' back.
      {"a user's name taken last", namedLast, "", 1, "X3", "L1", "REMove X3, X4\r\nNAMe X4 'keep'\r\nREMove L1\r\n",
       {"X4"}},
      // The server gives a new name the lowest free column, X3.
      {"result column by a new name", TwoDataColumns(), "'fit'", 2, "'fit'", "L1", "REMove X4, X5\r\nREMove L1\r\n",
       {"X4", "X5"}},
  };
  testkit::UnderEachLocale([&] {
    for (const FreeCase& c : kCases) {
      SCOPED_TRACE(c.what);
      PlotSheet sheet(c.layout);
      TolvarPlot plot(sheet.View());
      // IntoColumn is input and output at once: empty asks for a free column, and other text must
      // come back unchanged.
      plot.IntoColumn = c.intoColumn;
      EXPECT_EQ(plot.FindFreeStructures(c.workColumns), std::nullopt);
      EXPECT_EQ(plot.IntoColumn, c.into);
      EXPECT_EQ(plot.LabelColumn, c.label);
      EXPECT_EQ(TolvarPlotInternals::ExtraDataItems(plot), c.extra);
      EXPECT_EQ(plot.RemoveEnd, c.removeEnd);
      // The removal belongs at the end of the command; nothing may be put in front of it.
      EXPECT_EQ(plot.RemoveStart, "");
    }
  });
}

// With too few free elements the plot is refused and nothing is taken: in particular no column
// that holds data is emptied to make room.
TEST(FindFreeStructures, TooFewFreeIsARefusalThatChangesNothing) {
  SheetLayout full;
  // X3 is empty but locked and the others hold data, so the search already fails at the result
  // column.
  full.columns = {{"a", 5}, {"b", 5}, {"", 0, 1}, {"d", 5}};
  SheetLayout noLabels = TwoDataColumns();
  noLabels.usedLabelColumns = {1};
  noLabels.lockedLabelColumns = {2};
  SheetLayout fewColumns;
  // X2 to X4 are free. The result column takes one of them, which leaves two for the five work
  // columns asked for below.
  fewColumns.columns = {{"a", 5}, {}, {}, {}, {"e", 5}, {"", 0, 1}};
  const struct {
    std::string_view what;
    SheetLayout layout;
    std::string_view message;
  } kCases[] = {
      {"no result column", full,
       "No free column and last one is locked\r\nEither unlock, or remove data, or increase size of worksheet"},
      {"no label column", noLabels,
       "No free label columns and last one is locked\r\nEither unlock, or remove labels, or increase size of worksheet"},
      {"too few work columns", fewColumns,
       "No free columns and last ones are locked\r\nEither unlock, or remove columns, or increase size of worksheet"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PlotSheet sheet(c.layout);
    TolvarPlot plot(sheet.View());
    // Values set beforehand make the comparison stricter: a refusal that cleared or extended these
    // members would show in PlotState.
    plot.RemoveEnd = "REMove X20\r\n";
    plot.Plotline = "PLOt X1\r\n";
    const std::string before = PlotState(plot);
    EXPECT_EQ(plot.FindFreeStructures(5), (PlotRefusal{std::string(c.message), BoxStyle::kValidation}));
    EXPECT_EQ(PlotState(plot), before);
    // The work columns are not kept in part either: the list is still empty, so even index 0 is
    // outside it.
    EXPECT_THROW(plot.GetExtraData(0), std::out_of_range);
  }
}

// ---- free columns of the analysis-of-variance plots ----

TEST(FindFreeStructuresAnova, SavesIntoEmptyEntriesAndFindsWorkColumns) {
  // The cases share this sheet because the plot has just a const view of it; finding a column does
  // not fill it for the next case.
  PlotSheet sheet(TwoDataColumns());
  // X3 free and X4, empty and named 'keep', the last column.
  SheetLayout keep = TwoDataColumns();
  keep.columns.resize(4);
  keep.columns[3].name = "keep";
  PlotSheet keepSheet(keep);
  // `data` is the caller's data list. An empty entry 1 asks for a column for the fitted values, an
  // empty entry 2 for one for the residuals or standard errors; `dataAfter` shows them filled in.
  struct Case {
    std::string_view what;
    std::vector<std::string> data;
    std::string_view intoColumns;
    std::int16_t work;
    bool means, resids, ses;
    std::string_view addCommand, intoAfter, removeEnd;
    std::vector<std::string> dataAfter, extra;
    bool namedLast = false;  // over keepSheet
  };
  // In the first row X1 and X2 stand in the data list, so the means get X3, the residuals X4 and
  // the three work columns X5 to X7; the removal joins them as X3-X7. Entries that the caller
  // filled in add no option and are not removed. When no column at all is taken, RemoveEnd keeps
  // its earlier text.
  const Case kCases[] = {
      {"means and residuals saved", {"X1", "", "", "X2"}, "", 3, true, true, false, ";fval X3;resid X4\r\n", "X3X4",
       "REMove X3-X7\r\n", {"X1", "X3", "X4", "X2"}, {"X5", "X6", "X7"}},
      {"the analysis's own columns kept out", {"X1", "", "", "X2"}, "X3 X5", 1, true, false, false, ";fval X4\r\n",
       "X3 X5X4", "REMove X4, X6\r\n", {"X1", "X4", "", "X2"}, {"X6"}},
      {"a new name the analysis saves into kept out", {"X1", "", "", "X2"}, "'res'", 1, true, false, false,
       ";fval X4\r\n", "'res'X4", "REMove X4, X5\r\n", {"X1", "X4", "", "X2"}, {"X5"}},
      {"entries given", {"X1", "X9 ", "'res'", "X2"}, "X9", 2, true, true, false, "\r\n", "X9", "REMove X3, X4\r\n",
       {"X1", "X9 ", "'res'", "X2"}, {"X3", "X4"}},
      {"standard errors given", {"X1", "X9", "X10", "X2"}, "", 2, true, false, true, "\r\n", "X10",
       "REMove X3, X4\r\n", {"X1", "X9", "X10", "X2"}, {"X3", "X4"}},
      {"standard errors saved", {"X1", "X9", "", "X2"}, "", 1, true, false, true, ";resid X3\r\n", "X3X3",
       "REMove X3, X4\r\n", {"X1", "X9", "X3", "X2"}, {"X4"}},
      {"columns of the data list kept out", {"X1", "X3 ", "", "X2"}, "", 2, true, true, false, ";resid X4\r\n", "X4",
       "REMove X4-X6\r\n", {"X1", "X3 ", "X4", "X2"}, {"X5", "X6"}},
      {"nothing to add", {"X1", "X9", "X10", "X2"}, "", 0, true, true, false, "\r\n", "", "REMove X20\r\n",
       {"X1", "X9", "X10", "X2"}, {}},
      // The residuals take X4 only because no other column is free, and its removal gives 'keep'
      // back (REMove X3, X4 used to wipe it).
      {"a user's name taken last", {"X1", "", "", "X2"}, "", 0, true, true, false, ";fval X3;resid X4\r\n", "X3X4",
       "REMove X3, X4\r\nNAMe X4 'keep'\r\n", {"X1", "X3", "X4", "X2"}, {}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TolvarPlot plot((c.namedLast ? keepSheet : sheet).View());
    // The list must be sized first, since SetData throws for an index outside it.
    plot.DimData(c.data.size());
    for (std::size_t i = 0; i < c.data.size(); ++i) plot.SetData(c.data[i], i);
    plot.IntoColumns = c.intoColumns;
    // These two members carry the option texts for saving entries 1 and 2. The column found is
    // written after them, as in ";fval X3".
    plot.PercentagePoints = ";fval";
    plot.FactorLabel2 = ";resid";
    // Old text that must be gone afterwards, even in the rows where no option is added and just a
    // line end remains.
    plot.AddCommand = "old";
    plot.RemoveEnd = "REMove X20\r\n";
    EXPECT_EQ(plot.FindFreeStructuresAnova(c.work, c.means, c.resids, c.ses), std::nullopt);
    EXPECT_EQ(plot.AddCommand, c.addCommand);
    EXPECT_EQ(plot.IntoColumns, c.intoAfter);
    EXPECT_EQ(plot.RemoveEnd, c.removeEnd);
    EXPECT_EQ(plot.RemoveStart, "");
    EXPECT_EQ(TolvarPlotInternals::DataItems(plot), c.dataAfter);
    EXPECT_EQ(TolvarPlotInternals::ExtraDataItems(plot), c.extra);
  }
}

TEST(FindFreeStructuresAnova, TooFewFreeIsARefusalThatChangesNothing) {
  SheetLayout layout;
  // X2 is empty but locked, and X1 and X4 hold data. Means and residuals use up X3 and X5, so the
  // first work column already finds nothing.
  layout.columns = {{"y", 12}, {"", 0, 1}, {}, {"f", 12, 0, 3}, {}};  // X3 and X5 free
  PlotSheet sheet(layout);
  for (const std::int16_t work : {1, 2}) {  // three or four columns wanted, two free
    SCOPED_TRACE(work);
    TolvarPlot plot(sheet.View());
    plot.DimData(4);
    plot.SetData("X1", 0);
    plot.SetData("X4", 3);
    plot.PercentagePoints = ";fval";
    plot.FactorLabel2 = ";resid";
    // The method clears AddCommand before it searches, so this text survives a refusal only if the
    // work was done on a copy.
    plot.AddCommand = "kept";
    const std::string before = PlotState(plot);
    EXPECT_EQ(plot.FindFreeStructuresAnova(work, true, true),
              (PlotRefusal{"No free columns. \r\nEither unlock, or remove columns, or increase size of worksheet",
                           BoxStyle::kValidation}));
    EXPECT_EQ(PlotState(plot), before);
  }
}

TEST(FindFreeStructuresAnova, AnEntryBeyondTheDataListIsAnError) {
  PlotSheet sheet(TwoDataColumns());
  TolvarPlot plot(sheet.View());
  // The list has entry 0 alone, while saving the means needs entry 1. The exception must leave the
  // object as untouched as a refusal does.
  plot.DimData(1);
  const std::string before = PlotState(plot);
  EXPECT_THROW(plot.FindFreeStructuresAnova(1, true, false), std::out_of_range);
  EXPECT_EQ(PlotState(plot), before);
}

// ---- the text the simple-model dialogues send, and the data lists ----

TEST(Extracommands, JoinsRemovalsCommandAndPlot) {
  PlotSheet sheet(TwoDataColumns());
  TolvarPlot plot(sheet.View());
  plot.RemoveStart = "REMove X9\r\n";
  plot.Tint = "NORmal X1;INTo X3\r\n";
  plot.Plotline = "PLOt X1\r\n";
  plot.RemoveEnd = "REMove X3-X8\r\nREMove L1\r\n";
  // RemoveAtEnd is false by default, so the removal stays out although RemoveEnd holds text.
  EXPECT_EQ(plot.Extracommands(), "REMove X9\r\nNORmal X1;INTo X3\r\nPLOt X1\r\n");
  plot.RemoveAtEnd = true;
  EXPECT_EQ(plot.Extracommands(), "REMove X9\r\nNORmal X1;INTo X3\r\nPLOt X1\r\nREMove X3-X8\r\nREMove L1\r\n");
}

TEST(DataItems, SizedSetReadAndCheckedAgainstTheirBounds) {
  PlotSheet sheet(TwoDataColumns());
  TolvarPlot plot(sheet.View());
  // A new object has empty lists, so index 0 is refused until DimData has run.
  EXPECT_THROW(plot.GetData(0), std::out_of_range);
  EXPECT_THROW(plot.SetData("X1", 0), std::out_of_range);
  EXPECT_THROW(plot.GetExtraData(0), std::out_of_range);
  plot.DimData(2);
  plot.SetData("X1(Height)", 0);
  plot.SetData("X2", 1);
  EXPECT_EQ(plot.GetData(0), "X1(Height)");
  EXPECT_EQ(plot.GetData(1), "X2");
  EXPECT_THROW(plot.SetData("X3", 2), std::out_of_range);
  EXPECT_EQ(plot.GetData(1), "X2");
  // Sizing again to the same length still empties the entries; it does not keep old values.
  plot.DimData(2);
  EXPECT_EQ(plot.GetData(0), "");
  EXPECT_EQ(plot.GetData(1), "");
  // An assertion and not an expectation, since the reads below need the columns found here: X3 for
  // the result, then X4 and X5 as work columns 0 and 1.
  ASSERT_EQ(plot.FindFreeStructures(2), std::nullopt);
  EXPECT_EQ(plot.GetExtraData(1), "X5");
  EXPECT_THROW(plot.GetExtraData(2), std::out_of_range);
}

}  // namespace
}  // namespace tolvar::dialogues::macros
