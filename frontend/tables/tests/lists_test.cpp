/*
 * Checks the helpers that read delimited texts: plain item lists, key and value lists, and
 * references to worksheet columns such as X12. Items are addressed from 1, and a text that can't
 * be read gives an empty string or 0 instead of an error. The reference tests go from single
 * elements to ranges and then to mixed lists.
 */
#include <gtest/gtest.h>

#include "frontend/tables/engine/lists.h"

namespace tolvar::tables {
namespace {

TEST(Lists, CountAndItems) {
  const std::vector<std::pair<std::string, std::int32_t>> counts = {{"", 0}, {"a", 1}, {"a,", 1}, {"a,,b", 3}, {"1,2,3", 3}};
  for (const auto& [list, n] : counts) EXPECT_EQ(CountListItems(list), n) << list;
  EXPECT_EQ(GetListItem("x,y,z", 2), "y");
  EXPECT_EQ(GetListItem("x,y,z", 4), "");
  EXPECT_EQ(GetListItem("x,y,z", 0), "");
  EXPECT_TRUE(ListContains("", "a,b"));
  EXPECT_FALSE(ListContains("A", "a,b"));
  EXPECT_TRUE(ListIsSubset("1,3", "1,2,3"));
  EXPECT_FALSE(ListIsSubset("1,4", "1,2,3"));
  EXPECT_TRUE(ListIsSubset("", "1,2,3"));
  std::int32_t position = 1;
  // The position moves past the item and its separator, so it ends at 3 for a list of length 2.
  // The next call finds nothing there and sets 0, which tells a loop to stop.
  EXPECT_EQ(NextListItem("ab", position, ','), "ab");
  EXPECT_EQ(position, 3);
  EXPECT_EQ(NextListItem("ab", position, ','), "");
  EXPECT_EQ(position, 0);
}

TEST(Lists, FormatsNamesAndKeyValues) {
  for (const char* text : {"", "word", "0", "-1"}) EXPECT_EQ(DecimalPlacesFormat(text), "###") << text;
  EXPECT_EQ(DecimalPlacesFormat("3"), "###.###");
  EXPECT_EQ(FormatTypeName(6), "Back Color");
  EXPECT_EQ(FormatTypeName(12), "");
  EXPECT_EQ(ConditionText("Between", "10,20", true), "Not Between10,20");
  KeyValueList kv;
  SetListValue(kv, "Sex", "M");
  SetListValue(kv, "Site", "a");
  SetListValue(kv, "Sex", "F");
  EXPECT_EQ(kv.size(), 2u);
  EXPECT_TRUE(ListHasValue(kv, "Sex", "F"));
  // An absent key is not the same as a key with an empty value.
  EXPECT_FALSE(ListHasValue(kv, "Age", ""));
}

TEST(Lists, ElementReferences) {
  EXPECT_EQ(ElementNumber("X12"), 12);
  EXPECT_EQ(ElementNumber(" x12 (Rain)"), 12);
  EXPECT_EQ(ElementNumber("'Rain'"), 0);
  EXPECT_EQ(ElementNumber("Y3"), 0);
  EXPECT_EQ(ElementNames("X1-X3 X7 (Rain), 'Yield'"), (std::vector<std::string>{"X1", "X2", "X3", "X7", "'Yield'"}));
  EXPECT_EQ(CountElements(""), 0);
  // An unreadable item keeps its place as 0, so the numbers still line up with the items.
  EXPECT_EQ(ListToColumnNumbers("3,X4,X5 (wt),z"), (std::vector<std::int32_t>{3, 4, 5, 0}));
}

// The engine reads element lists as the dialogues write them: ranges with blanks around the
// "-", descending and cross-letter ranges as their two ends, names in parentheses passed over.
TEST(Lists, ElementListsReadAsTheDialoguesWriteThem) {
  using Names = std::vector<std::string>;
  const std::pair<const char*, Names> cases[] = {
      {"X1 - X3", {"X1", "X2", "X3"}},
      {"X5-X3", {"X5", "X3"}},
      {"X1-K4", {"X1", "K4"}},
      {"X1X2", {"X1", "X2"}},
      {"LOG(X1) X2", {"X2"}},
      {"x3, k12", {"X3", "K12"}},
      {"X0 X4 X40000", {"X4"}},
  };
  for (const auto& [text, names] : cases) EXPECT_EQ(ElementNames(text), names) << text;
}

}  // namespace
}  // namespace tolvar::tables
