// Column names, timestamps, date columns and the command line.
#include "odbcpull/core/command_line.h"
#include "odbcpull/core/odbc_dataset.h"

#include <gtest/gtest.h>

namespace tolvar::odbcpull {
namespace {

// Checks that text from fetched data and from the command line turns into the exact names, day
// numbers and options expected. Each test calls the converters directly on literal input, so no
// database is needed. Text that gives no date is expected to come back as the missing value passed
// in, both for a single text and for a whole text column converted in place.
TEST(MakeOdbcIdentifier, RewritesFetchedNamesByTheProgramsRules) {
  converter::ConverterSettings settings;
  const std::pair<const char*, const char*> cases[] = {
      {"Total Sales", "Total_Sales"}, {"2001", "%2001"},   {"_id", "%_id"},      {"Price$", "Price_"},
      {"a[b", "a[b]"},                {"x]y", "x_y"},     {"a__b", "a_b"},      {"ab[]", "ab"},
      {"  spaced  out ", "spaced_out"}, {"b]x[a", "b[x]"}, {"Größe", "Gr_e"}};
  // A run of replaced characters gives one underscore: the two letters öß in Größe become the
  // single _ of Gr_e.
  for (const auto& [in, out] : cases) EXPECT_EQ(MakeOdbcIdentifier(in, settings), out) << in;
  EXPECT_EQ(MakeOdbcIdentifier("   ", settings), "C1");
  // The fallback number goes up from call to call, so the order of these two checks matters.
  EXPECT_EQ(MakeOdbcIdentifier("$", settings), "C2");
  EXPECT_EQ(MakeOdbcIdentifier(std::string(40, 'n'), settings), std::string(32, 'n'));
}

TEST(Timestamps, OnlyTheDateTimeFormPassesAndGivesSpreadsheetDays) {
  for (const char* yes : {"2001-03-01", "2001-03-01 12:30", "2001-03-01 12:30:00"}) EXPECT_TRUE(LooksLikeTimestamp(yes)) << yes;
  for (const char* no : {"2001-03-01 12:30:00.5", "31/12/1999", "2001-03-01 12", "", "2001-03-01T12:30"})
    EXPECT_FALSE(LooksLikeTimestamp(no)) << no;
  const double m = converter::kMissingValue;
  // Half past one in the afternoon is 13.5 / 24 = 0.5625 of a day, added to day 37817.
  EXPECT_DOUBLE_EQ(ParseTimestampText("2003-07-15 13:30:00", m), 37817.5625);
  EXPECT_DOUBLE_EQ(ParseTimestampText("2003-07-15", m), 37817);
  EXPECT_DOUBLE_EQ(ParseTimestampText("1900-01-01", m), 1);
  // Day 61, not 60, because the count keeps the spreadsheet's 29 February 1900, a day that never
  // existed.
  EXPECT_DOUBLE_EQ(ParseTimestampText("1900-03-01", m), 61);
  // Year 99 is read as 1999, which gives the same day as 1999-12-31 in the column test below.
  EXPECT_DOUBLE_EQ(ParseTimestampText("0099-12-31", m), 36525);
  EXPECT_EQ(ParseTimestampText("2001-02-29", m), m);
  // Years from 100 to 1599 have no day number: missing, not day 0.
  EXPECT_EQ(ParseTimestampText("1599-06-01", m), m);
  EXPECT_EQ(ParseTimestampText("0150-06-01", m), m);
  EXPECT_EQ(ParseTimestampText("*", m), m);
}

TEST(ConvertTextToDates, EmptyTextsBecomeMissing) {
  converter::DataSet dataSet;
  dataSet.missingValue = converter::kMissingValue;
  converter::DataColumn column;
  column.dataSet = &dataSet;
  column.kind = converter::ColumnKind::Text;
  column.texts = converter::TextValues(2);
  column.texts.Set(0, "1999-12-31");
  column.texts.Set(1, "");
  // An empty text does not stop the conversion; its row stays in place, so row numbers still
  // match.
  ASSERT_TRUE(ConvertTextToDates(column));
  EXPECT_EQ(column.kind, converter::ColumnKind::Variate);
  EXPECT_EQ(column.displayFormat, converter::DisplayFormat::Date);
  EXPECT_DOUBLE_EQ(column.numbers[0], 36525);
  EXPECT_EQ(column.numbers[1], converter::kMissingValue);
}

TEST(CommandLine, OptionsAreWholeArgumentsAnywhere) {
  // Plain arguments fill the worksheet first and the retrieval file second, whatever options stand
  // between them.
  const CommandLine line = ParseCommandLine({"-c", "/data/out.wor", "/w=10,20,300,200", "\"/data/q.tdb\"", "-d=/work", "extra"});
  EXPECT_TRUE(line.closeAfterSave);
  EXPECT_EQ(line.worksheet, "/data/out.wor");
  EXPECT_EQ(line.retrievalFile, "/data/q.tdb");
  EXPECT_EQ(line.startFolder, "/work");
  ASSERT_TRUE(line.window);
  EXPECT_EQ((*line.window)[2], 300);
  EXPECT_TRUE(line.IsBatch());
  // Absolute paths that begin like an option are plain arguments.
  const CommandLine paths = ParseCommandLine({"/cdrom/a.wor", "/c/b.tdb", "/d", "-w=1,2"});
  EXPECT_FALSE(paths.closeAfterSave);
  EXPECT_EQ(paths.worksheet, "/cdrom/a.wor");
  EXPECT_EQ(paths.retrievalFile, "/c/b.tdb");
  EXPECT_FALSE(paths.window);
  EXPECT_EQ(paths.problems.size(), 1u);
  // Both files are named here too, so naming them is not enough to make a batch run.
  EXPECT_FALSE(paths.IsBatch());
}

}  // namespace
}  // namespace tolvar::odbcpull
