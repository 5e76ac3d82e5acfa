// The data set model, names and the edits of a data set.
#include "converter/core/dataset.h"
#include "converter/core/dataset_editing.h"
#include "converter/core/errors.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvar::converter {
namespace {

using testing::TestState;

// The data set keeps the column; the pointer is only for access. NewColumn returns null once the
// column limit is reached and this is not checked here, so the caller must leave room. The row
// count is not touched either: tests that need one set it themselves.
DataColumn* AddVariate(DataSet& ds, std::string_view name, std::vector<double> values) {
  DataColumn* c = NewColumn(ds, ColumnKind::Variate, name, 25);
  c->numbers = std::move(values);
  return c;
}

DataColumn* AddText(DataSet& ds, std::string_view name, std::vector<std::string> values) {
  DataColumn* c = NewColumn(ds, ColumnKind::Text, name, 90);
  // The texts get their full size first because Set fills existing places by index.
  c->texts = TextValues(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) c->texts.Set(i, values[i]);
  return c;
}

TEST(DataSetModel, NewDataSetAndColumnLimit) {
  ConverterSettings settings;
  auto ds = NewDataSet(settings, 250);
  // Column 0 holds the row numbers and is not counted, so the data columns run from 1 to
  // ColumnCount().
  EXPECT_EQ(ds->ColumnCount(), 0);
  EXPECT_EQ(ds->columns[0]->name, "Row");
  EXPECT_EQ(ds->missingValue, 0.0);
  EXPECT_EQ(ds->structureKind, StructureKind::Columns);
  // The limit covers data columns only: 250 fit beside "Row", and the next call returns null and
  // leaves the count alone. Equal names are no obstacle at this stage.
  for (int i = 0; i < 250; ++i) ASSERT_NE(NewColumn(*ds, ColumnKind::Variate, "x", 25), nullptr);
  EXPECT_EQ(NewColumn(*ds, ColumnKind::Variate, "x", 25), nullptr);
  EXPECT_EQ(ds->ColumnCount(), 250);
}

TEST(DataSetModel, RowIndexWidths) {
  ConverterSettings settings;
  // The width is one more than the digits of rows - 1: 1000 rows give 999, three digits, so 4;
  // 1001 rows give 1000, four digits, so 5.
  for (auto [rows, width] : {std::pair{1000, 4}, {1001, 5}, {10000, 5}, {10001, 6}}) {
    auto ds = NewDataSet(settings, 2048);
    ds->rowCount = rows;
    ASSERT_TRUE(CreateRowIndex(*ds));
    EXPECT_EQ(ds->columns[0]->width, width) << rows;
    EXPECT_EQ(ds->columns[0]->numbers.back(), rows);
  }
  // No row count was set here, so there is nothing to number and the call reports false.
  auto empty = NewDataSet(settings, 2048);
  EXPECT_FALSE(CreateRowIndex(*empty));
}

TEST(DataSetModel, OversizedBlockIsExitSeven) {
  ConverterSettings settings;
  auto ds = NewDataSet(settings, 2048);
  DataColumn* c = NewColumn(*ds, ColumnKind::Variate, "x", 25);
  try {
    AllocColumnValues(*c, 20'000'002);
    // FAIL leaves the test at once, so a missing exception cannot pass unnoticed. The exception is
    // caught by hand because both its exit code and its exact text are checked.
    FAIL() << "no abort";
  } catch (const ConversionAbort& abort) {
    EXPECT_EQ(abort.code(), ExitCode::DataTooLarge);
    EXPECT_STREQ(abort.what(), "Error: Data too large for this version of SheetMill!\n");
  }
}

TEST(Names, DefaultNamesAndValidIdentifiers) {
  ConverterSettings settings;
  IdentifierCounters counters;
  // The running number lives in the settings and is shared by both styles, so switching to
  // brackets continues with 3 instead of starting again.
  EXPECT_EQ(MakeDefaultColumnName(settings), "C1");
  EXPECT_EQ(MakeDefaultColumnName(settings), "C2");
  settings.suffixedIdentifiers = true;
  EXPECT_EQ(MakeDefaultColumnName(settings), "C[3]");
  settings.suffixedIdentifiers = false;
  // A leading digit or underscore gets a "%" in front, a run of unfit characters shrinks to one
  // "_", and a bracketed suffix keeps only its leading digits. The long name is cut to 40
  // characters.
  const std::pair<const char*, const char*> cases[] = {
      {"2nd value", "%2nd_value"}, {"a--b", "a_b"}, {"x_", "x_"}, {"A[3b]", "A[3]"}, {"A[]", "A"},
      {"Height", "Height"},        {"  a  b ", "a_b"}, {"Höhe", "H_he"}, {"a)", "a"},
      {"a_very_long_name_that_goes_on_and_on_beyond_forty", "a_very_long_name_that_goes_on_and_on_bey"},
      // A lone bracket becomes "_" and joins the underscores beside it.
      {"n_]_p", "n_p"}, {"a]]", "a_"}, {"]a]]", "%_a_"},
  };
  for (auto [in, out] : cases) {
    std::string name = in;
    MakeValidIdentifier(name, settings, counters);
    EXPECT_EQ(name, out) << in;
    // A valid name stays as it is (a worksheet written and read back keeps its names).
    MakeValidIdentifier(name, settings, counters);
    EXPECT_EQ(name, out) << in << " made valid twice";
  }
  std::string empty;
  // An empty name takes the next default name. Three were drawn at the start of the test and none
  // by the cases, hence "C4".
  MakeValidIdentifier(empty, settings, counters);
  EXPECT_EQ(empty, "C4");
  // A numbered suffix that makes the name too long keeps its bracket; the base gives way.
  IdentifierCounters ninth;
  // The counter moves from 9 to 10, and "[10]" replaces "[x]". 37 letters and 4 more characters
  // would make 41, so one "b" goes and the name is exactly 40 long.
  ninth.suffix = 9;
  std::string numbered = std::string(37, 'b') + "[x]";
  MakeValidIdentifier(numbered, settings, ninth);
  EXPECT_EQ(numbered, std::string(36, 'b') + "[10]");
}

TEST(Names, ShortNamesMadeUnique) {
  ConverterSettings settings;
  auto ds = NewDataSet(settings, 2048);
  AddVariate(*ds, "Temperature1", {});
  AddVariate(*ds, "Temperature2", {});
  AddVariate(*ds, "ab", {});
  AddVariate(*ds, "ab", {});
  // The two long names share their first eight characters, "Temperat". The earlier column keeps
  // its full name; the later one becomes seven letters and a number, and its old name moves to the
  // description.
  MakeShortNamesUnique(*ds);
  EXPECT_EQ(ds->columns[1]->name, "Temperature1");
  EXPECT_EQ(ds->columns[2]->name, "Tempera1");
  EXPECT_EQ(ds->columns[2]->description, " Temperature2");
  EXPECT_EQ(ds->columns[3]->name, "ab");
  EXPECT_EQ(ds->columns[4]->name, "ab_1");
}

TEST(Names, ManyEqualNamesGetTheNextFreeNumbers) {
  // A text file's header can repeat one name in every column.
  ConverterSettings settings;
  auto ds = NewDataSet(settings, 2048);
  // With "a_5" this fills all 2048 columns. Numbers are handed out in column order without sparing
  // names further on, so the sixth column takes "a_5" before the real one is reached.
  for (int k = 0; k < 2047; ++k) AddVariate(*ds, "a", {});
  AddVariate(*ds, "a_5", {});
  MakeShortNamesUnique(*ds);
  EXPECT_EQ(ds->columns[1]->name, "a");
  EXPECT_EQ(ds->columns[2]->name, "a_1");
  EXPECT_EQ(ds->columns[10]->name, "a_9");
  EXPECT_EQ(ds->columns[11]->name, "a_10");
  EXPECT_EQ(ds->columns[2047]->name, "a_2046");
  EXPECT_EQ(ds->columns[2048]->name, "a_2047");  // "a_5" clashes; its own search starts at 5
}

TEST(Names, ANameNoNumberCanFreeKeepsItsName) {
  // "s[x]" clashes with every "s..." without brackets: once it is taken, renaming "s" cannot
  // succeed, and used to search for ever.
  ConverterSettings settings;
  auto ds = NewDataSet(settings, 4);
  for (const char* name : {"s[x]", "s", "s", "[y]"}) AddVariate(*ds, name, {});
  // Both "s" columns stay equal, so code that runs after this call cannot count on every name
  // being different.
  MakeShortNamesUnique(*ds);
  EXPECT_EQ(ds->columns[2]->name, "s");
  EXPECT_EQ(ds->columns[3]->name, "s");
}

// Short field names for dBase (10 characters) and SAS transport files (8): cuts that collide
// end in the lowest free number, without regard to case.
TEST(Names, UniqueFieldNames) {
  struct Case {
    std::size_t length;
    std::vector<std::string> names, expected;
  };
  for (const Case& c : {
           Case{10, {"measurement_a", "measurement_b", "Measuremen", "x"}, {"measuremen", "measureme2", "Measureme3", "x"}},
           Case{8, {"measurement_a", "measurement_b"}, {"measurem", "measure2"}},
           Case{10, {"Gr\xC3\xB6\xC3\x9F" "e", "a b", "", "1st"}, {"Gr__e", "a_b", "_", "1st"}},
           Case{8, {"a", "A", "a2", "a"}, {"a", "A2", "a22", "a3"}},
       }) {
    // In the last case "A" equals "a" apart from case and becomes "A2"; then "a2" clashes with
    // that and becomes "a22"; the final "a" finds 2 taken and gets "a3". The number counts towards
    // the length, so "measurement_b" loses one more letter to become "measureme2".
    EXPECT_EQ(UniqueFieldNames(c.names, c.length), c.expected);
  }
  // The first name stays bare and numbering starts at 2, so index 119 gets 120. "value120" just
  // fills the 8 characters.
  std::vector<std::string> many(120, "value");
  const std::vector<std::string> made = UniqueFieldNames(many, 8);
  EXPECT_EQ(made[1], "value2");
  EXPECT_EQ(made[119], "value120");
  EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), made.size());
}

TEST(Missing, ConverterMissingTest) {
  // The test is a threshold, not an equality: values at or far below -1e307 are missing, while
  // -1e36 is still an ordinary number.
  EXPECT_TRUE(IsConverterMissing(-1e307));
  EXPECT_TRUE(IsConverterMissing(-1e308));
  EXPECT_FALSE(IsConverterMissing(-1e36));
  EXPECT_FALSE(IsConverterMissing(0));
}

TEST(Editing, DropEmptyRowsKeepsRowsWithAnyValue) {
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = 4;
  CreateRowIndex(ds);
  const double M = kMissingValue;
  AddVariate(ds, "a", {1, M, M, 4});
  AddText(ds, "b", {"", "x", "", ""});
  // Only the third row has neither a number nor a text. The row numbers in column 0 do not count
  // as values, or no row would ever be empty; afterwards they are renumbered 1 to 3 without a gap.
  DropEmptyRows(ds);
  EXPECT_EQ(ds.rowCount, 3);
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{1, M, 4}));
  EXPECT_EQ(ds.columns[2]->texts[1], "x");
  EXPECT_EQ(ds.columns[0]->numbers, (std::vector<double>{1, 2, 3}));
}

TEST(Editing, AllEmptyRowsLeaveOne) {
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = 3;
  CreateRowIndex(ds);
  AddVariate(ds, "a", {kMissingValue, kMissingValue, kMissingValue});
  // Every row is empty, yet one is kept, so the data set does not end up without rows.
  DropEmptyRows(ds);
  EXPECT_EQ(ds.rowCount, 1);
  EXPECT_EQ(ds.columns[1]->numbers.size(), 1u);
}

TEST(Editing, MovesDeletesAndDecimals) {
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = 3;
  CreateRowIndex(ds);
  AddVariate(ds, "a", {1.5, 2.25, 3});
  AddVariate(ds, "b", {1, 2, 3});
  AddText(ds, "c", {"x", "y", "z"});
  // The order a, b, c becomes c, a, b, and each later index in this test refers to the new order.
  ASSERT_TRUE(MoveColumn(ds, 3, 1));
  EXPECT_EQ(ds.columns[1]->name, "c");
  EXPECT_EQ(ds.columns[1]->position, 1);
  // The kind and the label count are changed together, since a column turned into row labels by
  // hand must also be counted.
  ds.columns[1]->kind = ColumnKind::TextRowLabels;
  ++ds.labelColumnCount;
  EXPECT_FALSE(MoveColumn(ds, 3, 1));  // the row-label column stays first
  EXPECT_FALSE(MoveColumn(ds, 0, 2));
  // The decimals come from the values: 2.25 needs two, so the whole column "a" gets two, while "b"
  // holds whole numbers and gets none.
  SetFixedDecimals(ds);
  EXPECT_EQ(ds.columns[2]->displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(ds.columns[2]->decimals, 2);
  EXPECT_EQ(ds.columns[3]->decimals, 0);
  DataColumn& a = *ds.columns[2];
  // Value indexes start at 0 and the rest move up, so deleting index 0 three times empties the
  // column and a fourth try returns false.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(DeleteValue(a, 0));
  EXPECT_TRUE(a.numbers.empty());
  EXPECT_FALSE(DeleteValue(a, 0));
  EXPECT_TRUE(DeleteColumn(*ds.columns[3], false));
  EXPECT_EQ(ds.ColumnCount(), 2);
  // Column 0, the row numbers, can be neither moved nor deleted.
  EXPECT_FALSE(DeleteColumn(*ds.columns[0], false));
}

}  // namespace
}  // namespace tolvar::converter
