// Sheet and range extraction from a cell grid.
#include "converter/core/sheet_range.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

// Holds everything one extraction needs, so a test only puts cells, sets options or notes, and
// calls Extract.
struct Sheet {
  TestState t;
  CellGrid grid{0, 0, 100, 20};
  std::vector<CellNote> notes;
  SheetSelection selection;
  // Last row and column before the first make the range empty. Grow moves only these two ends, so
  // the range still starts at A1 when the first cell lies further in: a Put at (5, 5) gives rows 0
  // to 5 and columns 0 to 5.
  UsedRange used{0, 0, -1, -1};
  Sheet() { selection.AddSheet("Sheet1", 0, 0); }
  void Put(int row, int column, double v) {
    grid.PutNumber(row, column, v);
    Grow(row, column);
  }
  void Put(int row, int column, std::string_view text) {
    grid.PutText(row, column, std::string(text));
    Grow(row, column);
  }
  void Grow(int row, int column) {
    used.lastRow = std::max(used.lastRow, row);
    used.lastColumn = std::max(used.lastColumn, column);
  }
  bool Extract() { return ExtractSheetRange(t.state, selection, "book.xls", grid, notes, used, 5); }
  // Dereferences the current data set, so call it only after Extract has returned true; the tests
  // assert that first.
  const DataSet& ds() { return *t.state.current; }
};

TEST(SheetRange, NamesRowDecidedFromTheCells) {
  Sheet s;
  s.Put(0, 0, "Yield:2");
  s.Put(0, 1, "Site!");
  s.Put(0, 2, "Plot#");
  s.Put(0, 3, "Date:D");
  s.Put(0, 4, "Code$");
  for (int r = 1; r <= 3; ++r) {
    s.Put(r, 0, r * 1.5);
    s.Put(r, 1, r == 2 ? "b" : "a");
    // All three cells are text, in a column whose heading ends in "#": "1" and "2" still become
    // numbers, while "n/a" becomes the missing value M.
    s.Put(r, 2, r == 3 ? "n/a" : std::to_string(r));
    s.Put(r, 3, 36160.0 + r);
    s.Put(r, 4, 10.0 * r);
  }
  ASSERT_TRUE(s.Extract());
  const DataSet& ds = s.ds();
  EXPECT_EQ(ds.rowCount, 3);
  ASSERT_EQ(ds.ColumnCount(), 5);
  // Data columns are counted from 1 here, so sheet column A is columns[1].
  EXPECT_EQ(ds.columns[1]->name, "Yield");
  EXPECT_EQ(ds.columns[1]->displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(ds.columns[1]->decimals, 2);
  EXPECT_EQ(ds.columns[2]->kind, ColumnKind::Factor);
  EXPECT_EQ(ds.columns[2]->labels, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ds.columns[3]->kind, ColumnKind::Variate);
  EXPECT_EQ(ds.columns[3]->numbers, (std::vector<double>{1, 2, M}));
  EXPECT_EQ(ds.columns[4]->displayFormat, DisplayFormat::Date);
  EXPECT_EQ(ds.columns[5]->kind, ColumnKind::Text);
  EXPECT_EQ(ds.columns[5]->texts[0], "10");
  // Cell positions count from 1 and include the names row, so data rows 1 to 3 are reported as R2
  // to R4. The text cells that do convert are listed too.
  EXPECT_EQ(s.t.messages.str(),
            "Data read from book.xls [Sheet1]A1:E4\nWarning: Labels in numeric column at: R2C3, R3C3, R4C3\n");
  // Close the warnings file before reading it back by its path. Its line gives both positions:
  // data row 3 is cell C4, one lower because of the names row.
  s.t.state.warnings.Close();
  EXPECT_NE(testing::ReadFile(s.t.state.warnings.path()).find("Column Plot Row    3 (From Cell C4): n/a read as *\n"),
            std::string::npos);
}

TEST(SheetRange, NumbersInTheFirstRowMeanNoNames) {
  Sheet s;
  s.Put(0, 0, 1.0);
  s.Put(0, 2, 2.0);
  s.Put(1, 0, 3.0);
  ASSERT_TRUE(s.Extract());
  EXPECT_EQ(s.ds().rowCount, 2);
  ASSERT_EQ(s.ds().ColumnCount(), 2);  // the empty column B is not made
  EXPECT_EQ(s.ds().columns[1]->name, "C1");
  // Default names follow the columns made, not the sheet's letters: this one comes from sheet
  // column C.
  EXPECT_EQ(s.ds().columns[2]->name, "C2");
}

TEST(SheetRange, SingleRowAndForcedNoNames) {
  Sheet one;
  one.Put(0, 0, "x");
  one.Put(0, 1, "y");
  ASSERT_TRUE(one.Extract());
  // Text in the only row is kept as data, since taking it for names would leave no rows.
  EXPECT_EQ(one.ds().rowCount, 1);
  Sheet no;
  no.t.state.options.noNamesRow = true;
  no.Put(0, 0, "name");
  no.Put(1, 0, 5.0);
  ASSERT_TRUE(no.Extract());
  EXPECT_EQ(no.ds().rowCount, 2);
  // The heading is now a data value, and one text cell beside the number 5 makes the whole column
  // text.
  EXPECT_EQ(no.ds().columns[1]->kind, ColumnKind::Text);
}

TEST(SheetRange, FactorNoteGivesLabelsOrOrder) {
  Sheet s;
  s.Put(0, 0, "Dose");
  // The column holds the numbers 1 to 3, and this note supplies their labels.
  s.notes.push_back({0, 0, 1, "!T(Low,Medium,High)"});
  s.Put(0, 1, "Level");
  s.notes.push_back({0, 1, 2, "!(Medium,High)\nthe level"});
  for (int r = 1; r <= 3; ++r) {
    s.Put(r, 0, static_cast<double>(r));
    s.Put(r, 1, r == 1 ? "Low" : r == 2 ? "Medium" : "High");
  }
  ASSERT_TRUE(s.Extract());
  const DataColumn& dose = *s.ds().columns[1];
  EXPECT_EQ(dose.kind, ColumnKind::Factor);
  EXPECT_EQ(dose.labels, (std::vector<std::string>{"Low", "Medium", "High"}));
  const DataColumn& level = *s.ds().columns[2];
  // Labels named in the note come first, and "Low", which it omits, is added after them. The cells
  // Low, Medium, High therefore get the codes 3, 1, 2.
  EXPECT_EQ(level.labels, (std::vector<std::string>{"Medium", "High", "Low"}));
  EXPECT_EQ(level.numbers, (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(level.description, "the level");
}

TEST(SheetRange, ColumnLimit) {
  Sheet s;
  s.t.state.columnLimit = 3;
  for (int c = 0; c < 5; ++c) s.Put(0, c, 1.0 + c);
  ASSERT_TRUE(s.Extract());
  // Passing the limit is no failure: Extract still succeeds, keeps the first three of five columns
  // and warns.
  EXPECT_EQ(s.ds().ColumnCount(), 3);
  EXPECT_NE(s.t.messages.str().find("Warning Columns above 3 NOT transfered!\n"), std::string::npos);
}

TEST(SheetRange, NothingInTheRange) {
  Sheet s;
  EXPECT_FALSE(s.Extract());
  s.Put(5, 5, 1.0);
  // The only cell is in row 5, below this last row, so the used range is no longer empty but the
  // selected part of it is.
  s.selection.lastRow = 2;
  EXPECT_FALSE(s.Extract());
}

// Column names at the places where a letter is added, up to the last column a Lotus or
// Quattro cell word can name (65535) and the last an index can hold.
TEST(SheetRange, ColumnLettersAtEveryLength) {
  // The letters work as digits 1 to 26 with no zero, so lengths change at 26, 26 + 676 = 702 and
  // 702 + 17576 = 18278. For 65535, 65536 = 3*17576 + 18*676 + 24*26 + 16, which is C, R, X, P.
  // Adding 1 to INT32_MAX in 32 bits would overflow, so the last case guards the arithmetic as
  // well.
  const struct {
    std::int32_t column;  // counted from 0
    const char* letters;
  } cases[] = {
      {-1, "?"},      {0, "A"},         {25, "Z"},        {26, "AA"},     {51, "AZ"},   {52, "BA"},
      {701, "ZZ"},    {702, "AAA"},     {703, "AAB"},     {18277, "ZZZ"}, {18278, "AAAA"},
      {65535, "CRXP"}, {INT32_MAX, "FXSHRXX"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.letters) << c.column;
}

}  // namespace
}  // namespace tolvar::converter
