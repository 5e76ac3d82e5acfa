// The interactive table editor without its form: the tree a laid-out table gives, what each
// switch cell does to the engine and to the table the window shows, the margin options, the
// typed numbers it accepts, the colours and the reports on closing.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/tables/interactive/interactive_editor.h"
#include "frontend/dialogues/tables/interactive/tests/edited_table.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

namespace tolvar::dialogues::tables {
namespace {

using testing::EditedTable;

// The shown columns' headings of the mean of Yield at these sites.
std::string Sites(const std::vector<std::string>& sites) {
  // Builds the text ShownColumns gives: the fixed-row headings of a column joined by blanks, the
  // columns joined by "|". Sites({"a", "c"}) is "Site a Summary Mean Yield|Site c Summary Mean
  // Yield", so a hidden column shows up as a missing piece.
  std::string shown;
  for (const std::string& site : sites) shown += (shown.empty() ? "" : "|") + ("Site " + site + " Summary Mean Yield");
  return shown;
}

// The tree's row of this caption (the first one from `from` on).
std::int32_t TreeRowOf(const grid::GridModel& tree, const std::string& caption, std::int32_t from = 1) {
  // Captions repeat ("All" under each factor, "Outer Margin" on both sides), so a caller after the
  // second one passes the row below the first as `from`. Row 0 is the tree's header, hence the
  // default of 1.
  for (std::int32_t r = from; r < tree.Rows(); ++r)
    if (tree.TextMatrix(r, 0) == caption) return r;
  ADD_FAILURE() << "no tree row " << caption;
  // The failure is not fatal, so the caller goes on with the header row, where a click does
  // nothing.
  return 0;
}

TEST(InteractiveTree, RowsOfALaidOutTable) {
  EditedTable w;
  // The order is part of the expectation, and the indices used further down count from this list:
  // 3 is level F, 7 the factor Site, 9 level b, 14 the columns' outer margin. In the filled grid
  // each of them stands one row lower, below the header.
  const std::vector<TreeRow> expected = {
      {"Row Factors", 0, true, "", "", "", ""},
      {"Sex", 1, true, "Yes", "", "", "Sex"},
      {"M", 2, false, "Yes", "Yes", "Apply", "Sex,M"},
      {"F", 2, false, "Yes", "Yes", "Apply", "Sex,F"},
      {"All", 2, false, "Yes", "", "Apply", "Sex,All"},
      {"Outer Margin", 1, true, "Yes", "", "", "Row"},
      {"Column Factors", 0, true, "", "", "", ""},
      {"Site", 1, true, "Yes", "", "", "Site"},
      {"a", 2, false, "Yes", "Yes", "Apply", "Site,a"},
      {"b", 2, false, "Yes", "Yes", "Apply", "Site,b"},
      {"c", 2, false, "Yes", "Yes", "Apply", "Site,c"},
      {"All", 2, false, "Yes", "", "Apply", "Site,All"},
      {"Summary", 1, true, "Yes", "", "", "Summary"},
      {"Mean Yield", 2, false, "Yes", "", "Apply", "Summary,Mean Yield"},
      {"Outer Margin", 1, true, "Yes", "", "", "Col"},
  };
  EXPECT_EQ(TableTreeRows(w.Engine()), expected);

  // Hidden and excluded levels, a hidden factor and outer margin read back as "No".
  w.Engine().Factor->Item("Sex")->Level->Item("F")->Hidden = true;
  w.Engine().Factor->Item("Site")->Level->Item("b")->Excluded = true;
  w.Engine().Factor->Item("Site")->Hidden = true;
  w.Engine().HideColumnOuterMargins = true;
  // The rows are a copy of the engine's state at the time of the call, so they are fetched again
  // after the flags are set.
  const std::vector<TreeRow> rows = TableTreeRows(w.Engine());
  EXPECT_EQ(rows[3].visible, "No");
  EXPECT_EQ(rows[9].included, "No");
  EXPECT_EQ(rows[7].visible, "No");
  EXPECT_EQ(rows[14].visible, "No");
}

TEST(InteractiveTree, FactorsInTheirLevelOrderAndNoFactorsOnOneSide) {
  EditedTable w;
  // The order names the margin level "All" as well as the data levels.
  ASSERT_TRUE(w.Engine().Factor->Item("Site")->Level->SetOrder({"c", "a", "b", "All"}));
  std::vector<std::string> captions;
  for (const TreeRow& row : TableTreeRows(w.Engine())) captions.push_back(row.caption);
  // Index 7 is Site's own row, so 8 to 10 are its first three levels. They must follow the display
  // order just set, not the order a, b, c.
  EXPECT_EQ(std::vector<std::string>(captions.begin() + 8, captions.begin() + 11), (std::vector<std::string>{"c", "a", "b"}));

  // No row factors: the heading and the outer margin stay.
  w.Engine().NumRowFactors = 0;
  // Only the tree is read here; the table is not laid out again for the changed factor count. With
  // no factor rows between them, the heading, the outer margin and the column heading become rows
  // 0, 1 and 2.
  const std::vector<TreeRow> rows = TableTreeRows(w.Engine());
  EXPECT_EQ(rows[0].caption, "Row Factors");
  EXPECT_EQ(rows[1].key, "Row");
  EXPECT_EQ(rows[2].caption, "Column Factors");
}

TEST(InteractiveTree, FilledGridStartsCollapsedToTheFactors) {
  EditedTable w;
  grid::GridModel tree;
  FillTree(tree, w.Engine());
  // One header row and the 15 rows of TableTreeRows.
  ASSERT_EQ(tree.Rows(), 16);
  EXPECT_EQ(tree.Cols(), 4);
  EXPECT_EQ(tree.FixedRows(), 1);
  EXPECT_EQ(tree.FixedCols(), 1);
  EXPECT_EQ(tree.TextMatrix(0, 1) + tree.TextMatrix(0, 2) + tree.TextMatrix(0, 3), "VisibleIncludedColour");
  EXPECT_FALSE(tree.AllowSelection());
  std::string shown;
  for (std::int32_t r = 1; r < tree.Rows(); ++r) {
    // Only the outline hides rows here: the nine level rows are in the grid but collapsed below
    // their factors, which leaves the two headings, three factors and two outer margins.
    if (!tree.RowHidden(r)) shown += tree.TextMatrix(r, 0) + "|";
  }
  EXPECT_EQ(shown, "Row Factors|Sex|Outer Margin|Column Factors|Site|Summary|Outer Margin|");
  EXPECT_EQ(tree.RowData(3), "Sex,M");
  EXPECT_TRUE(tree.IsSubtotal(2));
  EXPECT_EQ(tree.RowOutlineLevel(3), 2);
  // Filling again (after a margin choice) starts from the header.
  FillTree(tree, w.Engine());
  // A fill that added to the old rows instead of replacing them would give more than 16.
  EXPECT_EQ(tree.Rows(), 16);
}

// Each switch: the cell's text afterwards, the engine's state and what the window shows after
// the redraw.
TEST(InteractiveTree, SwitchesChangeTheEngineAndTheShownTable) {
  // One click on a freshly laid-out table and everything it may affect. `after` is the text of the
  // clicked cell, empty where the cell has no switch; `redraw` is what ClickTree must return.
  struct Case {
    std::string caption;
    int occurrence;  // which row of that caption (the second "Outer Margin" is the columns')
    std::int32_t col;
    std::string after;  // the cell's text after the click
    bool redraw;
    std::string rows, columns;  // what the window shows afterwards
  };
  const std::string allRows = "M|F|All";
  const std::string allColumns = Sites({"a", "b", "c", "All"});
  // Hiding the factor Sex takes M and F away and leaves the "All" row, while hiding one level
  // removes just that row or column. The cases without a switch must leave the table as laid out.
  const std::vector<Case> cases = {
      {"M", 1, kTreeVisible, "No", true, "F|All", allColumns},
      {"b", 1, kTreeVisible, "No", true, allRows, Sites({"a", "c", "All"})},
      {"Sex", 1, kTreeVisible, "No", true, "All", allColumns},
      // An outer margin goes only with the inner margins (MarginOptions).
      {"Outer Margin", 1, kTreeVisible, "No", true, allRows, allColumns},
      {"Outer Margin", 2, kTreeVisible, "No", true, allRows, allColumns},
      {"All", 1, kTreeIncluded, "", false, allRows, allColumns},         // a margin level has no switch
      {"Mean Yield", 1, kTreeIncluded, "", false, allRows, allColumns},  // nor a level of the statistics
      {"Row Factors", 1, kTreeVisible, "", false, allRows, allColumns},
      {"Sex", 1, kTreeColour, "", true, allRows, allColumns},            // no colour, but redrawn
  };
  // The table and tree are made anew for each case, so no switch carries over into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + " " + std::to_string(c.col));
    EditedTable w;
    grid::GridModel tree;
    FillTree(tree, w.Engine());
    std::int32_t row = TreeRowOf(tree, c.caption);
    if (c.occurrence == 2) row = TreeRowOf(tree, c.caption, row + 1);
    const TreeClick click = ClickTree(tree, w.Engine(), row, c.col);
    EXPECT_EQ(tree.TextMatrix(row, c.col), c.after);
    EXPECT_EQ(click.redraw, c.redraw);
    // No case clicks the "Colour" cell of a level, the one kind of cell that asks for a colour.
    // The "Sex" colour case is a factor row.
    EXPECT_FALSE(click.chooseColour);
    if (click.redraw) RedrawTable(w);
    // RedrawTable fits the window once; without a redraw the count stays 0.
    EXPECT_EQ(w.resized, click.redraw ? 1 : 0);
    EXPECT_EQ(w.ShownRows(), c.rows);
    EXPECT_EQ(w.ShownColumns(), c.columns);
  }
}

TEST(InteractiveTree, SwitchingBackAndExcludingChangeTheEngine) {
  EditedTable w;
  grid::GridModel tree;
  FillTree(tree, w.Engine());
  const auto& site = w.Engine().Factor->Item("Site");
  const std::int32_t a = TreeRowOf(tree, "a");
  // The expected means agree with yields that equal their row numbers: 1 to 12 add up to 78, and
  // 78 / 12 = 6.5.
  EXPECT_EQ(w.Cell("All", "All"), "6.5");
  ClickTree(tree, w.Engine(), a, kTreeIncluded);
  EXPECT_TRUE(site->Level->Item("a")->Excluded);
  // "Included" and "Visible" are separate switches: excluding a level takes its data out of the
  // totals but does not hide its column.
  EXPECT_FALSE(site->Level->Item("a")->Hidden);
  // The click sets only the engine's flag. The grid keeps its old totals until RedrawTable applies
  // the exclusion and fills them again, so the cell is read after it.
  RedrawTable(w);
  EXPECT_EQ(w.Cell("All", "All"), "7.5");  // rows 3 to 6 and 9 to 12
  ClickTree(tree, w.Engine(), a, kTreeIncluded);
  EXPECT_FALSE(site->Level->Item("a")->Excluded);
  RedrawTable(w);
  EXPECT_EQ(w.Cell("All", "All"), "6.5");
  // The factor row follows its "Visible" cell both ways.
  const std::int32_t sex = TreeRowOf(tree, "Sex");
  // No redraw is needed in this part, since only the engine's flag and the tree's text are
  // checked.
  ClickTree(tree, w.Engine(), sex, kTreeVisible);
  EXPECT_TRUE(w.Engine().Factor->Item("Sex")->Hidden);
  ClickTree(tree, w.Engine(), sex, kTreeVisible);
  EXPECT_FALSE(w.Engine().Factor->Item("Sex")->Hidden);
  EXPECT_EQ(tree.TextMatrix(sex, kTreeVisible), "Yes");
}

TEST(InteractiveTree, ColourCellOfALevelAsksForAColour) {
  EditedTable w;
  grid::GridModel tree;
  FillTree(tree, w.Engine());
  const std::int32_t f = TreeRowOf(tree, "F");
  const TreeClick click = ClickTree(tree, w.Engine(), f, kTreeColour);
  // The row's key "Sex,F" comes back split into factor and level, which ColourLevel needs to
  // address the format.
  EXPECT_EQ(click, (TreeClick{true, true, "Sex", "F"}));
  EXPECT_EQ(tree.TextMatrix(f, kTreeColour), "Apply");  // nothing applied before a colour is chosen
  // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. The last argument is the
  // priority.
  ASSERT_TRUE(ColourLevel(w, tree, f, click, 0x0000FF, 0));
  EXPECT_EQ(tree.TextMatrix(f, kTreeColour), "Applied");
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(w.Engine().FindCell(w.Grid(), {{"Sex", "F"}, {"Site", "b"}, {"Summary", "Mean Yield"}}, r, c));
  EXPECT_EQ(w.Grid().Style(r, c).backColor, grid::Colorref{0x0000FF});
  // Asked again after "Applied".
  EXPECT_TRUE(ClickTree(tree, w.Engine(), f, kTreeColour).chooseColour);
  // A reset removes the colour and leaves the tree's text.
  ResetColours(w);
  // The test asks only that the red is gone; the cell may have no back colour or another one
  // afterwards.
  EXPECT_NE(w.Grid().Style(r, c).backColor, std::optional<grid::Colorref>{0x0000FF});
  EXPECT_EQ(tree.TextMatrix(f, kTreeColour), "Applied");
}

TEST(InteractiveTree, FloodColourCoversTheTable) {
  EditedTable w;
  ASSERT_TRUE(FloodTable(w, 0x00FF00, 2));
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(w.Engine().FindCell(w.Grid(), {{"Sex", "F"}, {"Site", "c"}, {"Summary", "Mean Yield"}}, r, c));
  EXPECT_EQ(w.Grid().Style(r, c).floodColor, grid::Colorref{0x00FF00});
  // A fatal check, because the next line dereferences the percentage.
  ASSERT_TRUE(w.Grid().Style(r, c).floodPercent);
  EXPECT_GT(*w.Grid().Style(r, c).floodPercent, 0);
  ResetColours(w);
  // A missing percentage and one of 0 both count as no flood.
  EXPECT_FALSE(w.Grid().Style(r, c).floodPercent.value_or(0) > 0);
}

// The factor's key is then "Row", the same text as the key of the rows' outer margin. The click
// must not decide by the key alone, or it would switch the margin instead of the factor.
TEST(InteractiveTree, AFactorCalledRowIsAFactor) {
  EditedTable w;
  w.table.ws.AddFactor(6, "Row", {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, {"p", "q"});
  // Reset gives a new engine without factors, so the factors, the statistic and the layout that
  // EditedTable set up are repeated here, and the grid is filled again before the tree.
  tolvar::tables::TablesBackend& e = w.table.Reset();
  e.AddFactors("X6 X2");
  e.AddStatistics("X3", tolvar::tables::kMean, "", -1, 0, false);
  e.NumColFac = 1;
  e.bMargins = true;
  ASSERT_TRUE(e.FillTwoWayGrid(w.table.fg));
  grid::GridModel tree;
  FillTree(tree, e);
  // Captions are compared whole, so "Row" does not stop at the heading "Row Factors".
  ClickTree(tree, e, TreeRowOf(tree, "Row"), kTreeVisible);
  EXPECT_TRUE(e.Factor->Item("Row")->Hidden);
  EXPECT_FALSE(e.HideRowOuterMargins);
}

TEST(InteractiveEditor, MarginOptions) {
  struct Case {
    int option;
    bool innerHidden, outerHidden;
    std::string rows, columns;
  };
  // Options 0 and 1 show the same table: the "All" row and column stay while either the inner or
  // the outer margins are on. Just the engine's flags tell the two apart; option 2 turns both off
  // and "All" disappears.
  const std::vector<Case> cases = {
      {0, false, false, "M|F|All", Sites({"a", "b", "c", "All"})},
      {1, true, false, "M|F|All", Sites({"a", "b", "c", "All"})},
      {2, true, true, "M|F", Sites({"a", "b", "c"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    EditedTable w;
    ApplyMarginOption(w, c.option);
    EXPECT_EQ(w.Engine().Factor->Item("Sex")->IsMarginHidden(), c.innerHidden);
    EXPECT_EQ(w.Engine().Factor->Item("Site")->IsMarginHidden(), c.innerHidden);
    EXPECT_EQ(w.Engine().HideRowOuterMargins, c.outerHidden);
    EXPECT_EQ(w.Engine().HideColumnOuterMargins, c.outerHidden);
    EXPECT_EQ(w.ShownRows(), c.rows);
    EXPECT_EQ(w.ShownColumns(), c.columns);
    EXPECT_EQ(w.resized, 1);
    // The tree shows the new state.
    grid::GridModel tree;
    FillTree(tree, w.Engine());
    // The first "All" is the margin level of Sex, which follows the inner margins. With option 1
    // it reads "No" although the table still shows an "All" row.
    EXPECT_EQ(tree.TextMatrix(TreeRowOf(tree, "All"), kTreeVisible), c.innerHidden ? "No" : "Yes");
  }
}

TEST(InteractiveEditor, TypedNumbersAreCheckedBeforeTheEngine) {
  // "." and "," read alike whatever the process locale.
  dialogues::testing::UnderCAndCommaLocale([] {
    // The format is "###", then a point and one "#" for each place; 0 places leave out the point
    // as well. Blanks around the number are ignored, and 16 is the first number above
    // kMaxTableDecimals.
    const std::vector<std::pair<std::string, std::optional<std::string>>> decimals = {
        {"2", "###.##"}, {"0", "###"}, {" 3 ", "###.###"}, {"15", "###.###############"},
        {"16", std::nullopt}, {"-1", std::nullopt}, {"2.5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}};
    for (const auto& [text, format] : decimals) EXPECT_EQ(DecimalsFormatOf(text), format) << text;
    // The whole text must be a number, so "2x" is refused, as is 1e999, which is beyond the double
    // range. Negative scales are taken.
    const std::vector<std::pair<std::string, std::optional<double>>> scales = {
        {"2", 2}, {"0.5", 0.5}, {"1,5", 1.5}, {"-3", -3}, {"", std::nullopt}, {"  ", std::nullopt},
        {"x2", std::nullopt}, {"1e999", std::nullopt}, {"2x", std::nullopt}};
    for (const auto& [text, scale] : scales) EXPECT_EQ(ScaleOf(text), scale) << text;
    // Unlike the scale, a priority takes the leading number and falls back to 0: "4abc" is 4 and
    // "abc" is 0. Only a number out of range gives nothing.
    const std::vector<std::pair<std::string, std::optional<double>>> priorities = {
        {"3", 3}, {"2.5", 2.5}, {"4abc", 4}, {"abc", 0}, {"", 0}, {"1e999", std::nullopt}};
    for (const auto& [text, priority] : priorities) EXPECT_EQ(PriorityOf(text), priority) << text;
    // An empty item is column 0, meaning no filter, and differs from nothing, which means the item
    // was not recognised. The "X" is required in either case of letter, so a bare "3" names no
    // column.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> filters = {
        {"", 0}, {"  ", 0}, {"X5", 5}, {"X5(Weight)", 5}, {" x4 ", 4}, {"Weight", std::nullopt}, {"3", std::nullopt}};
    for (const auto& [text, column] : filters) EXPECT_EQ(FilterColumnOfItem(text), column) << text;
  });
}

TEST(InteractiveEditor, DecimalsScaleWeightsAndFilterReachTheTable) {
  EditedTable w;
  SetTableDecimals(w, "###");
  EXPECT_EQ(w.Engine().DecPlace, "###");
  // The format changes the displayed text only; the scaling below still starts from 3.5, as 3.5 x
  // 0.5 = 1.75 shows.
  EXPECT_EQ(w.Shown("M", "b"), "4");  // 3.5
  EXPECT_EQ(w.resized, 0);
  SetTableScale(w, 0.5);
  EXPECT_EQ(w.Engine().GetScalingValue(0), 0.5);
  EXPECT_EQ(w.Cell("M", "b"), "1.75");
  EXPECT_EQ(w.resized, 0);
  // Back to 1, as the scale would otherwise carry into the weighted mean below: 11.75 x 0.5 =
  // 5.875.
  SetTableScale(w, 1);
  SetTableDecimals(w, "###.##");
  // The trailing blank is deliberate input: the item must still be read as column 5.
  SetTableWeights(w, "X5(Weight) ");
  EXPECT_EQ(w.Engine().GetWeights(0), 5);
  EXPECT_EQ(w.Cell("F", "c"), "11.75");  // (11 + 3 x 12) / 4
  SetTableWeights(w, "");
  EXPECT_EQ(w.Engine().GetWeights(0), 0);
  SetTableFilter(w, 5);
  EXPECT_EQ(w.Engine().FilterColumn, 5);
  SetTableFilter(w, 0);
  EXPECT_EQ(w.Engine().FilterColumn, 0);
  // Two changes of weights and two of the filter; the decimals and the scale add nothing to the
  // count.
  EXPECT_EQ(w.resized, 4);
}

TEST(InteractiveEditor, ClosingReportsWhatChanged) {
  struct Case {
    EditorChanges changes;
    bool captioned;
    std::vector<std::string> reports;
  };
  // The reports are listed in the order they must arrive: weights, filter, scaling. The filter
  // alone leaves the caption as it was.
  const std::vector<Case> cases = {
      {{}, false, {}},
      {{.weights = false, .scaling = false, .filter = true}, false, {" Filter column: Weight"}},
      {{.weights = true, .scaling = true, .filter = true},
       true,
       {" Weight column: X5\r\n", " Filter column: Weight", "scaling"}},
  };
  for (const Case& c : cases) {
    EditedTable w;
    // The first report of a table is taken out of the way and cleared, so that the output holds
    // just what ReportEditorChanges sends.
    w.Engine().ReportToOutputWindow(0, "");
    w.table.services.output.clear();
    // All three settings are changed in every case, even the one that reports nothing: what is
    // reported depends on the flags in `changes`, not on the engine's state.
    SetTableWeights(w, "X5");
    SetTableFilter(w, 5);
    SetTableScale(w, 10);
    ReportEditorChanges(w, c.changes);
    EXPECT_EQ(w.caption, c.captioned ? w.Engine().Title : "");
    // Fatal on a mismatch, because the loop below indexes the output by the number of expected
    // reports.
    ASSERT_EQ(w.table.services.output.size(), c.reports.size());
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      // The entry "scaling" is not compared as text; that report need only contain the scale, 10.
      if (c.reports[i] == "scaling")
        EXPECT_NE(w.table.services.output[i].find("10"), std::string::npos) << w.table.services.output[i];
      else
        EXPECT_EQ(w.table.services.output[i], c.reports[i]);
    }
  }
}

}  // namespace
}  // namespace tolvar::dialogues::tables
