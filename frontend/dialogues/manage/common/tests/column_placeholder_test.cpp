// The "col" word of the selection conditions: found and replaced as a word in any case, never
// inside a longer word, a column name in apostrophes or a text in double quotes.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/column_placeholder.h"

namespace tolvar::dialogues::manage {
namespace {

TEST(ColumnPlaceholder, ReplacedAsAWholeWordOutsideQuotesOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"col>0", "X1>0"},
      {"COL>0", "X1>0"},
      {"(row<92) and (Col<-4)", "(row<92) and (X1<-4)"},
      {"col=max(col)", "X1=max(X1)"},
      {"'Colour'>col", "'Colour'>X1"},
      {"'col'>col", "'col'>X1"},
      {"\"col\"<>col", "\"col\"<>X1"},
      {"Colour>0", "Colour>0"},
      {"xcol+col2+col_a>0", "xcol+col2+col_a>0"},
      {"x1>=4", "x1>=4"},
      {"", ""},
  };
  for (const auto& [condition, replaced] : cases) {
    EXPECT_EQ(ReplaceColumnPlaceholder(condition, "X1"), replaced) << condition;
    EXPECT_EQ(HasColumnPlaceholder(condition), replaced != condition) << condition;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
