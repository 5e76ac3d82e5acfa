// The text writer as other programs read its files: comma-separated values by RFC 4180 read
// by pandas and R, numbers that read back exactly unless /f asks for the display formats,
// dates with four-digit years (before 1900 too), and the older apostrophe-quoted files read.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/formats/text/tests/text_test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace tolvar::converter {
namespace {

using testing::Add;
using testing::NewSheet;
using testing::TestState;
using testing::M;

const DataSet& TextWriteRead(TestState& t, std::string_view text) { return testing::ReadText(t, text); }
std::string TextWriteWrite(TestState& t, DataSet& ds, const char* name) { return testing::WriteText(t, ds, name); }

std::filesystem::path TestData() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/text/tests/testdata";
}

void SetTexts(DataColumn& c, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) c.texts.Set(i, texts[i]);
}

double Day(int d, int m, int y) { return DayNumberFromDate(d, m, y, 0, M); }

// Texts that need quotes, letters beyond Latin-1, numbers that need all their digits, dates
// before 1900 and a factor with labels; eight rows.
DataSet& Sample(TestState& t) {
  DataSet& ds = NewSheet(t, 8);
  SetTexts(Add(ds, ColumnKind::Text, "label"), {"plain", "a, b", "say \"hi\"", "two\nlines", "\xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC",
                                                "'quoted'", " padded ", ""});
  DataColumn& x = Add(ds, ColumnKind::Variate, "x");
  x.displayFormat = DisplayFormat::Fixed;
  x.decimals = 2;
  x.numbers = {0.0049, 2.5e-07, 3.141592653589793, M, -0.5, 1e-300, 123456789.125, 1.5};
  DataColumn& day = Add(ds, ColumnKind::Variate, "day");
  day.displayFormat = DisplayFormat::Date;
  day.dateLayout = 1;
  day.numbers = {Day(1, 6, 1850), Day(30, 12, 1899), Day(31, 12, 1899), Day(1, 1, 1900), Day(15, 3, 1985),
                 Day(29, 2, 2024), M, Day(1, 3, 1900)};
  DataColumn& group = Add(ds, ColumnKind::Factor, "group");
  group.levelKind = LevelKind::TextLabels;
  group.labels = {"north, east", "s\xC3\xBC" "d"};
  group.levelCount = 2;
  group.numbers = {1, 2, 1, M, 2, 1, 1, 2};
  return ds;
}

TEST(TextWriter, CommaSeparatedValuesFollowRfc4180) {
  TestState t;
  const std::string csv = TextWriteWrite(t, Sample(t), "out.csv");
  EXPECT_EQ(csv,
            "label,x,day:D,group!\r\n"
            "plain,0.0049,1850-06-01,\"north, east\"\r\n"
            "\"a, b\",2.5e-07,1899-12-30,s\xC3\xBC" "d\r\n"
            "\"say \"\"hi\"\"\",3.141592653589793,1899-12-31,\"north, east\"\r\n"
            "\"two\nlines\",,1900-01-01,\r\n"
            "\xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC,-0.50,1985-03-15,s\xC3\xBC" "d\r\n"
            "\"'quoted'\",1e-300,2024-02-29,\"north, east\"\r\n"
            "\" padded \",123456789.125,,\"north, east\"\r\n"
            ",1.50,1900-03-01,s\xC3\xBC" "d\r\n");
  EXPECT_EQ(t.messages.str(), "");

  // This program reads it back as it was: texts, every bit of the numbers, the days.
  TestState u;
  const DataSet& back = TextWriteRead(u, csv);
  const DataSet& ds = *t.state.current;
  ASSERT_EQ(back.ColumnCount(), 4);
  for (std::int64_t r = 0; r < 8; ++r) {
    EXPECT_EQ(back.columns[1]->texts[static_cast<std::size_t>(r)], r == 6 ? "padded" : ds.columns[1]->texts[static_cast<std::size_t>(r)]);
    EXPECT_EQ(GetCellText(back, 4, r), GetCellText(ds, 4, r)) << r;
  }
  EXPECT_EQ(back.columns[2]->numbers, ds.columns[2]->numbers);
  EXPECT_EQ(back.columns[3]->numbers, ds.columns[3]->numbers);
  EXPECT_EQ(back.columns[3]->displayFormat, DisplayFormat::Date);
  EXPECT_EQ(back.columns[4]->kind, ColumnKind::Factor);
}

// A text column whose texts would all read as numbers is marked "$" (as the reader's names
// line understands), so that "007" stays a text; with /u no name carries a mark.
TEST(TextWriter, TextsThatLookLikeNumbersKeepTheirKind) {
  TestState t;
  DataSet& ds = NewSheet(t, 3);
  SetTexts(Add(ds, ColumnKind::Text, "code"), {"007", "", "1e3"});
  SetTexts(Add(ds, ColumnKind::Text, "name, full"), {"1", "x", "2"});
  const std::string csv = TextWriteWrite(t, ds, "out.csv");
  EXPECT_EQ(csv, "code$,\"name, full\"\r\n007,1\r\n,x\r\n1e3,2\r\n");
  TestState u;
  const DataSet& back = TextWriteRead(u, csv);
  EXPECT_EQ(back.columns[1]->kind, ColumnKind::Text);
  EXPECT_EQ(back.columns[1]->texts[0], "007");
  EXPECT_EQ(back.columns[1]->texts[2], "1e3");
  t.state.options.plainNames = true;
  EXPECT_TRUE(TextWriteWrite(t, ds, "out.csv").starts_with("code,\"name, full\"\r\n"));
}

// One cell per line of a reading program's output: (column, row) -> (kind, value).
std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> Cells(const std::string& listing) {
  std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> cells;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string column, row, kind, value;
    std::getline(fields, column, '\t');
    std::getline(fields, row, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, value);
    cells[{column, std::stoi(row)}] = {kind, value};
  }
  return cells;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out.push_back(c);
  }
  return out;
}

// Every cell as another program read it: texts as they are (an empty text may come back as
// missing), numbers bit for bit, dates as their ISO texts.
void ExpectSameCells(const DataSet& ds, const std::string& listing, const char* program) {
  SCOPED_TRACE(program);
  const auto cells = Cells(listing);
  ASSERT_EQ(cells.size(), 32u) << listing;
  const std::vector<std::string> columns = {"label", "x", "day:D", "group!"};
  for (int r = 0; r < 8; ++r) {
    const auto cell = [&](int k) { return cells.at({columns[static_cast<std::size_t>(k)], r}); };
    const std::string label(ds.columns[1]->texts[static_cast<std::size_t>(r)]);
    if (label.empty()) EXPECT_TRUE(cell(0).first == "missing" || cell(0) == std::make_pair(std::string("text"), std::string()));
    else EXPECT_EQ(cell(0), std::make_pair(std::string("text"), Escaped(label))) << r;
    const double x = ds.columns[2]->numbers[static_cast<std::size_t>(r)];
    if (x <= M) {
      EXPECT_EQ(cell(1).first, "missing") << r;
    } else {
      EXPECT_EQ(cell(1).first, "number") << r;
      EXPECT_EQ(std::strtod(cell(1).second.c_str(), nullptr), x) << r;
    }
    const double day = ds.columns[3]->numbers[static_cast<std::size_t>(r)];
    if (day <= M) EXPECT_TRUE(cell(2).first == "missing" || cell(2).second.empty()) << r;
    else EXPECT_EQ(cell(2).second, FormatDateText(day + kSpreadsheetDayOffset + (day < 60 ? 1 : 0), {1, 27})) << r;
    EXPECT_EQ(cell(3).second, GetCellText(ds, 4, r).value_or("")) << r;
  }
}

TEST(TextWriter, PandasAndRReadOurCommaSeparatedValues) {
  const bool pandas = testing::HavePythonModule("pandas");
  const bool r = ::access("/usr/bin/Rscript", X_OK) == 0;
  if (!pandas || !r) GTEST_SKIP() << "needs python3-pandas and r-base-core (scripts/setup installs them)";
  TestState t;
  DataSet& ds = Sample(t);
  testing::TempFolder folder;
  testing::WriteFile(folder / "out.csv", TextWriteWrite(t, ds, "out.csv"));
  const testing::ProcessRun byPandas = testing::RunProcess(
      {"/usr/bin/python3", (TestData() / "read_csv_cells.py").string(), (folder / "out.csv").string()});
  ASSERT_EQ(byPandas.exitCode, 0);
  ExpectSameCells(ds, byPandas.output, "pandas.read_csv");
  const testing::ProcessRun byR = testing::RunProcess({"/usr/bin/Rscript", (TestData() / "read_csv_cells.R").string(),
                                                      (folder / "out.csv").string(), (folder / "r.txt").string()});
  ASSERT_EQ(byR.exitCode, 0);
  ExpectSameCells(ds, testing::ReadFile(folder / "r.txt"), "R read.csv");
}

// Numbers read back exactly whatever their display format; with /f (the fixed-decimals
// option) they are written as their columns display them. Tab-separated output alike.
TEST(TextWriter, DisplayFormatsOnlyWhenAskedFor) {
  struct Case {
    DisplayFormat format;
    std::int32_t decimals;
    double value;
    const char* exact;
    const char* shown;
  };
  for (const Case& c : {Case{DisplayFormat::Fixed, 2, 0.0049, "0.0049", "0.00"},
                        Case{DisplayFormat::Fixed, 2, 2.5e-07, "2.5e-07", "0.00"},
                        Case{DisplayFormat::Fixed, 2, 3.25, "3.25", "3.25"},
                        Case{DisplayFormat::Fixed, 0, 1e20, "100000000000000000000", "100000000000000000000"},
                        Case{DisplayFormat::Exponent, 2, 123456.0, "123456", "1.23e+05"},
                        Case{DisplayFormat::SignificantDigits, -1, 3.141592653589793, "3.141592653589793", "3.14159"},
                        Case{DisplayFormat::General, -1, 1.797e308, "1.797e+308", "1.797e+308"}}) {
    SCOPED_TRACE(c.exact);
    for (bool display : {false, true}) {
      TestState t;
      t.state.options.fixedDecimals = display;
      DataSet& ds = NewSheet(t, 1);
      DataColumn& x = Add(ds, ColumnKind::Variate, "x");
      x.displayFormat = c.format;
      x.decimals = c.decimals;
      x.numbers = {c.value};
      const std::string want = display ? c.shown : c.exact;
      EXPECT_EQ(TextWriteWrite(t, ds, "out.csv"), "x\r\n" + want + "\r\n");
      EXPECT_EQ(TextWriteWrite(t, ds, "out.tab"), "x\r\n" + want + "\r\n");
    }
  }
}

// Dates: without /f in the ISO layout, with the time of day when a value has one; with /f in
// the column's own layout, the years always in four digits. Days before 1900 too.
TEST(TextWriter, DatesWithFourDigitYears) {
  struct Case {
    std::int32_t layout;
    double value;
    const char* exact;
    const char* shown;
  };
  const double day = Day(15, 3, 1985);
  for (const Case& c : {Case{1, day, "1985-03-15", "15/03/1985"}, Case{9, day, "1985-03-15", "15-Mar-1985"},
                        Case{23, Day(1, 6, 1850), "1850-06-01", "06/01/1850"}, Case{19, day, "1985-03-15", "1985/03/15"},
                        Case{25, day, "1985-03-15", "15031985"},
                        Case{33, day + 0.5, "1985-03-15 12:00:00", "15/03/1985 12:00:00.00"},
                        Case{27, Day(30, 12, 1899) + 0.25, "1899-12-30 06:00:00", "1899-12-30"},
                        Case{36, 0.75, "18:00:00", "18:00:00"}}) {
    SCOPED_TRACE(c.exact);
    for (bool display : {false, true}) {
      TestState t;
      t.state.options.fixedDecimals = display;
      DataSet& ds = NewSheet(t, 1);
      DataColumn& d = Add(ds, ColumnKind::Variate, "d");
      d.displayFormat = DisplayFormat::Date;
      d.dateLayout = c.layout;
      d.numbers = {c.value};
      EXPECT_EQ(TextWriteWrite(t, ds, "out.tab"), std::string("d\r\n") + (display ? c.shown : c.exact) + "\r\n");
    }
  }
  // TextWriteRead back on the spreadsheet day scale: days before 31 December 1899 below 0.
  TestState r;
  const DataSet& back = TextWriteRead(r, "d\n1850-06-01\n1899-12-30\n1899-12-31\n1900-03-01\n1970-01-01\n");
  EXPECT_EQ(back.columns[1]->numbers,
            (std::vector<double>{Day(1, 6, 1850), -1, 0, 61, 25569}));
  EXPECT_LT(back.columns[1]->numbers[0], -17900);
}

// The older ".csv" files of this program (texts in apostrophes, columns padded, "*" for
// missing) are still read.
TEST(TextReader, OlderApostropheQuotedFiles) {
  TestState t;
  const DataSet& ds = TextWriteRead(t, testing::ReadFile(TestData() / "apostrophe_quoted.csv"));
  ASSERT_EQ(ds.ColumnCount(), 4);
  ASSERT_EQ(ds.rowCount, 3);
  EXPECT_EQ(ds.columns[1]->name, "name");
  EXPECT_EQ(ds.columns[1]->texts[0], "it's, here");
  EXPECT_EQ(ds.columns[1]->texts[1], "plain");
  EXPECT_EQ(ds.columns[1]->texts[2], "'quoted'");
  EXPECT_EQ(ds.columns[2]->texts[0], "Z\xC3\xBCrich");
  EXPECT_EQ(ds.columns[2]->texts[1], "O'Brien");
  EXPECT_EQ(ds.columns[2]->texts[2], "");
  EXPECT_EQ(ds.columns[3]->numbers, (std::vector<double>{12, M, -3.5}));
  EXPECT_EQ(ds.columns[4]->name, "group");
  EXPECT_EQ(ds.columns[4]->kind, ColumnKind::Factor);
  EXPECT_EQ(GetCellText(ds, 4, 1), "b");
}

// Tab-separated fields cannot hold a tab or a line break: they become blanks, said per column.
TEST(TextWriter, TabsAndLineBreaksInTabSeparatedTexts) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  SetTexts(Add(ds, ColumnKind::Text, "note"), {"a\tb", "c\r\nd"});
  EXPECT_EQ(TextWriteWrite(t, ds, "out.tab"), "note\r\na b\r\nc d\r\n");
  EXPECT_EQ(t.messages.str(),
            "Warning: Line breaks in texts of column note were written as blanks!\n"
            "Warning: Tabs in texts of column note were written as blanks!\n");
}

// Numbers the data set cannot hold are said per column: above 9.99999e307 they are set to
// it, at or below its missing value -1e307 they are missing.
TEST(TextReader, NumbersBeyondTheDataSetsRange) {
  TestState t;
  const DataSet& ds = TextWriteRead(t, "big,small\n1.797e308,-1.797e308\n1,-1e307\n2,1e999\n");
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{kLargestValue, 1, 2}));
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{M, M, M}));
  EXPECT_EQ(t.messages.str(),
            "Warning: 1 numbers of column big above 9.99999e307 were set to 9.99999e307!\n"
            "Warning: 3 numbers of column small at or below -1e307 or beyond the range of a real were read as "
            "missing!\n");
}

}  // namespace
}  // namespace tolvar::converter
