// The Paradox reader: tables made byte by byte for each field type, layout and damage, and
// tables that gnumeric (through pxlib) writes at test time.
#include "converter/core/day_numbers.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/core/text_format.h"
#include "converter/formats/paradox/paradox_format.h"
#include "converter/formats/shapefile/tests/geo_test_support.h"

#include <cstdlib>

namespace tolvar::converter::testing {
namespace {

namespace fs = std::filesystem;

struct FieldSpec {
  std::uint8_t type, size;
  const char* name;
};

std::string Word(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A table of one data block: the Paradox 3 layout, or the later one with `version`.
std::string Table(const std::vector<FieldSpec>& fields, const std::vector<std::string>& records, bool later = false,
                  std::uint8_t version = 11) {
  const std::size_t recordSize = records.front().size();
  std::size_t namesEnd = (later ? 120 : 88) + 6 * fields.size() + 4 + (later && version >= 12 ? 261 : 79);
  for (const FieldSpec& f : fields) namesEnd += std::strlen(f.name) + 1;
  const std::size_t headerSize = std::max<std::size_t>(2048, (namesEnd + 1023) / 1024 * 1024);
  std::string h(headerSize, '\0');
  std::memcpy(h.data(), Word(static_cast<std::uint16_t>(recordSize)).data(), 2);
  std::memcpy(h.data() + 2, Word(static_cast<std::uint16_t>(headerSize)).data(), 2);
  h[4] = 2;
  h[5] = 1;  // blocks of 1024 bytes
  h[6] = static_cast<char>(records.size());
  h[12] = 1;  // file blocks
  h[14] = 1;  // first block
  h[33] = static_cast<char>(fields.size());
  h[0x39] = static_cast<char>(later ? version : 3);
  if (later) std::memcpy(h.data() + 0x25, "\x00\xFF\x00\xFF", 4);
  std::size_t at = later ? 120 : 88;
  for (const FieldSpec& f : fields) {
    h[at++] = static_cast<char>(f.type);
    h[at++] = static_cast<char>(f.size);
  }
  at = (later ? 120 : 88) + 6 * fields.size() + 4 + (later && version >= 12 ? 261 : 79);
  for (const FieldSpec& f : fields) {
    std::memcpy(h.data() + at, f.name, std::strlen(f.name));
    at += std::strlen(f.name) + 1;
  }
  std::string block = Word(0) + Word(0) + Word(static_cast<std::uint16_t>((records.size() - 1) * recordSize));
  for (const std::string& r : records) block += r;
  block.resize(1024, '\0');
  return h + block;
}

struct Read {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  const DataSet& ds() const { return *t->state.current; }
};
Read ReadTable(const std::string& bytes, std::int32_t columnLimit = 2048) {
  Read r;
  r.t->state.columnLimit = columnLimit;
  r.result = ReadParadoxTable(r.t->state, Bytes(bytes, "made.db"));
  return r;
}

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(ParadoxRead, FieldTypesOfBothLayouts) {
  // Paradox 3: alphanumeric, date, short and number.
  const Read p3 = ReadTable(Table({{1, 6, "Name"}, {2, 4, "Day"}, {3, 2, "Count"}, {6, 8, "Size"}},
                                  {"  a  b" + B({0x80, 0x0B, 0x24, 0x08}) + B({0x80, 0x05}) + B({0xBF, 0xF8, 0, 0, 0, 0, 0, 0}),
                                   std::string(6, '\0') + B({0, 0, 0, 0}) + B({0x7F, 0xFB}) + std::string(8, '\0')}));
  ASSERT_FALSE(p3.result) << p3.result->message;
  const DataSet& a = p3.ds();
  EXPECT_EQ(a.rowCount, 2);
  EXPECT_EQ(ColumnNamed(a, "Name")->texts[0], "a b");
  EXPECT_EQ(ColumnNamed(a, "Day")->numbers, (std::vector<double>{36526, kMissingValue}));
  // Days before March 1900 as the spreadsheet counts them: 31 December 1899 is 0, 1 January
  // 1900 is 1, 28 February 1900 is 59 and 1 March 1900 is 61.
  const Read early = ReadTable(Table({{2, 4, "Day"}}, {B({0x80, 0x0A, 0x95, 0x5B}), B({0x80, 0x0A, 0x95, 0x5C}),
                                                       B({0x80, 0x0A, 0x95, 0x96}), B({0x80, 0x0A, 0x95, 0x97})}));
  ASSERT_FALSE(early.result) << early.result->message;
  EXPECT_EQ(ColumnNamed(early.ds(), "Day")->numbers, (std::vector<double>{0, 1, 59, 61}));
  EXPECT_EQ(ColumnNamed(a, "Count")->numbers, (std::vector<double>{5, -5}));
  EXPECT_EQ(ColumnNamed(a, "Size")->numbers, (std::vector<double>{1.5, kMissingValue}));
  EXPECT_EQ(ColumnNamed(a, "Size")->displayFormat, DisplayFormat::SignificantDigits);

  // Later versions (5 and 7): long, logical, time, currency, a memo between two texts, BCD.
  for (std::uint8_t version : {11, 12}) {
    const Read p5 = ReadTable(
        Table({{4, 4, "Long"}, {9, 1, "Ok"}, {20, 4, "Time"}, {5, 8, "Money"}, {1, 2, "A"}, {12, 10, "Memo"}, {1, 2, "B"}, {23, 5, "Bcd"}},
              {B({0x80, 0, 1, 0}) + B({0x81}) + B({0x82, 0xAE, 0xA5, 0x40}) + B({0xC0, 0x04, 0, 0, 0, 0, 0, 0}) + "xy" +
                   std::string(10, 'm') + "zw" + std::string(17, '\x01'),
               B({0x7F, 0xFF, 0xFF, 0xFF}) + B({0}) + B({0, 0, 0, 0}) + std::string(8, '\0') + "p" + std::string(1, '\0') +
                   std::string(10, 'm') + "q" + std::string(1, '\0') + std::string(17, '\x01')},
              true, version));
    ASSERT_FALSE(p5.result) << p5.result->message;
    const DataSet& b = p5.ds();
    std::vector<std::string> names;
    for (const auto& c : b.columns) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Row", "Long", "Ok", "Time", "Money", "A", "B"}));
    EXPECT_EQ(ColumnNamed(b, "Long")->numbers, (std::vector<double>{256, -1}));
    EXPECT_EQ(ColumnNamed(b, "Ok")->numbers, (std::vector<double>{1, kMissingValue}));
    EXPECT_EQ(ColumnNamed(b, "Time")->numbers, (std::vector<double>{45000, kMissingValue}));
    EXPECT_EQ(ColumnNamed(b, "Money")->numbers, (std::vector<double>{2.5, kMissingValue}));
    EXPECT_EQ(ColumnNamed(b, "Money")->decimals, 2);
    EXPECT_EQ(ColumnNamed(b, "A")->texts[1], "p");
    EXPECT_EQ(ColumnNamed(b, "B")->texts[0], "zw");
  }
}

TEST(ParadoxRead, ColumnLimitAndNoData) {
  std::vector<FieldSpec> many;
  std::vector<std::string> names;
  for (int i = 0; i < 240; ++i) names.push_back("F" + std::to_string(i));
  for (int i = 0; i < 240; ++i) many.push_back({3, 2, names[static_cast<std::size_t>(i)].c_str()});
  const Read wide = ReadTable(Table(many, {std::string(480, '\x80')}), 224);
  ASSERT_FALSE(wide.result);
  EXPECT_EQ(wide.ds().ColumnCount(), 224);
  EXPECT_EQ(wide.t->messages.str(), "Warning Columns above 224 NOT transfered!\n");
  EXPECT_EQ(wide.ds().columns[224]->name, "F223");

  std::string empty = Table({{3, 2, "A"}}, {"ab"});
  empty[6] = 0;  // no records
  const Read none = ReadTable(empty);
  EXPECT_FALSE(none.result);
  EXPECT_EQ(none.t->state.current, nullptr);
}

// An alphanumeric field keeps its first 90 characters; a column whose texts lost more than
// blanks says so once, by name. Trimming comes first, so the blanks it takes are no loss.
TEST(ParadoxRead, TextsCutTo90CharactersAreSaidByColumn) {
  std::vector<TextCutCase> cases = TextCutCases(true);
  const std::string x90(90, 'x');
  cases.push_back({"blanks that trimming takes", "   " + x90, true, x90, false});
  cases.push_back({"blanks that are kept", "   " + x90, false, "   " + x90.substr(3), true});
  for (const TextCutCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string note = c.stored;
    note.resize(120, '\0');
    Read r;
    r.t->state.settings.trimTexts = c.trim;
    r.result = ReadParadoxTable(r.t->state, Bytes(Table({{1, 2, "Id"}, {1, 120, "Note"}}, {"a" + std::string(1, '\0') + note}),
                                                  "made.db"));
    ASSERT_FALSE(r.result) << r.result->message;
    EXPECT_EQ(ColumnNamed(r.ds(), "Note")->texts[0], c.kept);
    EXPECT_EQ(r.t->messages.str(), c.cut ? TextCutWarning("Note") : "");
  }
}

TEST(ParadoxRead, DamagedTablesStayBounded) {
  const std::string good = Table({{3, 2, "A"}}, {B({0x80, 1}), B({0x80, 2}), B({0x80, 3})});
  // A block whose next block is itself, and a record count far beyond the file: the rows the
  // file holds, the chain walked once.
  std::string cycle = good;
  cycle[2048] = 1;
  cycle[6] = '\xFF';
  cycle[7] = '\xFF';
  const Read r = ReadTable(cycle);
  ASSERT_FALSE(r.result);
  EXPECT_LE(r.ds().rowCount, 512);
  EXPECT_EQ(ColumnNamed(r.ds(), "A")->numbers[2], 3);
  EXPECT_TRUE(r.ds().IsMissing(ColumnNamed(r.ds(), "A")->numbers[3]));
  // A block that claims more records than it can hold reads only what fits.
  std::string overfull = good;
  overfull[2048 + 4] = '\xFE';
  overfull[2048 + 5] = '\x7F';
  overfull[6] = 100;
  const Read o = ReadTable(overfull);
  ASSERT_FALSE(o.result);
  EXPECT_EQ(o.ds().rowCount, 100);

  std::string zeroRecord = good;
  zeroRecord[0] = zeroRecord[1] = 0;
  std::string encrypted = good;
  encrypted[0x25] = 0x12;
  std::string rejected = Table({{17, 2, "A"}}, {"ab"}, true);
  for (const auto& [bytes, message] : std::vector<std::pair<std::string, std::string>>{
           {zeroRecord, "Error: Paradox table made.db has a damaged header (record size 0, block size 1024)!\n"},
           {encrypted, "Error: Paradox table made.db is encrypted (password protected) and cannot be read!\n"},
           {rejected, ""},
           {good.substr(0, 100), ""}}) {
    const Read bad = ReadTable(bytes);
    ASSERT_TRUE(bad.result) << message;
    EXPECT_EQ(bad.result->code, ExitCode::ReadFailed) << message;
    EXPECT_EQ(bad.result->message, message);
    EXPECT_EQ(bad.t->state.current, nullptr);
  }
}

// A table of every field type that gnumeric's Paradox export writes (a header cell names a
// field as "name,type[,size]"), with enough records for a chain of several data blocks.
// Timestamp and BCD fields are stepped over.
TEST(ParadoxRead, TableWrittenByGnumeric) {
  if (!HaveSsconvert()) GTEST_SKIP() << "needs gnumeric (ssconvert); scripts/setup installs it";
  TempFolder folder;
  std::string csv =
      "\"Name,A,14\",\"Count,S\",\"Big,I\",\"Size,N\",\"Money,$\",\"Day,D\",\"Ok,L\",\"Clock,T\",\"Stamp,@\","
      "\"Serial,+\",\"Packed,#,17\"\n"
      " alpha  beta ,32767,2147483647,1e300,-0.01,2000-01-01,TRUE,23:59:59,2020-01-02 10:30:00,1,1.5\n"
      ",-32767,-2147483647,-1.5e-300,1234567.89,1900-03-01,FALSE,00:00:00,,2,\n"
      "x,,,,,,,,,3,\n";
  const int kRows = 150;
  for (int i = 0; i < kRows; ++i)
    csv += Sprintf("r%d,%d,%d,%g,%d.25,%04d-%02d-%02d,%s,00:00:%02d,,%d,\n", i, i - 75, i * 70000, i / 8.0, i,
                   1950 + i / 3, i % 12 + 1, i % 28 + 1, i % 2 ? "TRUE" : "FALSE", i % 60, i + 4);
  WriteFile(folder / "in.csv", csv);
  const ProcessRun made =
      RunProcess({"/usr/bin/ssconvert", "-T", "Gnumeric_paradox:paradox", "in.csv", "table.db"}, folder.path(), true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const GeoRead r = ReadWith(ReadParadoxTable, folder / "table.db");
  ASSERT_FALSE(r.result) << r.result->message;
  ASSERT_NE(r.data(), nullptr);
  const DataSet& ds = *r.data();
  std::vector<std::string> names;
  for (const auto& c : ds.columns) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Row", "Name", "Count", "Big", "Size", "Money", "Day", "Ok", "Clock", "Serial"}));
  ASSERT_EQ(ds.rowCount, kRows + 3);
  const auto column = [&](const char* name) { return ColumnNamed(ds, name); };
  EXPECT_EQ(column("Name")->texts[0], "alpha beta");
  EXPECT_EQ(column("Name")->texts[1], "");
  const double m = kMissingValue;
  const auto head = [&](const char* name) {
    const std::vector<double>& v = column(name)->numbers;
    return std::vector<double>(v.begin(), v.begin() + 3);
  };
  EXPECT_EQ(head("Count"), (std::vector<double>{32767, -32767, m}));
  EXPECT_EQ(head("Big"), (std::vector<double>{2147483647, -2147483647, m}));
  EXPECT_EQ(head("Size"), (std::vector<double>{1e300, -1.5e-300, m}));
  EXPECT_EQ(head("Money"), (std::vector<double>{-0.01, 1234567.89, m}));
  EXPECT_EQ(column("Money")->decimals, 2);
  EXPECT_EQ(head("Day"), (std::vector<double>{36526, 61, m}));
  EXPECT_EQ(head("Ok"), (std::vector<double>{1, 0, m}));
  EXPECT_EQ(head("Clock"), (std::vector<double>{86399, 0, m}));
  EXPECT_EQ(head("Serial"), (std::vector<double>{1, 2, 3}));
  for (int i = 0; i < kRows; ++i) {
    const auto row = static_cast<std::size_t>(i + 3);
    SCOPED_TRACE(Sprintf("record %d", i + 4));
    EXPECT_EQ(column("Name")->texts[row], Sprintf("r%d", i));
    EXPECT_EQ(column("Count")->numbers[row], i - 75);
    EXPECT_EQ(column("Big")->numbers[row], i * 70000.0);
    EXPECT_EQ(column("Size")->numbers[row], i / 8.0);
    EXPECT_EQ(column("Money")->numbers[row], i + 0.25);
    EXPECT_EQ(column("Day")->numbers[row], DayNumberFromDate(i % 28 + 1, i % 12 + 1, 1950 + i / 3, 0, m));
    EXPECT_EQ(column("Ok")->numbers[row], i % 2);
    EXPECT_NEAR(column("Clock")->numbers[row], i % 60, 0.002);  // gnumeric writes some a millisecond short
    EXPECT_EQ(column("Serial")->numbers[row], i + 4);
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
