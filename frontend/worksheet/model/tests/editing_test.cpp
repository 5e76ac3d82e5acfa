// Typing into the four grids: what each grid and row accepts, what it refuses with which
// message, what an accepted text changes; and the command text that carries the edits to the
// server.

#include <algorithm>
#include <functional>

#include "frontend/worksheet/model/tests/model_test_support.h"
#include "testing/locales.h"

namespace tolvar::worksheet::test {
namespace {

constexpr const char* kTooLarge =
    "This number is too large to be contained in a worksheet. \r\nIt should be between 1E+35 and -1E+35";
constexpr const char* kTooSmall =
    "This number is too close to 0 to be contained in a worksheet. \r\nIts size should be 0 or at least "
    "5.87747175411144E-39";
constexpr const char* kNotNumeric = "Column data must be numeric";
constexpr const char* kBadFactor = "Invalid factor value";
constexpr const char* kBadName = "Invalid character in column name";

class Editing : public ModelFixture {
 protected:
  void SetUp() override { Open(Write(SampleWorksheet())); }
  // Types `text` into a cell (grid rows and columns) and answers whether it was accepted.
  bool Type(int grid, std::int32_t row, std::int32_t col, std::string_view text, bool silent = false) {
    model.SetCurrentGridIndex(grid);
    model.SetEditCell(row, col);
    return model.ValidateCellEdit(text, silent);
  }
  // Value row `item` of column `column` in the columns grid.
  bool TypeValue(std::int32_t column, std::int32_t item, std::string_view text, bool silent = false) {
    return Type(kColumnsGrid, item + 1, column, text, silent);
  }
  std::string LastMessage() const { return host.messages.empty() ? "" : host.messages.back().text; }
  double Value(std::int32_t column, std::int32_t item) const {
    return model.Data().columns[static_cast<std::size_t>(column) - 1].values.at(static_cast<std::size_t>(item) - 1);
  }
};

// Each case is typed into the worksheet as loaded: the answer, the message (or none) and what
// the cell then shows.
struct Case {
  const char* what;
  int grid;
  std::int32_t row;
  std::int32_t col;
  std::string text;
  bool accepted;
  std::string message;
  std::string shown;  // checked when accepted
};

TEST_F(Editing, EachGridAndRowAcceptsOrRefusesWithItsMessage) {
  const std::vector<Case> cases = {
      // Columns: numbers, codes, dates, text.
      {"a number", kColumnsGrid, 3, 1, "3.5", true, "", "3.5"},
      {"a comma number", kColumnsGrid, 3, 1, "2,25", true, "", "2.25"},
      {"a big whole number", kColumnsGrid, 3, 1, "2147483648", true, "", "2.147484E+09"},
      {"the second code", kColumnsGrid, 3, 1, "**", true, "", "**"},
      {"a code's value", kColumnsGrid, 3, 1, "-9997", true, "", "***"},
      {"text in a variate", kColumnsGrid, 3, 1, "abc", false, kNotNumeric, ""},
      {"too large", kColumnsGrid, 3, 1, "2E+35", false, kTooLarge, ""},
      {"the largest", kColumnsGrid, 3, 1, "-1E+35", true, "", "-1E+35"},
      {"too small", kColumnsGrid, 3, 1, "1E-40", false, kTooSmall, ""},
      {"a date in a column with values", kColumnsGrid, 3, 1, "12/03/2004", true, "", "38058"},
      {"a date in an empty column", kColumnsGrid, 2, 7, "12 March 2004", true, "", "12-Mar-04"},
      {"a locked column", kColumnsGrid, 3, 3, "1", false, "", ""},
      // Factors: by number and by name.
      {"the last level", kColumnsGrid, 2, 5, "3", true, "", "3"},
      {"above the levels", kColumnsGrid, 2, 5, "4", false, kBadFactor, ""},
      {"level 0", kColumnsGrid, 2, 5, "0", true, "", "0"},
      {"a half", kColumnsGrid, 2, 5, "2.5", true, "", "2"},
      {"a name without labels", kColumnsGrid, 2, 5, "north", false, kBadFactor, ""},
      {"a label", kColumnsGrid, 2, 2, "High", true, "", "High"},
      {"a label with its level", kColumnsGrid, 2, 2, "High(2)", true, "", "High"},
      {"a level number", kColumnsGrid, 2, 2, "1", true, "", "Low"},
      {"a new label", kColumnsGrid, 2, 2, "Mid", true, "", "Mid"},
      {"a new label with a quote", kColumnsGrid, 2, 2, "M\"d", false, "A label cannot contain a double quote (\")", ""},
      {"text in an empty column", kColumnsGrid, 2, 7, "north", true, "", "north"},
      // Names.
      {"a name", kColumnsGrid, 1, 1, "Rain", true, "", "Rain"},
      {"a long name", kColumnsGrid, 1, 1, "Rainfall12", true, "", "Rainfall"},
      {"another column's name", kColumnsGrid, 1, 1, "Sex", false, "This column name is not unique", ""},
      {"the name in another case", kColumnsGrid, 1, 1, "sex", true, "", "sex"},
      {"a blank", kColumnsGrid, 1, 1, "Rain fall", false, kBadName, ""},
      {"a plus", kColumnsGrid, 1, 1, "a+b", false, kBadName, ""},
      {"a colon", kColumnsGrid, 1, 1, "a:QUI", false, kBadName, ""},
      {"a semicolon", kColumnsGrid, 1, 1, "a;b", false, kBadName, ""},
      {"an at sign", kColumnsGrid, 1, 1, "@run", false, kBadName, ""},
      {"a double quote", kColumnsGrid, 1, 1, "a\"b", false, kBadName, ""},
      {"an apostrophe", kColumnsGrid, 1, 1, "a'b", false, kBadName, ""},
      {"a line break", kColumnsGrid, 1, 1, "a\rQUIt", false, kBadName, ""},
      {"a letter outside ASCII", kColumnsGrid, 1, 1, "R\xC3\xA9", false, kBadName, ""},
      {"a locked column's name", kColumnsGrid, 1, 3, "Keep", true, "", "Keep"},
      // Strings, labels, constants.
      {"a string", kStringsGrid, 2, 1, "Rain: 2004; \"all\"", true, "", "Rain: 2004; \"all\""},
      {"a long string", kStringsGrid, 2, 1, "abcdefghijklmnopqrstuvwxyz", true, "", "abcdefghijklmnopqrst"},
      {"a string with a line break", kStringsGrid, 2, 1, "a\r\nQUIt", false, "A string cannot contain a line break", ""},
      {"a string outside Windows-1252", kStringsGrid, 2, 1, "\xCE\xA9 ohm", false,
       "A string cannot contain the character \"\xCE\xA9\"", ""},
      {"a string in Windows-1252", kStringsGrid, 2, 1, "5 \xE2\x82\xAC", true, "", "5 \xE2\x82\xAC"},
      {"a label", kLabelsGrid, 1, 3, "north", true, "", "north"},
      {"a long label", kLabelsGrid, 1, 3, "northerly", true, "", "northerl"},
      {"a label with a quote", kLabelsGrid, 1, 1, "Lo\"w", false, "A label cannot contain a double quote (\")", ""},
      {"a locked label column", kLabelsGrid, 1, 2, "x", false, "", ""},
      {"a constant", kConstantsGrid, 2, 1, "4", true, "", "4"},
      {"text for a constant", kConstantsGrid, 1, 1, "abc", false, "Constants must be numeric", ""},
      {"an empty constant", kConstantsGrid, 1, 1, "", true, "", ""},
      {"a constant too large", kConstantsGrid, 1, 1, "1E+39", false, kTooLarge, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Write(SampleWorksheet()));
    host.messages.clear();
    const std::string before = model.Grid(c.grid).TextMatrix(c.row, c.col);
    EXPECT_EQ(Type(c.grid, c.row, c.col, c.text), c.accepted);
    EXPECT_EQ(LastMessage(), c.message);
    if (c.accepted) {
      EXPECT_EQ(model.Grid(c.grid).TextMatrix(c.row, c.col), c.shown);
    } else {
      EXPECT_EQ(model.Grid(c.grid).TextMatrix(c.row, c.col), before);
      EXPECT_FALSE(model.HasPendingGridChanges());
      EXPECT_FALSE(model.Changed());
    }
  }
}

TEST_F(Editing, SilentRefusalsShowNothingButTheRangeIsAlwaysTold) {
  EXPECT_FALSE(TypeValue(1, 2, "abc", true));
  EXPECT_FALSE(Type(kColumnsGrid, 1, 1, "a b", true));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(TypeValue(1, 2, "3.5E+38", true));
  EXPECT_EQ(LastMessage(), kTooLarge);
}

TEST_F(Editing, AValueBelowTheEndFillsTheRowsBetweenWithMissingValues) {
  const std::int32_t inUse = model.GetAValue(3, 5);
  ASSERT_TRUE(TypeValue(7, 5, "7"));
  EXPECT_EQ(model.Data().columns[6].values, (std::vector<double>{kM0, kM0, kM0, kM0, 7}));
  for (std::int32_t item = 1; item <= 4; ++item) EXPECT_EQ(Shown(7, item), "*");
  EXPECT_EQ(model.GetAValue(3, 5), inUse + 1);
  EXPECT_TRUE(model.Changed());

  // Clearing the last value shortens the column to the last cell above that shows something.
  ASSERT_TRUE(TypeValue(1, 2, ""));  // X1: 5 "" M0 9
  EXPECT_EQ(Shown(1, 2), "");
  ASSERT_TRUE(TypeValue(1, 4, ""));
  EXPECT_EQ(model.GetElementLength(3, 1), 3);
  // Cells that show a missing value keep the column long.
  ASSERT_TRUE(TypeValue(7, 5, ""));
  EXPECT_EQ(model.GetElementLength(3, 7), 4);
  // Clearing the only value makes the column a variate again; its name stays.
  for (std::int32_t item = 4; item >= 1; --item) ASSERT_TRUE(TypeValue(7, item, ""));
  EXPECT_EQ(model.GetElementLength(3, 7), 0);
  ASSERT_TRUE(Type(kColumnsGrid, 1, 7, "Seven"));
  ASSERT_TRUE(TypeValue(7, 1, "north"));
  EXPECT_EQ(model.GetElementType(3, 7), "F");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 7), "X7 - F");
  ASSERT_TRUE(TypeValue(7, 1, ""));
  EXPECT_EQ(model.GetElementLength(3, 7), 0);
  EXPECT_EQ(model.GetElementType(3, 7), "V");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 7), "X7");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(1, 7), "Seven");
  EXPECT_EQ(model.GetAValue(3, 5), inUse);
}

TEST_F(Editing, FactorLevelsByNameAndNumber) {
  ASSERT_TRUE(TypeValue(2, 1, "Mid"));
  EXPECT_EQ(Value(2, 1), 3);
  EXPECT_EQ(model.GetElementDf(3, 2), 2);
  EXPECT_EQ(model.GetLabelValues(1), "Low\r\nHigh\r\nMid");
  EXPECT_EQ(model.Grid(kLabelsGrid).TextMatrix(3, 1), "Mid");
  ASSERT_TRUE(TypeValue(5, 1, "1.5"));
  EXPECT_EQ(Value(5, 1), 2);

  // A new column of text takes the first free label column.
  ASSERT_TRUE(TypeValue(7, 1, "north"));
  EXPECT_EQ(Value(7, 1), 1);
  EXPECT_EQ(model.GetElementLabel(3, 7), 3);
  EXPECT_EQ(model.GetLabelValues(3), "north");
  EXPECT_EQ(model.GetElementDf(3, 7), 0);
  ASSERT_TRUE(TypeValue(7, 2, "south"));
  EXPECT_EQ(Value(7, 2), 2);
  EXPECT_EQ(model.GetElementDf(3, 7), 1);

  // Renaming a label shows in the factor's cells; emptying the last label shows the level.
  ASSERT_TRUE(Type(kLabelsGrid, 2, 1, "Tall"));
  EXPECT_EQ(Shown(2, 2), "Tall");
  ASSERT_TRUE(Type(kLabelsGrid, 3, 1, ""));
  ASSERT_TRUE(Type(kLabelsGrid, 2, 1, ""));
  EXPECT_EQ(model.GetLabelValues(1), "Low");
  EXPECT_EQ(Shown(2, 2), "2");

  // With the levels as ordinals, a typed level shows as its number.
  host.ordinals = true;
  model.RefreshDisplay();
  ASSERT_TRUE(TypeValue(2, 3, "1"));
  EXPECT_EQ(Shown(2, 3), "1");
}

TEST_F(Editing, EmptyingAStringOrAConstantCountsItOut) {
  const std::int32_t strings = model.GetAValue(0, 5);
  ASSERT_TRUE(Type(kStringsGrid, 1, 1, ""));
  EXPECT_EQ(model.GetAValue(0, 5), strings - 1);
  const std::int32_t constants = model.GetAValue(2, 5);
  ASSERT_TRUE(Type(kConstantsGrid, 2, 1, "1E+20"));
  EXPECT_EQ(model.GetAValue(2, 5), constants + 1);
  EXPECT_EQ(model.Grid(kConstantsGrid).TextMatrix(2, 1), "1E+20");
}

// ---- the commands --------------------------------------------------------------------------

TEST_F(Editing, TheEditsGoAsOneCommandTextInTheirOrder) {
  host.warningsOn = true;
  ASSERT_TRUE(TypeValue(7, 2, "-2"));
  ASSERT_TRUE(Type(kColumnsGrid, 1, 7, "Rain"));
  ASSERT_TRUE(TypeValue(7, 1, "1.5"));
  ASSERT_TRUE(Type(kStringsGrid, 2, 1, "hello"));
  ASSERT_TRUE(Type(kConstantsGrid, 1, 1, "-2.5"));
  ASSERT_TRUE(Type(kConstantsGrid, 2, 1, "0.5"));
  ASSERT_TRUE(Type(kConstantsGrid, 3, 1, ""));
  ASSERT_TRUE(Type(kLabelsGrid, 3, 3, "c"));
  EXPECT_TRUE(model.HasPendingGridChanges());
  const std::string expected =
      "WARn OFF\rNAM X7 'Rain'\rENT S2\rhello\rENT K1\r-2.5\rENT K2\r .5\rREM K3\rENT L3\r\"\"\r\"\"\r\"c\"\r\r"
      "ENT X7\r 1.5\r-2\r\rWARn ON\r";
  // Numbers in commands take "." whatever the locale.
  testkit::UnderEachLocale([&] { EXPECT_EQ(model.GridChangesText(), expected); });
  model.SubmitGridChanges();
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], expected + " [discard]");
  EXPECT_FALSE(model.HasPendingGridChanges());
  model.SubmitGridChanges();  // nothing changed since: nothing sent
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(Editing, FactorsLogsAndEmptiedColumns) {
  host.logFile = "run.log";
  ASSERT_TRUE(TypeValue(2, 1, "High"));
  ASSERT_TRUE(TypeValue(5, 1, "3"));
  ASSERT_TRUE(TypeValue(7, 1, "4"));
  model.SubmitGridChanges();
  ASSERT_TRUE(TypeValue(7, 1, ""));  // the only value: the column goes, its name stays
  model.SubmitGridChanges();
  ASSERT_EQ(host.commands.size(), 2u);
  EXPECT_EQ(host.commands[0],
            "LOG\rENT X2\r 2\r 2\r 1\r 1\r\rFAC X2 L1\rENT X5\r 3\r 2\r 3\r 2\r\rFAC X5 3\rENT X7\r 4\r\r"
            "LOG @run.log;APP\r [discard]");
  EXPECT_EQ(host.commands[1], "LOG\rREM X7\rLOG @run.log;APP\r [discard]");
  ASSERT_TRUE(Type(kColumnsGrid, 1, 1, "Tall"));
  ASSERT_TRUE(TypeValue(1, 4, ""));
  ASSERT_TRUE(TypeValue(1, 3, ""));
  ASSERT_TRUE(TypeValue(1, 2, ""));
  ASSERT_TRUE(TypeValue(1, 1, ""));
  host.logFile.clear();
  model.SubmitGridChanges();
  EXPECT_EQ(host.commands.back(), "NAM X1 'Tall'\rREM X1\rNAM X1 'Tall'\r [discard]");
}

TEST_F(Editing, AWorksheetNotTheServersKeepsItsEdits) {
  ASSERT_TRUE(TypeValue(1, 1, "6"));
  host.serverClosed = true;  // the server has closed it: the edits wait
  model.SubmitGridChanges();
  EXPECT_TRUE(host.commands.empty());
  EXPECT_TRUE(model.HasPendingGridChanges());
  host.serverClosed = false;
  // Another worksheet read as a file of its own (the worksheet editor) sends nothing.
  WorksheetWindowModel own(host);
  own.LoadWorksheetFile(Write(SampleWorksheet(), "own.wor"));
  own.SetCurrentGridIndex(kColumnsGrid);
  own.SetEditCell(2, 1);
  ASSERT_TRUE(own.ValidateCellEdit("6", false));
  own.SubmitGridChanges();
  EXPECT_TRUE(host.commands.empty());
  EXPECT_TRUE(own.HasPendingGridChanges());
}

TEST_F(Editing, TheLastRowOfTheLongestColumnTakesAValue) {
  WorksheetSizes sizes;
  sizes.columns = 2;
  sizes.columnLength = kMaxColumnLength;
  Open(Write(NewWorksheet(sizes, kM0), "long.wor"));
  ASSERT_TRUE(TypeValue(2, kMaxColumnLength, "1.25"));
  EXPECT_EQ(model.GetElementLength(3, 2), kMaxColumnLength);
  EXPECT_EQ(Shown(2, kMaxColumnLength - 1), "*");
  EXPECT_FALSE(TypeValue(2, kMaxColumnLength + 1, "1"));  // no such row
  model.SubmitGridChanges();
  ASSERT_EQ(host.commands.size(), 1u);
  const std::string& text = host.commands[0];
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kMaxColumnLength + 2);
  EXPECT_TRUE(text.ends_with("\r 1.25\r\r [discard]"));
}

// ---- moving the cursor --------------------------------------------------------------------

TEST_F(Editing, DataEntryKeysMoveTheCursor) {
  grid::GridModel& g = model.Grid(kColumnsGrid);
  const auto press = [&](int key, int shift, bool editing = false) {
    auto move = model.NavigationMove(kColumnsGrid, key, shift, editing);
    if (move) model.MoveCursorTo(kColumnsGrid, *move);
    return move.has_value();
  };
  const std::int32_t lastRow = g.Rows() - 1;
  g.Select(lastRow, 3, lastRow, 3);
  ASSERT_TRUE(press(13, 0));  // Enter in the last row: the first value of the next column
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 4);
  ASSERT_TRUE(press(13, 1));  // Shift+Enter back: the last row of the column before
  EXPECT_EQ(g.Row(), lastRow);
  EXPECT_EQ(g.Col(), 3);
  ASSERT_TRUE(press(35, 2));  // Ctrl+End: the last value of the rightmost column with values
  EXPECT_EQ(g.Col(), 6);
  EXPECT_EQ(g.Row(), 5);
  ASSERT_TRUE(press(36, 2));  // Ctrl+Home
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  ASSERT_TRUE(press(9, 0));  // Tab
  EXPECT_EQ(g.Col(), 2);
  ASSERT_TRUE(press(36, 4));  // Alt+Home: the first column of the next row
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
  ASSERT_TRUE(press(9, 1));  // Shift+Tab from the first column: the last column, a row up
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), g.Cols() - 1);
  EXPECT_FALSE(press(36, 0));  // plain Home is the grid's
  EXPECT_FALSE(press(9, 2));   // Ctrl+Tab the window frame's
  EXPECT_FALSE(press(38, 0));  // so are the arrows outside the editor
  const auto escape = model.NavigationMove(kColumnsGrid, 27, 0, true);
  ASSERT_TRUE(escape);
  EXPECT_TRUE(escape->dropEdit);
  EXPECT_EQ(escape->row, 3);
}

}  // namespace
}  // namespace tolvar::worksheet::test
