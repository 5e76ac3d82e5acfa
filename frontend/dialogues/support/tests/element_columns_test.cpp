// Element references read against a worksheet: column numbers from references and names, the
// current column.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues {
namespace {

TEST(ElementReferences, ColumnNumbersFromReferencesAndNames) {
  testing::WorksheetFileView view;
  EXPECT_EQ(ElementNumberFromReference(view, "x4"), 4);  // no worksheet needed
  EXPECT_EQ(ElementNumberFromReference(view, "'height'"), 0);
  EXPECT_EQ(CurrentColumnReference(view), "");

  testing::WorksheetFiles files;
  files.Open(view, testing::WorksheetWithColumns({{"Rain", 5}, {"Height", 5}, {"", 0}}));
  EXPECT_EQ(ElementNumberFromReference(view, "'height'"), 2);
  EXPECT_EQ(ElementNumberFromReference(view, " 'HEIGHT' "), 2);
  EXPECT_EQ(ElementNumberFromReference(view, "'height"), 0);  // the last character goes, not an apostrophe
  EXPECT_EQ(ElementNumberFromReference(view, "'"), 0);
  EXPECT_EQ(ElementNumberFromReference(view, "rain"), 1);
  EXPECT_EQ(ElementNumberFromReference(view, "X12(Height)"), 12);
  EXPECT_EQ(ElementNumberFromReference(view, "'Wind'"), 0);
  EXPECT_EQ(ElementNumberFromReference(view, ""), 0);
  EXPECT_EQ(CurrentColumnReference(view), "");
  view.SetCurrentColumn(3);
  EXPECT_EQ(CurrentColumnReference(view), "X3");
}

}  // namespace
}  // namespace tolvar::dialogues
