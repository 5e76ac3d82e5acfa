/*
 * Covers the model behind a table: the factors and their levels, the choices about missing data,
 * and the formats with their conditions. The collections share one scheme, where entries have
 * unique names, can be found by name or by position from 1, and keep an order of their own. Levels
 * refer to original level numbers through comma lists such as "1,3", and merging, ordering and
 * lookup work from those lists. The format tests first decide which setting holds and then apply
 * settings to a grid.
 */
#include <gtest/gtest.h>

#include "frontend/tables/engine/front_factors.h"
#include "frontend/tables/engine/missing_data.h"
#include "frontend/tables/formats/formats.h"
#include "testing/locales.h"

namespace tolvar::tables {
namespace {

TEST(KeyedCollections, PositionsKeysAndOrder) {
  FrontFactors factors;
  factors.Add("Site", 0, false, false, false, false, nullptr);
  factors.Add("Sex", 1, false, false, false, false, nullptr);
  // A second "Site" is renamed to "Site1" when it is added, so each key still finds one factor.
  factors.Add("Site", 2, false, false, false, false, nullptr);
  factors.Add("2", 3, false, false, false, false, nullptr);
  EXPECT_EQ(factors.Item(3)->Name, "Site1");
  testkit::UnderEachLocale([&] {
    EXPECT_TRUE(factors.IsIndex("SITE1"));
    EXPECT_TRUE(factors.IsIndex("sex"));
    EXPECT_FALSE(factors.IsIndex("S\u0130TE1"));  // a dotted capital I is no ASCII letter
  });
  EXPECT_EQ(factors.Item("2")->FactorIndex, 3);  // a text is a key, not a position
  // Removal closes the gap: "Sex" moves to position 1, while "Site1" keeps its name although
  // "Site" is now free.
  factors.Remove(1);
  EXPECT_EQ(factors.Item(1)->Name, "Sex");
  std::vector<std::string> names;
  for (const auto& f : factors) names.push_back(f->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Sex", "Site1", "2"}));
  EXPECT_THROW((void)factors.Item("nope"), std::invalid_argument);
  EXPECT_THROW((void)factors.Item(4), std::invalid_argument);
}

// Levels "a" to "e" refer to the original levels 0 to 4, one each, and the margin "All" refers to
// all five. Tests add further levels to see where they land among these.
FrontLevels FiveLevelsAndMargin() {
  FrontLevels levels;
  for (int i = 0; i < 5; ++i) levels.Add(std::string(1, static_cast<char>('a' + i)), false, true, true, std::to_string(i), false, false);
  levels.Add("All", true, false, true, "0,1,2,3,4", false, false);
  return levels;
}

TEST(FrontLevels, UniqueKeysAndOrders) {
  FrontLevels levels = FiveLevelsAndMargin();
  EXPECT_EQ(levels.DisplayOrder.back(), "All");
  // Names that differ only in case collide, so the new level gets a suffix.
  const auto all = levels.Add("all", true, false, true, "0,1,2,3,4", false, false);
  EXPECT_EQ(all->Name, "all_1");
  levels.Remove("all_1");
  // A merge of positions 1 and 3 goes right behind position 3, before 4 and the margin.
  levels.Add("b+d", false, false, true, "1,3", false, false);
  const std::vector<std::string> expected = {"a", "b", "c", "d", "b+d", "e", "All"};
  EXPECT_EQ(levels.DisplayOrder, expected);
  EXPECT_EQ(levels.CanonicalOrder, expected);
  EXPECT_TRUE(levels.Item("b+d")->IsMerged());
  // Referring to several levels does not make a level merged: the margin lists five and still
  // answers false.
  EXPECT_FALSE(levels.Item("All")->IsMerged());
  // A level whose list precedes every other lands first.
  FrontLevels two;
  two.Add("x", false, true, true, "3", false, false);
  two.Add("y", false, true, true, "2", false, false);
  EXPECT_EQ(two.DisplayOrder, (std::vector<std::string>{"y", "x"}));
}

TEST(FrontLevels, DisplayOrderAndHeaderPositions) {
  FrontLevels levels;
  for (const char* n : {"p", "q", "r"}) levels.Add(n, false, true, true, std::to_string(levels.Count()), false, false);
  std::string seen;
  // The second argument is how many neighbouring header positions one level spans, and the levels
  // repeat after the last. Position 5 with a span of 2 gives 5 / 2 = 2, so "r"; position 6 gives
  // 3, which wraps round to "p".
  for (int k = 0; k < 12; ++k) seen += levels.GetLevelIndex(k, 2);
  EXPECT_EQ(seen, "ppqqrrppqqrr");
  EXPECT_EQ(levels.GetLevelIndex(5, 0), "0");
  // A new order must name every level and no other. A short list or an unknown name is refused.
  EXPECT_FALSE(levels.SetOrder({"r", "q"}));
  EXPECT_FALSE(levels.SetOrder({"r", "q", "x"}));
  EXPECT_TRUE(levels.SetOrder({"r", "q", "p"}));
  EXPECT_EQ(levels.GetLevelIndex(0, 1), "r");
  levels.ResetOrder();
  EXPECT_EQ(levels.GetLevelIndex(0, 1), "p");
}

TEST(FrontLevel, ReferenceLists) {
  FrontLevel l;
  l.LevelIndexReference = "4,7";
  // The index into the list starts at 0, so 1 finds the 7, and an index past the end gives -1.
  EXPECT_EQ(l.LevelIndex(1), 7);
  EXPECT_EQ(l.LevelIndex(2), -1);
  EXPECT_EQ(l.NumRef(), 2);
  l.LevelIndexReference = "";
  EXPECT_EQ(l.NumRef(), 0);
  FrontFactor f;
  f.Level->Add("a", false, true, true, "0", false, false);
  EXPECT_FALSE(f.IsMarginHidden());
  f.HideMargin(true);
  EXPECT_FALSE(f.HasMargin());
  f.Level->Add("All", true, false, true, "0", false, false);
  EXPECT_EQ(f.GetIndexRefFromOriganalIndex("0"), "All");  // the last match wins
}

TEST(MissingData, EntriesAndTheOmitChoices) {
  MissingData data;
  auto items = std::make_shared<MissingItems>();
  EXPECT_NE(items->Add(12, 0, 3, -2), nullptr);
  // The same three numbers make the same key, so no second entry is made and null is returned. The
  // last argument still joins the level list of the first entry, which becomes "-2,1".
  EXPECT_EQ(items->Add(12, 0, 3, 1), nullptr);
  items->Add(12, 1, 4, -2);
  EXPECT_EQ(items->Item("12,0,3")->DataColumnLevelList, "-2,1");
  data.SetMissingItems(items);
  for (const char* list : {"", "1", "-2,1", "-1"}) EXPECT_TRUE(data.IsMissingIndex(12, 3, list)) << list;
  EXPECT_FALSE(data.IsMissingIndex(12, 3, "2"));
  EXPECT_FALSE(data.IsMissingIndex(12, 4, ""));  // code 1 is kept by default
  data.SetMissingAction(-1, 1);
  EXPECT_TRUE(data.IsMissingIndex(12, 4, ""));
  // The two settings work on different entries: the call before brought in the entry with code 1,
  // and this one releases the entry with code 0.
  data.SetMissingAction(0, 0);
  EXPECT_FALSE(data.IsMissingIndex(12, 3, ""));
  EXPECT_THROW(data.SetMissingAction(0, 3), std::out_of_range);
  EXPECT_EQ(data.GetMissingActionforValue(12), 0);
}

TEST(FormatModel, ConditionsAndMerging) {
  const auto cond = [](std::string op, std::string values, bool inverse) {
    ConditionalFormat c;
    c.Operation = op;
    c.Values = values;
    c.InverseOperation = inverse;
    return c;
  };
  EXPECT_TRUE(cond("Between", "10,20", false).SatisfiesCondition(15));
  // The bounds may come in either order.
  EXPECT_TRUE(cond("Between", "20,10", false).SatisfiesCondition(15));
  // A value on a bound is neither between nor outside. Inverting "Between" does accept it, so "Not
  // Between" is wider than "Outside".
  EXPECT_FALSE(cond("Between", "10,20", false).SatisfiesCondition(10));
  EXPECT_FALSE(cond("Outside", "10,20", false).SatisfiesCondition(20));
  EXPECT_TRUE(cond("Between", "10,20", true).SatisfiesCondition(10));
  EXPECT_FALSE(cond("Between", "5,5", false).SatisfiesCondition(5));
  EXPECT_TRUE(cond("Outside", "5,5", false).SatisfiesCondition(6));
  EXPECT_FALSE(cond("<", "5,6", false).SatisfiesCondition(1));
  // "<" takes exactly one value. With two the condition is unusable and stays false, and the
  // inversion does not turn it true.
  EXPECT_FALSE(cond("<", "5,6", true).SatisfiesCondition(1));
  EXPECT_FALSE(cond("<", "", false).SatisfiesCondition(1));
  bool bad = false;
  EXPECT_FALSE(cond("<", "x", false).SatisfiesCondition(1, &bad));
  EXPECT_TRUE(bad);

  ConditionalFormats conditions;
  auto bold9 = std::make_shared<Formats>();
  bold9->Add("True", 9, 13);
  auto bold0 = std::make_shared<Formats>();
  bold0->Add("False", 0, 13);
  conditions.Add(bold9, "<", "5");
  // The same operation and values give the same key, "<5", so this takes the place of the earlier
  // entry, although its middle number is 0 against 9. The values are compared as text, so "1,5"
  // and "1, 5" remain two conditions.
  conditions.Add(bold0, "<", "5");
  conditions.Add(bold0, "<", "1,5");
  conditions.Add(bold0, "<", "1, 5");
  EXPECT_EQ(conditions.Count(), 3);
  EXPECT_EQ(conditions.Item("<5")->FormatsToApply->Item("Bold")->Value, "False");

  Formats held;
  held.Add("1", 1, 6);
  Formats later;
  later.Add("2", 1, 6);
  held.UpdateMe(later);
  EXPECT_EQ(held.Item("Back Color")->Value, "2");
  Formats weaker;
  weaker.Add("3", 0, 6);
  // An incoming setting replaces a held one when its middle number is equal, as 1 against 1 above,
  // but not when it is lower, as 0 against 1 here.
  held.UpdateMe(weaker);
  EXPECT_EQ(held.Item("Back Color")->Value, "2");
  held.Add("10", 1, 12);
  held.Add("x", 1, 3);  // another type without a name replaces the font size
  EXPECT_EQ(held.Count(), 2);
}

TEST(FormatModel, ApplyingSettingsToCells) {
  grid::GridModel g(2, 2, 0, 0);
  g.SetTextMatrix(0, 0, "75");
  FormatInfo flood;
  flood.FormatType = 9;
  flood.Value = "255";
  flood.FloodMax = 100;
  // The stored minimum mirrors the maximum about the lower bound, so the bound is the middle of
  // the two: (0 + 100) / 2 = 50. The cell's 75 then lies (75 - 50) / (100 - 50) = 50 percent of
  // the way.
  flood.FloodMin = 2 * 50 - 100;  // bounds 50..100 as the dialogue stores them
  flood.ApplyMe(g, 0, 0);
  EXPECT_EQ(grid::ValueNumber(g.Cell(grid::CellProperty::FloodPercent, 0, 0)), 50.0);
  EXPECT_EQ(grid::ValueNumber(g.Cell(grid::CellProperty::FloodColor, 0, 0)), 255.0);
  // With both ends equal the range has no width, and the result is 0 rather than a division by
  // zero.
  flood.FloodMin = flood.FloodMax;
  flood.ApplyMe(g, 0, 0);
  EXPECT_EQ(grid::ValueNumber(g.Cell(grid::CellProperty::FloodPercent, 0, 0)), 0.0);
  FormatInfo font;
  font.FormatType = 10;
  font.Value = "Arial";
  font.ApplyMe(g, 1, 1);
  EXPECT_EQ(g.Style(1, 1), grid::CellStyle{});
  FormatInfo data;
  data.FormatType = 20;  // never touches the hidden cell data
  data.Value = "x";
  g.SetCellData(1, 1, "0,-1;0");
  data.ApplyMe(g, 1, 1);
  EXPECT_EQ(g.CellData(1, 1), "0,-1;0");
}

}  // namespace
}  // namespace tolvar::tables
