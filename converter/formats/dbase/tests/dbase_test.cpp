// The dBase reader and writer: real tables against python3-dbfread, tables made by shapelib,
// malformed headers, the reading rules on small tables built here, and the writer's output
// read back by this reader, dbfread and ogr2ogr.
#include "converter/core/day_numbers.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/dbase/dbase_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/testing/block_writer_support.h"
#include "converter/formats/shapefile/tests/geo_test_support.h"
#include "converter/formats/testing/row_blocks.h"
#include "converter/formats/text/tests/text_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <map>
#include <sstream>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

std::filesystem::path TestData() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/dbase/tests/testdata";
}

ByteSource DbfSource(const std::string& bytes, std::string name = "t.dbf") {
  return ByteSource{std::move(name), {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
}

// Reads a file as the driver does (its memo found beside it).
ReadResult ReadPath(TestState& t, const std::filesystem::path& path) {
  FileBytes bytes;
  std::string reason;
  EXPECT_TRUE(bytes.Load(path, reason)) << path;
  return ReadDbfFile(t.state, ByteSource{path.string(), bytes.bytes()});
}

struct FieldSpec {
  std::string name;
  char type;
  int length;
  int decimals = 0;
};

void Put16(std::string& s, std::size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// A dBase III table; each record is its deletion flag and its fields' bytes.
std::string Table(const std::vector<FieldSpec>& fields, const std::vector<std::string>& records, int year = 126) {
  std::string s(32, '\0');
  s[0] = 3;
  s[1] = static_cast<char>(year);
  s[2] = 12;
  s[3] = 31;
  const unsigned n = static_cast<unsigned>(records.size());
  s[4] = static_cast<char>(n & 0xFF);
  s[5] = static_cast<char>(n >> 8);
  unsigned recordLength = 1;
  for (const FieldSpec& f : fields) recordLength += static_cast<unsigned>(f.length);
  Put16(s, 8, static_cast<unsigned>(32 * fields.size() + 33));
  Put16(s, 10, recordLength);
  for (const FieldSpec& f : fields) {
    std::string d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    s += d;
  }
  s += '\x0D';
  for (const std::string& r : records) s += r;
  return s;
}

// One record: its flag and each value left-aligned in its field.
std::string Record(const std::vector<FieldSpec>& fields, const std::vector<std::string>& values, char flag = ' ') {
  std::string r(1, flag);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : "";
    v.resize(static_cast<std::size_t>(fields[i].length), ' ');
    r += v;
  }
  return r;
}

// Reads a table made here; read a block of rows at a time (with the same settings) it gives
// the same.
const DataSet& ReadTable(TestState& t, const std::string& bytes) {
  const ConverterSettings settings = t.state.settings;
  const std::int32_t columnLimit = t.state.columnLimit;
  testing::ExpectStreamGivesWhole(
      [&](ConverterState& state, RowSink* sink) {
        state.settings = settings;
        state.columnLimit = columnLimit;
        return sink != nullptr ? StreamDbfFile(state, DbfSource(bytes), *sink) : ReadDbfFile(state, DbfSource(bytes));
      },
      "made table");
  EXPECT_FALSE(ReadDbfTable(t.state, DbfSource(bytes), std::nullopt));
  EXPECT_TRUE(t.state.current);
  return *t.state.current;
}

// ---- Real tables against python3-dbfread ---------------------------------------------------

// Every cell of the data set equals dbfread's reading of the table; returns the cells compared.
int ExpectDbfreadReading(TestState& t, const DataSet& ds, const std::filesystem::path& table, bool memo = true) {
  std::vector<std::string> arguments = {"/usr/bin/python3", (TestData() / "dbf_expected.py").string(), table.string()};
  if (!memo) arguments.push_back("--no-memo");
  const testing::ProcessRun run = testing::RunProcess(arguments);
  EXPECT_EQ(run.exitCode, 0) << table;
  const auto lines = testing::TabLines(run.output);
  if (lines.empty()) return 0;
  const std::vector<std::string>& names = lines[0];
  EXPECT_EQ(static_cast<std::size_t>(ds.ColumnCount()), names.size() - 1) << table;
  EXPECT_EQ(static_cast<std::size_t>(ds.rowCount), lines.size() - 1) << table;
  if (static_cast<std::size_t>(ds.ColumnCount()) != names.size() - 1 || static_cast<std::size_t>(ds.rowCount) != lines.size() - 1)
    return 0;
  int compared = 0;
  for (std::size_t k = 1; k < names.size(); ++k) {
    const DataColumn& c = *ds.ColumnAt(static_cast<std::int32_t>(k));
    std::string name = names[k];
    t.state.MakeValid(name);
    EXPECT_EQ(c.name, std::string(Utf8Prefix(name, 11))) << table;
    for (std::size_t r = 1; r < lines.size(); ++r) {
      SCOPED_TRACE(table.filename().string() + " column " + c.name + " row " + std::to_string(r));
      const std::string& want = lines[r][k];
      const std::size_t i = r - 1;
      if (IsTextKind(c.kind)) {
        EXPECT_EQ(c.texts[i], want);
      } else if (want == "*") {
        EXPECT_EQ(c.numbers[i], M);
      } else if (std::count(want.begin(), want.end(), '-') == 2 && want.find('.') == std::string::npos && want[0] != '-') {
        int y = 0, m = 0, d = 0;
        std::sscanf(want.c_str(), "%d-%d-%d", &y, &m, &d);
        EXPECT_EQ(c.numbers[i], DayNumberFromDate(d, m, y, ds.settings.dateBase, M));
      } else {
        EXPECT_EQ(c.numbers[i], std::strtod(want.c_str(), nullptr));
      }
      ++compared;
    }
  }
  return compared;
}

bool HaveDbfread() { return testing::HavePythonModule("dbfread"); }

TEST(DbaseReader, RealTablesEqualDbfread) {
  if (!HaveDbfread()) GTEST_SKIP() << "python3-dbfread is not installed (scripts/setup installs it)";
  struct Case {
    const char* file;
    std::int32_t rows, columns;
  };
  // dbase_83 and dbase_8b have memo fields (dBase III and dBase IV memo files).
  for (const Case& c : {Case{"dbase_03.dbf", 14, 31}, Case{"dbase_03_cyrillic.dbf", 2, 2}, Case{"dbase_83.dbf", 67, 15},
                        Case{"dbase_8b.dbf", 10, 6}, Case{"weird_header_length.dbf", 1, 1},
                        Case{"padding_after_field_defns.dbf", 1, 2}}) {
    SCOPED_TRACE(c.file);
    TestState t;
    ASSERT_FALSE(ReadPath(t, TestData() / c.file));
    const DataSet& ds = *t.state.current;
    EXPECT_EQ(ds.rowCount, c.rows);
    EXPECT_EQ(ds.ColumnCount(), c.columns);
    EXPECT_EQ(ExpectDbfreadReading(t, ds, TestData() / c.file), c.rows * c.columns);
  }
}

// The memo file is found whatever the letter case of its ending; without one the memo
// fields are left out with a warning and the other fields keep their values.
// Read a block of rows at a time, every table gives what it gives whole (the memo texts, the
// shapefiles' attribute tables, deleted records between the blocks).
TEST(DbaseReader, BlocksGiveWhatTheWholeReadGives) {
  for (const auto& folder : {TestData(), TestData() / "../../../shapefile/tests/testdata"})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".dbf") testing::ExpectStreamGivesWhole(ReadDbfFile, StreamDbfFile, entry.path());
  const std::vector<std::uint8_t> table = testing::ReadBytes(TestData() / "dbase_03.dbf");
  testing::ExpectStreamStopsWhenTold(StreamDbfFile, testing::Source(table, "dbase_03.dbf"));
}

TEST(DbaseReader, MemoFileBesideTheTable) {
  testing::TempFolder folder;
  std::filesystem::copy_file(TestData() / "dbase_8b.dbf", folder / "memo.dbf");
  std::filesystem::copy_file(TestData() / "dbase_8b.dbt", folder / "memo.DBT");
  TestState t;
  ASSERT_FALSE(ReadPath(t, folder / "memo.dbf"));
  EXPECT_EQ(t.state.current->ColumnCount(), 6);
  EXPECT_EQ(t.state.current->ColumnAt(6)->texts[0], "First memo\r\n");

  std::filesystem::copy_file(TestData() / "dbase_8b.dbf", folder / "alone.dbf");
  TestState u;
  ASSERT_FALSE(ReadPath(u, folder / "alone.dbf"));
  EXPECT_NE(u.messages.str().find("Warning: Memo file"), std::string::npos);
  EXPECT_EQ(u.state.current->ColumnCount(), 5);
  if (HaveDbfread()) ExpectDbfreadReading(u, *u.state.current, folder / "alone.dbf", false);
}

// A memo file that is empty or cut (inside a memo, or at a block boundary before the blocks
// that records point to) beside an intact table: the table converts, and a warning names the
// memo file, the column, how many memo texts were cut or lost and the row of the first.
// The memo files are the dBase III+ and dBase IV ones of the test data, cut here.
TEST(DbaseReader, MemoFileEmptyOrCutConvertsWithAWarning) {
  struct Case {
    const char* what;
    const char* table;    // in the test data, with its ".dbt"
    std::size_t keep;     // bytes of the memo file kept; SIZE_MAX keeps it whole
    const char* warning;  // after "Warning: Memo file <path> ends early: "; "" for none
    const char* firstMemo;  // the first row's memo text in the output
  };
  const Case cases[] = {
      {"intact dBase III", "dbase_83", SIZE_MAX, "", "Our Original assortment"},
      {"intact dBase IV", "dbase_8b", SIZE_MAX, "", "First memo"},
      {"empty", "dbase_83", 0, "67 memo texts of column DESC cut or lost, the first in row 1!", ""},
      {"cut inside the last memo", "dbase_83", 78 * 512 + 100,
       "1 memo text of column DESC cut or lost, the first in row 67!", "Our Original assortment"},
      {"cut at the block of the last memo", "dbase_83", 78 * 512,
       "1 memo text of column DESC cut or lost, the first in row 67!", "Our Original assortment"},
      {"cut at a block boundary", "dbase_83", 20 * 512,
       "53 memo texts of column DESC cut or lost, the first in row 15!", "Our Original assortment"},
      {"dBase IV cut inside a memo", "dbase_8b", 4 * 512 + 12,
       "6 memo texts of column MEMO cut or lost, the first in row 4!", "First memo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    std::filesystem::copy_file(TestData() / (std::string(c.table) + ".dbf"), folder / "memo.dbf");
    std::vector<std::uint8_t> memo = testing::ReadBytes(TestData() / (std::string(c.table) + ".dbt"));
    memo.resize(std::min(memo.size(), c.keep));
    testing::WriteFile(folder / "memo.dbt", {reinterpret_cast<const char*>(memo.data()), memo.size()});
    const testing::ProcessRun run =
        testing::RunProcess({SHEETMILL_PATH, "memo.dbf", "memo.csv"}, folder.path(), true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string warnings;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("Warning: Memo file")) warnings += line + "\n";
    const std::string expected =
        *c.warning == '\0' ? std::string() : std::string("Warning: Memo file memo.dbt ends early: ") + c.warning + "\n";
    EXPECT_EQ(warnings, expected);
    // The table's other fields and the memos before the damage are all there.
    std::ifstream csv(folder / "memo.csv");
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), std::string(c.table) == "dbase_83" ? 67 : 10) << text;
    if (*c.firstMemo != '\0') {
      EXPECT_NE(text.find(c.firstMemo), std::string::npos) << text.substr(0, 600);
    }
  }
}

// A table made by shapelib's dbfcreate and dbfadd, blank values included.
TEST(DbaseReader, ShapelibTable) {
  if (::access("/usr/bin/dbfcreate", X_OK) != 0 || !HaveDbfread())
    GTEST_SKIP() << "needs shapelib (dbfcreate, dbfadd) and python3-dbfread; scripts/setup installs them";
  testing::TempFolder folder;
  const std::string file = (folder / "made.dbf").string();
  ASSERT_EQ(testing::RunProcess({"/usr/bin/dbfcreate", file, "-s", "Name", "24", "-n", "Count", "8", "0", "-n", "Share", "12", "4"}).exitCode, 0);
  const std::vector<std::vector<std::string>> rows = {
      {"North  east", "12", "0.1250"}, {"", "", ""}, {"  Ünïcode wörds ", "-40", "-1234.5678"}, {"x", "99999999", "1e5"}};
  for (const auto& r : rows) {
    std::vector<std::string> arguments = {"/usr/bin/dbfadd", file};
    arguments.insert(arguments.end(), r.begin(), r.end());
    ASSERT_EQ(testing::RunProcess(arguments).exitCode, 0);
  }
  TestState t;
  ASSERT_FALSE(ReadPath(t, file));
  EXPECT_EQ(ExpectDbfreadReading(t, *t.state.current, file), 12);
  EXPECT_EQ(t.state.current->ColumnAt(1)->texts[0], "North east");
  EXPECT_EQ(t.state.current->ColumnAt(2)->numbers[1], M);
}

// The dBase II layout (no other reader here reads it): values checked by hand.
TEST(DbaseReader, DbaseTwoTable) {
  TestState t;
  ASSERT_FALSE(ReadPath(t, TestData() / "dbase_02.dbf"));
  const DataSet& ds = *t.state.current;
  EXPECT_EQ(ds.rowCount, 9);
  ASSERT_EQ(ds.ColumnCount(), 14);
  EXPECT_EQ(ds.ColumnAt(1)->name, "EMP_NMBR");
  EXPECT_EQ(ds.ColumnAt(1)->numbers[0], 2);
  EXPECT_EQ(ds.ColumnAt(2)->texts[0], "Stegman");
  EXPECT_EQ(ds.ColumnAt(9)->texts[0], "07/31/82");
}

// Headers and files that are refused, each with its message (none where the reader gives
// none) and no data set; the year byte is never a reason.
TEST(DbaseReader, RefusedFiles) {
  const std::string good = Table({{"A", 'C', 2}}, {" ab"});
  std::string month = good;
  month[2] = 13;
  std::string day = good;
  day[3] = 32;
  std::string terminator = good;
  terminator[64] = 'x';
  std::string zeroLength = good;
  Put16(zeroLength, 10, 0);
  std::string type = good;
  type[32 + 11] = 'Q';
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::string dbase31 = testing::ReadFile(TestData() / "dbase_31.dbf");
  const std::string dbase8c = testing::ReadFile(TestData() / "dbase_8c.dbf");
  for (const Case& c : {Case{"empty file", "", ""}, Case{"short header", good.substr(0, 20), ""},
                        Case{"month 13", month, ""}, Case{"day 32", day, ""},
                        Case{"wrong terminator", terminator, "Header termination incorrect in DBF file."},
                        Case{"no records", Table({{"A", 'C', 2}}, {}), "DBF file is empty."},
                        Case{"record length 0", zeroLength, ""}, Case{"unknown field type", type, ""},
                        Case{"Visual FoxPro integer fields", dbase31, ""},
                        Case{"dBase 7 descriptors", dbase8c, "Header termination incorrect in DBF file."},
                        Case{"dBase II cut short", testing::ReadFile(TestData() / "dbase_02.dbf").substr(0, 300), ""}}) {
    SCOPED_TRACE(c.what);
    TestState t;
    const ReadResult r = ReadDbfTable(t.state, DbfSource(c.bytes), std::nullopt);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, ExitCode::ReadFailed);
    EXPECT_EQ(r->message, c.message);
    EXPECT_FALSE(t.state.current);
  }
  for (int year : {99, 111, 126, 255}) {
    TestState t;
    EXPECT_FALSE(ReadDbfTable(t.state, DbfSource(Table({{"A", 'C', 2}}, {" ab"}, year)), std::nullopt)) << year;
  }
}

TEST(DbaseReader, FieldValues) {
  const std::vector<FieldSpec> fields = {{"NAME", 'C', 12}, {"NOTE", 'M', 10}, {"CITY", 'C', 6}, {"WHEN", 'D', 8},
                                         {"N", 'N', 8, 1},   {"F", 'F', 6},    {"OK", 'L', 1}};
  TestState t;
  const DataSet& ds = ReadTable(
      t, Table(fields, {Record(fields, {" north  east", "         1", "Paris", "19991231", "  -12.5", "1e999", "T"}),
                        Record(fields, {"deleted", "", "", "19990101", "1", "1", "F"}, '*'),
                        Record(fields, {"", "", "", "20010231", "letters", "  -2.5", "?"}),
                        Record(fields, {"   a  ", "", "", "nonsense", "", "", ""}),
                        Record(fields, {"last", "", "", "19990101", "0", "0", "y"})}));
  // The memo field is stepped over (no memo file); the deleted record is not a row.
  ASSERT_EQ(ds.ColumnCount(), 6);
  EXPECT_EQ(ds.rowCount, 4);
  const auto& name = ds.ColumnAt(1)->texts;
  EXPECT_EQ(name[0], "north east");
  EXPECT_EQ(name[1], "");
  EXPECT_EQ(name[2], "a");
  EXPECT_EQ(name[3], "last");
  EXPECT_EQ(ds.ColumnAt(2)->texts[0], "Paris");
  const auto& when = ds.ColumnAt(3)->numbers;
  EXPECT_EQ(when[0], DayNumberFromDate(31, 12, 1999, 0, M));
  EXPECT_EQ(when[1], M);  // 31 February
  EXPECT_EQ(when[2], M);  // not a date
  const auto& n = ds.ColumnAt(4)->numbers;
  EXPECT_EQ(n[0], -12.5);
  EXPECT_EQ(n[1], M);  // letters
  EXPECT_EQ(n[2], M);  // blanks
  EXPECT_EQ(ds.ColumnAt(4)->decimals, 1);
  EXPECT_EQ(ds.ColumnAt(5)->numbers[0], M);  // 1e999 is out of range
  EXPECT_EQ(ds.ColumnAt(5)->numbers[1], -2.5);
  const auto& ok = ds.ColumnAt(6)->numbers;
  EXPECT_EQ(ok[0], 1);
  EXPECT_EQ(ok[1], M);  // "?"
  EXPECT_EQ(ok[2], M);  // blank
  EXPECT_EQ(ok[3], 1);  // "y"
  EXPECT_EQ(ds.ColumnAt(1)->levelCount, 10);

  // Without trimming only the trailing blanks go.
  TestState k;
  k.state.settings.trimTexts = false;
  EXPECT_EQ(ReadTable(k, Table({{"NAME", 'C', 12}}, {"  north  east"})).ColumnAt(1)->texts[0], " north  east");
}

// A table that ends before its record count gives the records it holds, and a table of
// deleted records only holds no data.
TEST(DbaseReader, ShortAndDeletedTables) {
  std::string bytes = Table({{"A", 'N', 3}}, {"   1", "   2", "   3"});
  bytes.resize(bytes.size() - 2);
  TestState t;
  const DataSet& ds = ReadTable(t, bytes);
  EXPECT_EQ(ds.rowCount, 2);
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, 2}));
  EXPECT_NE(t.messages.str().find("ends after 2 of its 3 records"), std::string::npos);

  TestState d;
  EXPECT_FALSE(ReadDbfTable(d.state, DbfSource(Table({{"A", 'N', 3}}, {"*  1", "*  2"})), std::nullopt));
  EXPECT_FALSE(d.state.current);
}

TEST(DbaseReader, ColumnLimit) {
  std::vector<FieldSpec> fields;
  std::string record = " ";
  for (int i = 0; i < 600; ++i) {
    fields.push_back({"F" + std::to_string(i), 'N', 2});
    record += std::to_string(i % 100).insert(0, i % 100 < 10 ? " " : "");
  }
  TestState t;
  t.state.columnLimit = 511;
  const DataSet& ds = ReadTable(t, Table(fields, {record}));
  EXPECT_EQ(ds.ColumnCount(), 511);
  EXPECT_EQ(ds.ColumnAt(511)->numbers[0], 10);
  EXPECT_NE(t.messages.str().find("Warning Columns above 511 NOT transfered!\n"), std::string::npos);
}

// A text keeps 90 characters; a column whose texts lose more than blanks says so once.
TEST(DbaseReader, TextsCutTo90CharactersAreSaidByColumn) {
  const std::vector<FieldSpec> fields = {{"LONG", 'C', 120}, {"PADDED", 'C', 100}};
  TestState t;
  const DataSet& ds = ReadTable(t, Table(fields, {Record(fields, {std::string(95, 'x'), std::string(90, 'p')}),
                                                  Record(fields, {std::string(100, 'y'), "short"})}));
  EXPECT_EQ(ds.ColumnAt(1)->texts[0], std::string(90, 'x'));
  EXPECT_EQ(ds.ColumnAt(2)->texts[0], std::string(90, 'p'));
  EXPECT_EQ(t.messages.str(), "Warning: Texts of column LONG longer than 90 characters were cut!\n");
}

// Numbers the data set cannot hold are said per column: above 9.99999e307 set to it, at or
// below its missing value or past the range of a real missing.
TEST(DbaseReader, NumbersBeyondTheDataSetsRange) {
  const std::vector<FieldSpec> fields = {{"BIG", 'N', 12}, {"SMALL", 'N', 12}};
  TestState t;
  const DataSet& ds = ReadTable(t, Table(fields, {Record(fields, {"1.797e308", "-1.797e308"}),
                                                  Record(fields, {"1", "1e999"}), Record(fields, {"2", "-3"})}));
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{kLargestValue, 1, 2}));
  EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{M, M, -3}));
  EXPECT_EQ(t.messages.str(),
            "Warning: 1 numbers of column BIG above 9.99999e307 were set to 9.99999e307!\n"
            "Warning: 2 numbers of column SMALL at or below -1e307 or beyond the range of a real were read as "
            "missing!\n");
}

// Date fields become a date column of spreadsheet day numbers, which writers write as dates:
// the spreadsheet's 29 February 1900 is skipped, days before 1900 count down from 0. Blanks
// and zeros are missing; a field that is no date is missing too, said once for its column.
TEST(DbaseReader, DateFieldsAreDates) {
  struct Case {
    const char* field;
    double day;
    const char* csv;
  };
  const Case cases[] = {{"19000101", 1, "1900-01-01"},       {"19000301", 61, "1900-03-01"},      {"19700101", 25569, "1970-01-01"},
                        {"18500615", -18096, "1850-06-15"},  {"99991231", 2958465, "9999-12-31"},
                        {"        ", M, ""},                 {"00000000", M, ""},
                        {"20241341", M, ""},                 {"19000229", M, ""},
                        {"2024 3 5", M, ""},                 {"15991231", M, ""}};
  const std::vector<FieldSpec> fields = {{"BORN", 'D', 8}, {"GOOD", 'D', 8}};
  std::vector<std::string> records;
  for (const Case& c : cases) records.push_back(Record(fields, {c.field, "20000101"}));
  TestState t;
  ReadTable(t, Table(fields, records));
  DataSet& ds = *t.state.current;
  const DataColumn& born = *ds.ColumnAt(1);
  EXPECT_EQ(born.displayFormat, DisplayFormat::Date);
  EXPECT_EQ(born.dateLayout, 27);
  std::istringstream csv(testing::WriteText(t, ds, "t.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "BORN:D,GOOD:D\r");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].field);
    EXPECT_EQ(born.numbers[i], cases[i].day);
    std::getline(csv, line);
    EXPECT_EQ(line, std::string(cases[i].csv) + ",2000-01-01\r");
  }
  EXPECT_EQ(t.messages.str(),
            "Warning: 4 values of column BORN are not dates written YYYYMMDD (such as \"20241341\") and were read as "
            "missing!\n");
}

// ---- The writer ----------------------------------------------------------------------------

std::string Write(TestState& t, DataSet& ds) {
  MemorySink sink;
  EXPECT_TRUE(WriteDbfFile(t.state, ds, OutputTarget{"out.dbf", FileType::Dbase}, sink));
  EXPECT_TRUE(sink.Close());
  return sink.data();
}

TEST(DbaseWriter, Layout) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 2);
  DataColumn& temperature = testing::Add(ds, ColumnKind::Variate, "Temperature");
  temperature.numbers = {1.5, 22.25};
  const std::string out = Write(t, ds);
  EXPECT_EQ(out.substr(32, 11), std::string("Temperatur\0", 11));
  EXPECT_EQ(out[32 + 11], 'N');
  EXPECT_EQ(out[32 + 16], 6);  // "22.25" and the blank
  EXPECT_EQ(out[32 + 17], 2);  // the decimals the values need
  EXPECT_EQ(out.substr(65, 14), "  1.50  22.25 ");
  EXPECT_EQ(out.size(), 65u + 2 * 7);

  TestState u;
  DataSet& one = testing::NewSheet(u, 1);
  testing::Add(one, ColumnKind::Text, "T").texts.Set(0, "ab");
  const std::string text = Write(u, one);
  EXPECT_EQ(text[8] | text[9] << 8, 65);
  EXPECT_EQ(text[10] | text[11] << 8, 4);
  EXPECT_EQ(text.substr(65), " ab ");
  EXPECT_GT(static_cast<unsigned char>(text[1]), 110);  // this year: read back below
}

// Numeric fields stay within 20 bytes (a number that needs more is written in exponent form,
// exactly, said once), records over 65,535 bytes are refused.
TEST(DbaseWriter, FieldAndRecordLimits) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 2);
  DataColumn& big = testing::Add(ds, ColumnKind::Variate, "Big");
  big.numbers = {1.25e300, -3};
  big.decimals = 4;
  const std::string out = Write(t, ds);
  EXPECT_EQ(out[32 + 16], 10);  // "1.25e+300" and the blank
  EXPECT_EQ(out[32 + 17], 1);   // a field of reals: "-3.0"
  EXPECT_EQ(t.messages.str(), "Warning: Numbers of column Big did not fit their dBase field and were written in exponent form!\n");
  TestState back;
  const DataSet& read = ReadTable(back, out);
  EXPECT_EQ(read.ColumnAt(1)->numbers[0], 1.25e300);
  EXPECT_EQ(read.ColumnAt(1)->numbers[1], -3);

  TestState w;
  DataSet& wide = testing::NewSheet(w, 1);
  wide.columnLimit = 511;
  for (int i = 0; i < 300; ++i) testing::Add(wide, ColumnKind::Text, "T" + std::to_string(i)).texts.Set(0, std::string(300, 'x'));
  MemorySink sink;
  EXPECT_FALSE(WriteDbfFile(w.state, wide, OutputTarget{"out.dbf", FileType::Dbase}, sink));
  EXPECT_NE(w.messages.str().find("dBase allows 65535"), std::string::npos);
  EXPECT_EQ(wide.ColumnAt(1)->texts[0].size(), 300u);
}

// A data set of every column kind written and read back by this reader, dbfread and ogr2ogr.
TEST(DbaseWriter, ReadsBackEqual) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 4);
  DataColumn& x = testing::Add(ds, ColumnKind::Variate, "Height");
  x.numbers = {1.5, M, -0.000125, 123456.75};
  x.decimals = -1;
  DataColumn& s = testing::Add(ds, ColumnKind::Text, "Place");
  for (int i = 0; i < 4; ++i) s.texts.Set(static_cast<std::size_t>(i), std::vector<std::string>{"Zürich", "", "a b", "x"}[static_cast<std::size_t>(i)]);
  DataColumn& f = testing::Add(ds, ColumnKind::Factor, "Sex");
  f.numbers = {1, 2, M, 2};
  f.levelKind = LevelKind::TextLabels;
  f.labels = {"female", "male"};
  f.levelCount = 2;
  DataColumn& g = testing::Add(ds, ColumnKind::Factor, "Dose");
  g.numbers = {2, 1, 1, M};
  g.levelKind = LevelKind::LevelValues;
  g.levelValues = {0.5, 10};
  g.levelCount = 2;
  g.decimals = 2;
  const std::string out = Write(t, ds);

  TestState back;
  const DataSet& read = ReadTable(back, out);
  ASSERT_EQ(read.ColumnCount(), 4);
  EXPECT_EQ(read.ColumnAt(1)->numbers, (std::vector<double>{1.5, M, -0.000125, 123456.75}));
  EXPECT_EQ(read.ColumnAt(2)->texts[0], "Zürich");
  EXPECT_EQ(read.ColumnAt(3)->texts[1], "male");
  EXPECT_EQ(read.ColumnAt(3)->texts[2], "");
  EXPECT_EQ(read.ColumnAt(4)->numbers, (std::vector<double>{10, 0.5, 0.5, M}));

  testing::TempFolder folder;
  testing::WriteFile(folder / "out.dbf", out);
  if (HaveDbfread()) {
    EXPECT_EQ(ExpectDbfreadReading(back, read, folder / "out.dbf"), 16);
  }
  if (::access("/usr/bin/ogr2ogr", X_OK) == 0) {
    const testing::ProcessRun run =
        testing::RunProcess({"/usr/bin/ogr2ogr", "-f", "CSV", (folder / "out.csv").string(), (folder / "out.dbf").string()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(testing::ReadFile(folder / "out.csv"),
              "Height,Place,Sex,Dose\n1.500000,Zürich,female,10.0\n,,male,0.5\n-0.000125,a b,,0.5\n123456.750000,x,male,\n");
  }
}


// What other readers see of the writer's fields: numbers that read back exactly (shortest
// text, exponent form where the fixed one does not fit, rounding only past 19 characters),
// unique 10-character names, date fields, and texts outside Windows-1252. Each change is
// said, naming the column.
TEST(DbaseWriter, FieldsAsOtherReadersSeeThem) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 3);
  testing::Add(ds, ColumnKind::Variate, "tiny").numbers = {3.2e-07, 1e-20, M};
  testing::Add(ds, ColumnKind::Variate, "pi").numbers = {3.141592653589793, -2.5, M};
  DataColumn& two = testing::Add(ds, ColumnKind::Variate, "two");
  two.displayFormat = DisplayFormat::Fixed;
  two.decimals = 2;
  two.numbers = {3.14159, 0.0049, -1.5e300};
  testing::Add(ds, ColumnKind::Variate, "odd").numbers = {-1.2345678901234567e-300, 1, 2};
  testing::Add(ds, ColumnKind::Variate, "measurement_a").numbers = {1, 2, 3};
  testing::Add(ds, ColumnKind::Variate, "measurement_b").numbers = {4, 5, 6};
  DataColumn& when = testing::Add(ds, ColumnKind::Variate, "when");
  when.displayFormat = DisplayFormat::Date;
  when.numbers = {DayNumberFromDate(1, 6, 1850, 0, M), 0, DayNumberFromDate(29, 2, 2024, 0, M)};
  DataColumn& stamp = testing::Add(ds, ColumnKind::Variate, "stamp");
  stamp.displayFormat = DisplayFormat::Date;
  stamp.dateLayout = 34;
  stamp.numbers = {DayNumberFromDate(1, 1, 2000, 0, M) + 0.5, M, DayNumberFromDate(31, 12, 1999, 0, M)};
  DataColumn& word = testing::Add(ds, ColumnKind::Text, "word");
  word.texts.Set(0, "Z\xC3\xBCrich");
  word.texts.Set(1, "\xCE\xA9mega");
  word.texts.Set(2, "a\xC2\x81" "b");  // a C1 control: Windows-1252 has no byte for it
  const std::string out = Write(t, ds);
  EXPECT_EQ(t.messages.str(),
            "Warning: Numbers of column tiny did not fit their dBase field and were written in exponent form!\n"
            "Warning: Numbers of column two did not fit their dBase field and were written in exponent form!\n"
            "Warning: Numbers of column odd did not fit their dBase field and were written in exponent form!\n"
            "Warning: Numbers of column odd need more digits than a dBase field of 19 characters holds and were "
            "rounded!\n"
            "Warning: Column measurement_b is named measureme2 in the dBase table, whose names hold at most 10 "
            "letters, digits or \"_\"!\n"
            "Warning: Times of day in column stamp were dropped: a dBase date field holds the day only!\n"
            "Warning: Texts of column word with characters that a dBase table cannot hold (such as \"\xCE\xA9\") were "
            "written with \"?\" in their place!\n");

  // This reader: every number as it was but the rounded one; the days of the dates.
  TestState back;
  const DataSet& read = ReadTable(back, out);
  ASSERT_EQ(read.ColumnCount(), 9);
  for (int k : {1, 2, 3, 5, 6}) EXPECT_EQ(read.ColumnAt(k)->numbers, ds.ColumnAt(k)->numbers) << k;
  EXPECT_EQ(read.ColumnAt(4)->numbers[0], -1.23456789012e-300);  // 12 digits fit beside "-", "." and "e-300"
  EXPECT_EQ(read.ColumnAt(5)->name, "measuremen");
  EXPECT_EQ(read.ColumnAt(6)->name, "measureme2");
  EXPECT_EQ(read.ColumnAt(7)->numbers, ds.ColumnAt(7)->numbers);
  EXPECT_EQ(read.ColumnAt(8)->numbers, (std::vector<double>{DayNumberFromDate(1, 1, 2000, 0, M), M, 36525}));
  EXPECT_EQ(read.ColumnAt(9)->texts[1], "?mega");
  EXPECT_EQ(read.ColumnAt(9)->texts[2], "a?b");

  testing::TempFolder folder;
  testing::WriteFile(folder / "out.dbf", out);
  if (HaveDbfread()) {
    EXPECT_EQ(ExpectDbfreadReading(back, read, folder / "out.dbf"), 27);
  }
  // GDAL: the field names and types, and every value (GeoJSON keeps 17 digits).
  if (::access("/usr/bin/ogr2ogr", X_OK) == 0) {
    ASSERT_EQ(testing::RunProcess({"/usr/bin/ogr2ogr", "-f", "GeoJSON", (folder / "out.json").string(),
                                   (folder / "out.dbf").string()})
                  .exitCode,
              0);
    const testing::ProcessRun listing = testing::RunProcess(
        {"/usr/bin/python3", "-c",
         "import json, sys\n"
         "for row, f in enumerate(json.load(open(sys.argv[1]))['features']):\n"
         "  for name, v in f['properties'].items():\n"
         "    print(name, row, '*' if v is None else repr(float(v)) if isinstance(v, (int, float)) else v, sep='\\t')\n",
         (folder / "out.json").string()});
    ASSERT_EQ(listing.exitCode, 0);
    // (column, row) -> value; GDAL leaves out an empty date.
    std::map<std::pair<std::string, std::string>, std::string> cells;
    for (const auto& line : testing::TabLines(listing.output))
      if (line.size() == 3) cells[{line[0], line[1]}] = line[2];
    const std::vector<std::string> names = {"tiny", "pi", "two", "odd", "measuremen", "measureme2", "when", "stamp", "word"};
    for (std::int32_t k = 1; k <= 9; ++k) {
      for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(names[static_cast<std::size_t>(k - 1)] + " " + std::to_string(r));
        const auto found = cells.find({names[static_cast<std::size_t>(k - 1)], std::to_string(r)});
        const std::string cell = found == cells.end() ? "*" : found->second;
        if (k == 9) {
          EXPECT_EQ(cell, std::string(read.ColumnAt(9)->texts[r]));
          continue;
        }
        const double v = read.ColumnAt(k)->numbers[r];
        if (v <= M) EXPECT_EQ(cell, "*");
        else if (k >= 7) EXPECT_EQ(cell, FormatDateText(v + kSpreadsheetDayOffset + (v < 60 ? 1 : 0), {1, 27}));
        else EXPECT_EQ(std::strtod(cell.c_str(), nullptr), v);
      }
    }
  }
}

// A file read again after the survey with other columns (it changed in between) is not written.
TEST(DbaseWriter, FileChangedAfterTheSurveyIsNotWritten) {
  TestState t, again;
  DataSet& surveyed = testing::NewSheet(t, 1);
  testing::Add(surveyed, ColumnKind::Variate, "a");
  DataSet& read = testing::NewSheet(again, 1);
  testing::Add(read, ColumnKind::Variate, "a");
  testing::Add(read, ColumnKind::Text, "b");
  EXPECT_FALSE(testing::WrittenInBlocks(OpenDbfBlocks, t.state, {"out.dbf", FileType::Dbase}, {&surveyed}, {&read}));
}

}  // namespace
}  // namespace tolvar::converter
