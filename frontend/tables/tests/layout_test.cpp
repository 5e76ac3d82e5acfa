/*
 * Tests the shape of the grids, the hiding, excluding and merging of levels, and the texts of
 * titles, listings and reports. FillTwoWayGrid computes the data and lays out the grid. A later
 * change is then brought in by the matching call: MakeTwoWayGrid for layout and merged levels,
 * ApplyHide for hiding, ApplyExclude for exclusions. Cells are mostly found by factor and level
 * names, through At or FindCell.
 */
#include <gtest/gtest.h>

#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {
namespace {

using testing::SmallTable;

// Sex (2) and Site (3) down the rows, Block (2) and the statistics across.
struct ThreeFactors : SmallTable {
  // Block alternates from row to row, so each pairing of Sex, Site and Block holds exactly one
  // worksheet row, and a body cell shows that row's Yield, which is its row number.
  ThreeFactors() {
    ws.AddFactor(6, "Block", {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, {"x", "y"});
    engine->Setup("X1 X2 X6", "X3", kSum, "", "", false, -1, 0, false);
    engine->NumColFac = 1;
    engine->bMargins = true;
  }
  std::vector<std::string> BodyRowHeadings() {
    std::vector<std::string> out;
    for (std::int32_t r = fg.FixedRows(); r < fg.Rows(); ++r) out.push_back(fg.TextMatrix(r, 0) + " " + fg.TextMatrix(r, 1));
    return out;
  }
};

TEST(Layout, NormalAndNovelSizes) {
  ThreeFactors t;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  // Block and the statistics each take a name row and a level row, which makes 4. Each factor
  // counts its margin as a level: 4 + (2 + 1) * (3 + 1) = 16 rows and 2 + (2 + 1) * 1 = 5 columns.
  EXPECT_EQ(t.fg.FixedRows(), 4);
  EXPECT_EQ(t.fg.FixedCols(), 2);
  EXPECT_EQ(t.fg.Rows(), 16);
  EXPECT_EQ(t.fg.Cols(), 5);
  EXPECT_EQ(t.BodyRowHeadings(), (std::vector<std::string>{"M a", "M b", "M c", "M All", "F a", "F b", "F c", "F All",
                                                           "All a", "All b", "All c", "All All"}));
  EXPECT_EQ(t.fg.TextMatrix(0, 2), "Block");
  EXPECT_EQ(t.fg.TextMatrix(1, 2), "x");
  EXPECT_EQ(t.fg.TextMatrix(1, 0), "Sex");
  EXPECT_EQ(t.fg.RowData(1), "Block");
  EXPECT_EQ(t.fg.ColData(1), "Site");
  EXPECT_EQ(t.At({{"Sex", "M"}, {"Site", "b"}, {"Block", "x"}, {"Summary", "Sum Yield"}}), "3");
  EXPECT_EQ(t.At({{"Sex", "All"}, {"Site", "All"}, {"Block", "All"}, {"Summary", "Sum Yield"}}), "78");
  EXPECT_EQ(t.fg.CellData(4, 2), "0,-1;0");
  t->CunningLayout = true;
  // Only the layout is made again. This one drops a heading row and adds a heading column, so
  // there are 3 + 12 rows and 3 + 3 columns.
  ASSERT_TRUE(t->MakeTwoWayGrid(t.fg));
  EXPECT_EQ(t.fg.FixedRows(), 3);
  EXPECT_EQ(t.fg.FixedCols(), 3);
  EXPECT_EQ(t.fg.Rows(), 15);
  EXPECT_EQ(t.fg.Cols(), 6);
  EXPECT_EQ(t.fg.TextMatrix(2, 0), "Sex");  // factor names in the last fixed row
}

TEST(Layout, FactorListsAndTitles) {
  ThreeFactors t;
  // With 0 factors across, the statistics alone make the columns. A number above the three
  // factors, 5 below, puts all of them across.
  t->NumColFac = 0;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  EXPECT_EQ(t->RowFactorNames, (std::vector<std::string>{"Sex", "Site", "Block"}));
  EXPECT_EQ(t->ColFactorNames, (std::vector<std::string>{"Summary"}));
  EXPECT_EQ(t->Title, "Table1: Sum Yield");
  // A second call raises the number after the hyphen instead of adding another.
  t->AddNumbertoTitle();
  EXPECT_EQ(t->Title, "Table1-2: Sum Yield");
  t->AddNumbertoTitle();
  EXPECT_EQ(t->Title, "Table1-3: Sum Yield");
  t->NumColFac = 5;
  t->SetupFactorLists();
  EXPECT_EQ(t->RowFactorNames, (std::vector<std::string>{"Summary"}));
  EXPECT_EQ(t->ColFactorNames, (std::vector<std::string>{"Sex", "Site", "Block"}));
  EXPECT_FALSE(t->SetRowColFactors({"Sex"}, {"Nope"}));
  ThreeFactors u;  // the next table of the program
  // Carries the table count on, so this one is number 2; the -2 and -3 above used up no table
  // numbers.
  u.counter = t.counter;
  ASSERT_TRUE(u->FillTwoWayGrid(u.fg));
  EXPECT_EQ(u->Title.substr(0, 7), "Table2:");
}

TEST(Layout, HidingLevelsFactorsAndMargins) {
  ThreeFactors t;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  // One character per body row, in the order M a, M b, M c, M All, then the same for F and for
  // All; h is hidden.
  const auto hiddenRows = [&] {
    std::string out;
    for (std::int32_t r = t.fg.FixedRows(); r < t.fg.Rows(); ++r) out += t.fg.RowHidden(r) ? 'h' : '.';
    return out;
  };
  t->HideFactorLevel("Site", "b", true, false);
  t->ApplyHide(t.fg);
  EXPECT_EQ(hiddenRows(), ".h...h...h..");
  t->HideFactorLevel("Site", "b", false, false);
  t->Factor->Item("Sex")->Hidden = true;
  t->ApplyHide(t.fg);
  EXPECT_EQ(hiddenRows(), "hhhhhhhh....");
  t->Factor->Item("Sex")->Hidden = false;
  t->HideAllMargins(true);
  t->ApplyHide(t.fg);
  EXPECT_EQ(hiddenRows(), "...h...hhhh.");  // the grand total row stays while outer margins show
  t->HideRowOuterMargins = true;
  t->ApplyHide(t.fg);
  EXPECT_EQ(hiddenRows(), "...h...hhhhh");
  // A statistics factor of one level hides its titles when two factors go across.
  EXPECT_TRUE(t->Factor->Item("Summary")->HideTitles);
  EXPECT_TRUE(t.fg.RowHidden(2) && t.fg.RowHidden(3));
  // Titles: the tagged level row and, in the normal layout, the name row above it.
  t->Factor->Item("Summary")->HideTitles = false;
  t->Factor->Item("Block")->HideTitles = true;
  t->ApplyHide(t.fg);
  EXPECT_TRUE(t.fg.RowHidden(0) && t.fg.RowHidden(1));
  EXPECT_FALSE(t.fg.RowHidden(2) || t.fg.RowHidden(3));
  t->CunningLayout = true;
  // The titles of Block are just its level row in this layout, and the hidden state comes back
  // without a call to ApplyHide.
  ASSERT_TRUE(t->MakeTwoWayGrid(t.fg));
  EXPECT_TRUE(t.fg.RowHidden(0));
  EXPECT_FALSE(t.fg.RowHidden(1));
}

TEST(Layout, WithoutMarginsTheMarginRowsAndColumnsAreHidden) {
  ThreeFactors t;
  t->bMargins = false;
  // Margin rows are laid out even without margins, and ApplyHide hides them: 2 * 3 = 6 of the 12
  // body rows stay.
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  t->ApplyHide(t.fg);
  std::int32_t visibleRows = 0;
  for (std::int32_t r = t.fg.FixedRows(); r < t.fg.Rows(); ++r) visibleRows += !t.fg.RowHidden(r);
  EXPECT_EQ(visibleRows, 6);
}

TEST(Layout, ExcludedLevelsLeaveTheMargins) {
  ThreeFactors t;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  const KeyValueList total = {{"Sex", "All"}, {"Site", "All"}, {"Block", "All"}, {"Summary", "Sum Yield"}};
  // Site b covers rows 3, 4, 9 and 10, so the grand total falls by 26 to 52. ApplyExclude works it
  // out again without a new fill.
  t->Factor->Item("Site")->Level->Item("b")->Excluded = true;
  t->ApplyExclude(t.fg);
  EXPECT_EQ(t.At(total), conv::CStr(78 - (3 + 4 + 9 + 10)));
  bool hide = false, excluded = false;
  t->IsFactorLevelHidden("Site", "All", hide, excluded);
  EXPECT_FALSE(excluded);  // only one of its levels is excluded
  t->IsFactorLevelHidden("Site", "b", hide, excluded);
  EXPECT_TRUE(excluded);
}

TEST(Layout, MergedLevels) {
  ThreeFactors t;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  // A duplicate name is refused before anything is hidden.
  EXPECT_FALSE(t->MergeFactorLevel("Site", "a,b", "A", true));
  EXPECT_EQ(t.services.messages.back(), "A is already a Level. Please use a different name");
  EXPECT_FALSE(t->Factor->Item("Site")->Level->Item("a")->Hidden);
  // The last argument says whether the levels merged are hidden afterwards.
  ASSERT_TRUE(t->MergeFactorLevel("Site", "a,b", "a+b", true));
  // A merged level can be merged again: its reference is resolved to the basic levels 0, 1 and 2,
  // so Sex M over all three adds rows 1 to 6, which is 21.
  ASSERT_TRUE(t->MergeFactorLevel("Site", "a+b,c", "all three", false));
  EXPECT_EQ(t->Factor->Item("Site")->Level->Item("all three")->LevelIndexReference, "0,1,2");
  ASSERT_TRUE(t->MakeTwoWayGrid(t.fg));
  EXPECT_EQ(t.At({{"Sex", "M"}, {"Site", "a+b"}, {"Block", "All"}, {"Summary", "Sum Yield"}}), "10");
  EXPECT_EQ(t.At({{"Sex", "M"}, {"Site", "all three"}, {"Block", "All"}, {"Summary", "Sum Yield"}}), "21");
  t->ApplyHide(t.fg);
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "M"}, {"Site", "a"}, {"Block", "x"}, {"Summary", "Sum Yield"}}, r, c));
  EXPECT_TRUE(t.fg.RowHidden(r));
}

TEST(Layout, AFailedFillSaysSoEachTime) {
  SmallTable t;
  std::vector<double> codes(12);
  std::vector<std::string> labels;
  // The size counts every label, used or not: 12 rows touch 12 levels, yet 300 labels and a margin
  // give 301 * 301 = 90601 columns.
  for (int i = 0; i < 300; ++i) labels.push_back("L" + std::to_string(i));
  for (int i = 0; i < 12; ++i) codes[static_cast<std::size_t>(i)] = 1 + i;
  t.ws.AddFactor(7, "Big", codes, labels);
  t.ws.AddFactor(8, "Bigger", codes, labels);
  t->Setup("X1 X7 X8", "X3", kSum, "", "", false, -1, 0, false);
  t->NumColFac = 2;  // 301 x 301 margin columns: too many for a grid
  EXPECT_FALSE(t->FillTwoWayGrid(t.fg));
  EXPECT_FALSE(t->FillTwoWayGrid(t.fg));
  EXPECT_TRUE(t->Failed);
  ASSERT_EQ(t.services.messages.size(), 2u);
  EXPECT_NE(t.services.messages[0].find("too large"), std::string::npos);
}

TEST(Layout, OneWayListing) {
  SmallTable t;
  // Takes row 12 out of the cells, so the totals below are 1 to 11, 66, from 11 rows. All six
  // combinations of Sex and Site still occur.
  t.ws.columns[1].values[11] = t.ws.codes[0];  // one missing factor row
  t->Setup("X1 X2", "X3", kSum, "", "", false, -1, 0, false);
  t->AddStatistics("X3", kCount, "", -1, 0, false);
  ASSERT_TRUE(t->ConsistentData());
  ASSERT_TRUE(t->FillOneWayGrid(t.fg));
  // Totals go into the listing made above, so this call comes second. The last row is then the
  // grand total, and the row without a factor level stands just before it.
  t->FillOneWayTotals(t.fg);
  const std::int32_t last = t.fg.Rows() - 1;
  EXPECT_EQ(t.fg.TextMatrix(last, 1), "Total");
  EXPECT_EQ(t.fg.TextMatrix(last, 3), "66");  // every cell, both statistics (1..11)
  EXPECT_EQ(t.fg.TextMatrix(last, 4), "11");
  EXPECT_EQ(t.fg.TextMatrix(0, 3), "Sum Yield");
  EXPECT_EQ(t.fg.TextMatrix(last - 1, 1), "");  // the missing factor row stays empty
  // Subtotal rows of level combinations, and of each Sex.
  std::int32_t subtotals = 0;
  for (std::int32_t r = 1; r < last; ++r) subtotals += t.fg.IsSubtotal(r);
  EXPECT_EQ(subtotals, 2 + 6);
  EXPECT_EQ(t.fg.TextMatrix(3, 2), " a");
  EXPECT_EQ(t.fg.TextMatrix(3, 3), "3");
}

TEST(Reports, OutputWindowTexts) {
  SmallTable t;
  t.ws.columns[1].values[0] = t.ws.codes[0];
  t->Setup("X1 X2", "X3", kMean, "X5 (Weight)", "", false, -1, 0, false);
  t->AddStatistics("X4", kSum, "", -1, 0, false);
  t->TableNumberIncluded = false;  // the report is written all the same
  // The report keeps the bracketed number and builds the rest from the statistics, so the word
  // after the bracket is not carried over.
  t->Title = "[T1] Rain";
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  t->ReportToOutputWindow(0, "");
  ASSERT_EQ(t.services.output.size(), 1u);
  EXPECT_EQ(t.services.output[0],
            "[T1] Mean Yield, Sum Rain\r\nwith factor(s): Sex, Site and 1 missing factor rows (cases)\r\n"
            " Weight column(s): X5 (Weight) None\r\n");
  t->SetScalingValue(0, 2);
  // Equal scales are reported as one number, different ones as a list.
  t->SetScalingValue(1, 2);
  t->ReportToOutputWindow(3, "");
  EXPECT_EQ(t.services.output.back(), "[T1] Scaling :2\r\n");
  t->SetScalingValue(1, 1);
  EXPECT_EQ(t->ReportScaling(), " Scaling : 2 1\r\n");
  t->FilterColumn = 4;
  // With no name the column goes by its reference, X4 in the report and x4 in the title.
  t.ws.columns[4].name.clear();
  EXPECT_EQ(t->ReportFilter(), " Filter column: X4");
  EXPECT_EQ(t->GetDefaultTitle(), "Mean Yield and Sum Rain (Filter:x4)");
  SmallTable quiet;
  TableSettings settings;
  settings.echoCommands = false;
  quiet.Reset(settings);
  quiet->Setup("X1", "X3", kMean, "", "", false, -1, 0, false);
  ASSERT_TRUE(quiet->FillTwoWayGrid(quiet.fg));
  quiet->ReportToOutputWindow(0, "");
  EXPECT_TRUE(quiet.services.output.empty());
}

TEST(Reports, Tooltips) {
  SmallTable t;
  t->Setup("X1 X2", "", kCount, "", "", false, -1, 0, false);
  t->AddStatistics("X3", kMean, "X5", -1, 0, false);
  t->NumColFac = 1;
  ASSERT_TRUE(t->FillTwoWayGrid(t.fg));
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "M"}, {"Site", "b"}, {"Summary", "Count"}}, r, c));
  // The last argument picks the content: 0 lists worksheet rows, 3 lists the values behind the
  // cell.
  EXPECT_EQ(t->ReportValues(t.fg, r, c, 0), "Rows(Cases): 3 4");
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "All"}, {"Site", "b"}, {"Summary", "Mean Yield"}}, r, c));
  EXPECT_EQ(t->ReportValues(t.fg, r, c, 3), "4 values: 10, 9, 4, 3") << "whole numbers without a bare point, as cells show them";
  EXPECT_EQ(t->ReportSummary("Summary", "Mean Yield"), "Mean Yield Weight: X5");
  EXPECT_EQ(t->ReportSummary("Sex", "M"), "");
  // A cell whose rows are all excluded is empty.
  t->Factor->Item("Site")->Level->Item("b")->Excluded = true;
  t->ApplyExclude(t.fg);
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "M"}, {"Site", "b"}, {"Summary", "Count"}}, r, c));
  EXPECT_EQ(t->ReportValues(t.fg, r, c, 0), "Empty");
  EXPECT_EQ(t.fg.TextMatrix(r, c), "0");
}

TEST(Queries, OneColumnOfTheTableAndDefaults) {
  SmallTable t;
  t->Setup("X1 X2", "X3", kCount, "", "", false, -1, 0, false);
  ASSERT_TRUE(t->ConsistentData());
  t->SetData();
  const auto levels = t->GetTableOfOneColumn(0, false, 2, 1, -1);
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 2u);
  EXPECT_EQ((*levels)[1].number, 1);
  EXPECT_FALSE(t->GetTableOfOneColumn(1, false, 0, 1, -1));
  EXPECT_EQ(t->GetDefaultDecimalPlaces(), 0);
  t->AddStatistics("X3", kMean, "", -1, 0, false);
  EXPECT_EQ(t->GetDefaultDecimalPlaces(), 1);
  // Looks up a worksheet column number among the factors: X2 is the second, so index 1; a column
  // that is no factor gives -1.
  EXPECT_EQ(t->GetFactorIndex(2), 1);
  EXPECT_EQ(t->GetFactorIndex(9), -1);
  EXPECT_TRUE(t->WithVariant());
}

}  // namespace
}  // namespace tolvar::tables
