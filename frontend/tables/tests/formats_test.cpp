/*
 * Tests how formats given to a region, and conditions on values, end up as cell properties of a
 * filled grid. After a look at the defaults, the tests clear them, add their own formats, call
 * ApplyFormats and read the cells back.
 */
#include <gtest/gtest.h>

#include "frontend/tables/tests/table_test_support.h"

namespace tolvar::tables {
namespace {

using grid::CellProperty;
using grid::ValueNumber;

struct Formatted : testing::SmallTable {
  std::int32_t r = 0, c = 0;  // the body cell of Sex M, Site a
  Formatted() {
    engine->Setup("X1 X2", "X3", kSum, "", "", false, -1, 0, false);
    engine->NumColFac = 1;
    engine->bMargins = true;
    // EXPECT because googletest's fatal ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(engine->FillTwoWayGrid(fg));
    EXPECT_TRUE(engine->FindCell(fg, {{"Sex", "M"}, {"Site", "a"}, {"Summary", "Sum Yield"}}, r, c));
  }
  // -1 stands for a cell with no background colour set.
  double Back(std::int32_t row, std::int32_t col) { return ValueNumber(fg.Cell(CellProperty::BackColor, row, col)).value_or(-1); }
};

TEST(ApplyFormats, DefaultsPaintMarginsAndFontSizes) {
  TableSettings settings;
  Formatted t;
  EXPECT_EQ(t.Back(t.r, t.c), -1);
  std::int32_t mr = 0, mc = 0;
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "All"}, {"Site", "a"}, {"Summary", "Sum Yield"}}, mr, mc));
  EXPECT_EQ(t.Back(mr, mc), settings.marginColour);
  EXPECT_EQ(ValueNumber(t.fg.Cell(CellProperty::FontSize, t.r, t.c)), 10.0);
  t->ClearFormats();
  t->ApplyFormats(t.fg);
  // Applying an empty set of formats wipes the margin colour painted by the fill, so old styles do
  // not linger.
  EXPECT_EQ(t.fg.Style(mr, mc), grid::CellStyle{});
}

TEST(ApplyFormats, PrecedenceOfRegions) {
  Formatted t;
  t->ClearFormats();
  // Empty names mean the whole table; then come the value, the priority and the property number, 6
  // for background and 7 for text colour.
  t->AddFormat("", "", "1", 0, 6);
  t->AddFormat("Site", "a", "2", 0, 6);
  t->ApplyFormats(t.fg);
  EXPECT_EQ(t.Back(t.r, t.c), 2);  // a level wins over the table at equal priority
  t->AddFormat("", "", "1", 5, 6);
  t->ApplyFormats(t.fg);
  EXPECT_EQ(t.Back(t.r, t.c), 1);  // a higher priority wins
  t->ClearFormats();
  t->AddFormat("Summary", "Sum Yield", "3", 0, 6);  // a column heading level
  t->AddFormat("Sex", "M", "4", 0, 6);              // a row heading level
  t->ApplyFormats(t.fg);
  // At equal priority the row heading level wins over the column heading level.
  EXPECT_EQ(t.Back(t.r, t.c), 4);
  t->AddFormat("Sex", "nope", "5", 0, 7);  // an unknown level means the whole table
  t->ApplyFormats(t.fg);
  EXPECT_EQ(ValueNumber(t.fg.Cell(CellProperty::ForeColor, t.r, t.c)), 5.0);
  t->AddFormat(TablesBackend::kHeadingsRegion, "", "True", 1, 13);
  t->ApplyFormats(t.fg);
  EXPECT_TRUE(grid::ValueBool(t.fg.Cell(CellProperty::FontBold, 0, 0)));
  EXPECT_FALSE(grid::ValueBool(t.fg.Cell(CellProperty::FontBold, t.r, t.c)));
}

TEST(ApplyFormats, ConditionsNeedANumberAndBadBoundsAreReportedOnce) {
  Formatted t;
  t->ClearFormats();
  auto red = std::make_shared<Formats>();
  red->Add("255", 1, 7);
  t->AddConditionalFormat("", "", red, ">", "10");
  t->ApplyFormats(t.fg);
  std::int32_t big_r = 0, big_c = 0;
  // Sex F over all sites is the sum of 7 to 12, 57, above the bound; the body cell is 1 + 2 = 3,
  // below it.
  ASSERT_TRUE(t->FindCell(t.fg, {{"Sex", "F"}, {"Site", "All"}, {"Summary", "Sum Yield"}}, big_r, big_c));
  EXPECT_EQ(ValueNumber(t.fg.Cell(CellProperty::ForeColor, big_r, big_c)), 255.0);  // 57
  EXPECT_EQ(t.fg.Cell(CellProperty::ForeColor, t.r, t.c), grid::CellValue{});       // 3
  auto bad = std::make_shared<Formats>();
  bad->Add("True", 1, 13);
  t->AddConditionalFormat("", "", bad, "<", "ten");
  t->ApplyFormats(t.fg);
  EXPECT_EQ(std::count(t.services.messages.begin(), t.services.messages.end(), "Condition Values must be numeric"), 1);
}

}  // namespace
}  // namespace tolvar::tables
