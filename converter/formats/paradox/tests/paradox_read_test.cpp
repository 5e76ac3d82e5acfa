// The Paradox reader: tables made byte by byte for each field type, layout and damage, and
// the real tables of another project's tests (read from the shared fixtures folder; their
// licence keeps them out of this repository).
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
  // 1900 is 1, 28 February 1900 is 60 and 1 March 1900 is 61.
  const Read early = ReadTable(Table({{2, 4, "Day"}}, {B({0x80, 0x0A, 0x95, 0x5B}), B({0x80, 0x0A, 0x95, 0x5C}),
                                                       B({0x80, 0x0A, 0x95, 0x96}), B({0x80, 0x0A, 0x95, 0x97})}));
  ASSERT_FALSE(early.result) << early.result->message;
  EXPECT_EQ(ColumnNamed(early.ds(), "Day")->numbers, (std::vector<double>{0, 1, 60, 61}));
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

// The real tables, from the shared fixtures.
TEST(ParadoxRead, RealTables) {
  const fs::path folder = SharedFixtures("paradox");
  if (folder.empty() || !fs::exists(folder / "EMPLOYEE.DB")) GTEST_SKIP() << SharedFixturesMissing("paradox");
  auto read = [&](const char* name) {
    GeoRead r = ReadWith(ReadParadoxTable, folder / name);
    EXPECT_FALSE(r.result) << name << ": " << (r.result ? r.result->message : "");
    return r;
  };
  {
    const GeoRead r = read("EMPLOYEE.DB");  // Paradox 3
    ASSERT_NE(r.data(), nullptr);
    EXPECT_EQ(r.data()->rowCount, 21);
    EXPECT_EQ(ColumnNamed(*r.data(), "Employee_Name")->texts[0], "Cynthia Elkins");
    EXPECT_EQ(ColumnNamed(*r.data(), "Employee")->numbers[1], 2);
  }
  {
    const GeoRead r = read("AMOUNT.DB");  // dates, money, numbers
    ASSERT_NE(r.data(), nullptr);
    EXPECT_EQ(r.data()->rowCount, 50);
    EXPECT_EQ(ColumnNamed(*r.data(), "Date")->numbers[0], 32509);  // 1 January 1989
    EXPECT_EQ(ColumnNamed(*r.data(), "Total_Rental_Fee")->numbers[1], 7);
    EXPECT_EQ(ColumnNamed(*r.data(), "Sales_Tax_Amount")->numbers[1], 0.49);
  }
  {
    const GeoRead r = read("CUSTOMER.DB");  // Paradox 7: names after the long table name
    ASSERT_NE(r.data(), nullptr);
    EXPECT_EQ(ColumnNamed(*r.data(), "FirstName")->texts[0], "Luke");
    EXPECT_EQ(ColumnNamed(*r.data(), "CustNo")->numbers[19], 20);
    EXPECT_EQ(ColumnNamed(*r.data(), "Comments"), nullptr);  // memo
  }
  for (const char* name : {"date35.db", "date4.db"}) {
    const GeoRead r = read(name);
    ASSERT_NE(r.data(), nullptr);
    EXPECT_EQ(r.data()->columns[1]->numbers, (std::vector<double>{43101, 43132, 43102})) << name;
  }
  EXPECT_EQ(read("DECIMAL.DB").data()->columns[1]->numbers,
            (std::vector<double>{-200, -20, -1, 1, 20, 200, 200.36, 1.37, -1.387}));
  EXPECT_EQ(read("logical.db").data()->columns[1]->numbers.size(), 4u);
  EXPECT_EQ(read("AREACODE.DB").data()->rowCount, 239);
  // Encrypted: refused; no records, or only fields that give no column: no data.
  const GeoRead encrypted = ReadWith(ReadParadoxTable, folder / "encrypted.db");
  ASSERT_TRUE(encrypted.result);
  EXPECT_NE(encrypted.result->message.find("is encrypted"), std::string::npos);
  for (const char* name : {"fk1.db", "bcd.db", "timestamp.db"}) {
    const GeoRead r = ReadWith(ReadParadoxTable, folder / name);
    EXPECT_FALSE(r.result) << name;
    EXPECT_EQ(r.data(), nullptr) << name;
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
