// Systat data files built block by block: single and double precision, missing values,
// string variables, variable labels, records of continued blocks, the column limit, and
// files that break one rule each.
#include "converter/core/tests/test_support.h"
#include "converter/formats/testing/little_endian_builder.h"
#include "converter/formats/systat/systat_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tolvar::converter {
namespace {

using namespace testing;
using testing::M;

// A file's blocks: marker, data, marker; data longer than 128 bytes goes into continued blocks.
class SystatBuilder {
 public:
  // The start bytes are spelled out instead of taken from kStart, so a changed constant makes
  // these tests fail.
  SystatBuilder() { b_.Bytes({0x4B, 0x06, 0x1E, 0, 0, 0, 0, 0, 0x06}); }
  SystatBuilder& Record(const std::string& data) {
    std::size_t at = 0;
    // Exactly 128 bytes must stay in one block marked 128, which the reader takes as the record's
    // end. 160 bytes become a block marked 129 and one marked 32.
    while (data.size() - at > 128) {
      b_.U8(129).Text(data.substr(at, 128)).U8(129);
      at += 128;
    }
    const auto m = static_cast<unsigned>(data.size() - at);
    b_.U8(m).Text(data.substr(at)).U8(m);
    return *this;
  }
  SystatBuilder& Comment(const std::string& data) { return Record(data + std::string(72 - data.size(), '$')); }
  SystatBuilder& Names(std::initializer_list<std::string> names) {
    // The 2-byte count and 4 filler bytes make a block of 6, the length by which the reader knows
    // the count record.
    Record(LittleEndianBuilder().I16(static_cast<std::int32_t>(names.size())).I32(0).str());
    for (const std::string& n : names) Record(LittleEndianBuilder().Padded(n, 12).str());
    return *this;
  }
  std::string str() const { return b_.str(); }
  LittleEndianBuilder& raw() { return b_; }

 private:
  LittleEndianBuilder b_;
};

// Two values make 16 bytes, more than the 8 that two single precision numbers take, so the reader
// settles on 8-byte numbers.
std::string Doubles(std::initializer_list<double> values) {
  LittleEndianBuilder b;
  for (double v : values) b.F64(v);
  return b.str();
}

using Outcome = ReadOutcome;

Outcome Read(const std::string& bytes, std::int32_t columnLimit = 2048) {
  return ReadWith(ReadSystatFile, bytes, "t.syd", [&](ConverterState& s) { s.columnLimit = columnLimit; });
}

// The string is the second variable but is written last in the record, as the format stores it.
// -1e36 lies below the missing limit of -9.9999e35, while -9.9e35 lies just above it and must
// survive.
TEST(SystatRead, SingleAndDoublePrecisionRecordsOfThreeNumbersAndAString) {
  // 3 numeric and 1 string variable: 24 data bytes a record in single precision, 36 in double.
  for (const bool doubles : {false, true}) {
    SCOPED_TRACE(doubles);
    SystatBuilder f;
    f.Names({"A", "NAME$", "B", "C"});
    for (int r = 0; r < 2; ++r) {
      LittleEndianBuilder rec;
      for (double v : {1.5 + r, -1e36, -9.9e35}) doubles ? rec.F64(v) : rec.F32(static_cast<float>(v));
      rec.Padded(r == 0 ? "Anna" : "  Bo", 12);
      ASSERT_EQ(rec.size(), doubles ? 36u : 24u);
      f.Record(rec.str());
    }
    const Outcome o = Read(f.str());
    ASSERT_FALSE(o.result) << o.result->message;
    const DataSet& ds = *o.data;
    ASSERT_EQ(ds.rowCount, 2);
    ASSERT_EQ(ds.ColumnCount(), 4);
    EXPECT_EQ(ds.ColumnAt(1)->name, "A");
    EXPECT_EQ(ds.ColumnAt(2)->name, "NAME");
    EXPECT_EQ(ds.ColumnAt(2)->kind, ColumnKind::Text);
    EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(ds.ColumnAt(3)->numbers, (std::vector<double>{M, M}));  // -1e36 is missing
    // Single precision can't hold -9.9e35 exactly, so the expected value takes the same way
    // through float as the stored one.
    const double kept = doubles ? -9.9e35 : static_cast<double>(static_cast<float>(-9.9e35));
    EXPECT_EQ(ds.ColumnAt(4)->numbers, (std::vector<double>{kept, kept}));
    EXPECT_EQ(ds.ColumnAt(2)->texts[0], "Anna");
    EXPECT_EQ(ds.ColumnAt(2)->texts[1], "  Bo");
  }
}

TEST(SystatRead, VariableLabelsFromThePropertyBlockByVariableNumber) {
  // Property block: 4 zero bytes, its length, then entries (type, length, variable from 0, text).
  LittleEndianBuilder block;
  // The announced 200 bytes exceed the 144 supplied; the entries themselves end before that.
  block.I32(0).I32(200);
  block.I32(4).I32(4 + 9).I32(1).Text("Tab\there!");  // label of the second variable
  block.I32(5).I32(4 + 4).I32(0).Text("xxxx");        // another property: passed over
  block.I32(4).I32(4 + 50).I32(0).Padded("A label longer than forty characters, cut there", 50);
  block.I32(4).I32(4 + 3).I32(7).Text("none");  // no such variable
  // The negative type ends the walk over the entries.
  block.I32(-1).I32(8);
  std::string bytes = block.str();
  bytes.resize(144, '\0');
  SystatBuilder f;
  // Each 72-byte half gets marker 72 and so counts as a comment record. The long label's entry
  // runs from byte 45 to 106, across the cut at 72, so it comes out right only if the halves are
  // joined without a gap.
  f.Record(bytes.substr(0, 72)).Record(bytes.substr(72, 72)).Names({"X", "Y"}).Record(Doubles({1, 2}));
  const Outcome o = Read(f.str());
  ASSERT_FALSE(o.result);
  EXPECT_EQ(o.data->ColumnAt(2)->description, "Tab here!");
  EXPECT_EQ(o.data->ColumnAt(1)->description, "A label longer than forty characters, cu");
  // Column 0 is the row index, which a label for variable 0 must not reach.
  EXPECT_EQ(o.data->ColumnAt(0)->description, "");
}

TEST(SystatRead, RecordsOfContinuedBlocks) {
  // 20 doubles: 160 data bytes, a full block of 128 and one of 32.
  std::vector<std::string> names;
  SystatBuilder f;
  // Written without Names, which takes a list fixed in the source, while these 20 names come from
  // a loop.
  f.Record(LittleEndianBuilder().I16(20).I32(0).str());
  for (int i = 0; i < 20; ++i) f.Record(LittleEndianBuilder().Padded("V" + std::to_string(i), 12).str());
  for (int r = 0; r < 3; ++r) {
    LittleEndianBuilder rec;
    for (int i = 0; i < 20; ++i) rec.F64(r * 100 + i);
    f.Record(rec.str());
  }
  const Outcome o = Read(f.str());
  ASSERT_FALSE(o.result) << o.result->message;
  ASSERT_EQ(o.data->rowCount, 3);
  ASSERT_EQ(o.data->ColumnCount(), 20);
  EXPECT_EQ(o.data->ColumnAt(20)->numbers, (std::vector<double>{19, 119, 219}));
  // V16 starts at byte 16 * 8 = 128, the first value of the second block, so an error in joining
  // the blocks would show here.
  EXPECT_EQ(o.data->ColumnAt(17)->numbers, (std::vector<double>{16, 116, 216}));
}

TEST(SystatRead, ColumnLimitKeepsTheFirstVariablesAndTheirOwnValues) {
  // Strings follow all numbers in the record: with B left out, S still reads its own bytes.
  SystatBuilder f;
  // A is at 0, B at 8 and S at 16. Had the offsets been counted over the two kept columns alone, S
  // would start at 8, in the bytes of B.
  f.Names({"A", "S$", "B"}).Record(Doubles({1, 2}) + std::string("text        "));
  const Outcome o = Read(f.str(), 2);
  ASSERT_FALSE(o.result);
  EXPECT_NE(o.messages.find("Maximum number of columns (2) exceeded.\nIgnoring extra columns.\n"), std::string::npos);
  ASSERT_EQ(o.data->ColumnCount(), 2);
  EXPECT_EQ(o.data->ColumnAt(1)->numbers, (std::vector<double>{1}));
  EXPECT_EQ(o.data->ColumnAt(2)->texts[0], "text");
}

TEST(SystatRead, FilesThatBreakARule) {
  const std::string good = SystatBuilder().Names({"A", "B"}).Record(Doubles({1, 2})).Record(Doubles({3, 4})).str();
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
    bool keepsData;
  };
  std::string badStart = good;
  badStart[2] = 0x1F;
  std::string zeroMarker = good;
  // A record of two doubles takes 1 + 16 + 1 = 18 bytes, so this is its opening marker. The first
  // record stays whole and still gives a count of two, so the failure comes while reading rows.
  zeroMarker[zeroMarker.size() - 18] = 0;  // the second record's marker
  // "names cut short" keeps 30 bytes: 9 of start, 8 of the count block and 13 of the first name's
  // 14, so just its closing marker is lacking. In "record of another size" 24 data bytes match
  // neither 8 nor 16.
  const Case cases[] = {
      {"wrong start", badStart, "", false},
      {"header marker of another kind", SystatBuilder().Record("abc").str(), "", false},
      {"no variables", SystatBuilder().Names({}).str(),
       "Error reading Systat file: No valid data found.\n", false},
      {"no records", SystatBuilder().Names({"A"}).str(), "Error reading Systat file: No valid data found.\n", false},
      {"record of another size", SystatBuilder().Names({"A", "B"}).Record(Doubles({1, 2, 3})).str(),
       "Systat record size mismatch.\n", false},
      {"names cut short", good.substr(0, 30), "", false},
      {"second record marked 0", zeroMarker, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Read(c.bytes);
    // A result that holds a value is an error; success returns none.
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->code, ExitCode::ReadFailed);
    EXPECT_EQ(o.result->message, c.message);
    EXPECT_EQ(o.data != nullptr, c.keepsData);
  }
  const Outcome marker = Read(zeroMarker);
  EXPECT_EQ(marker.messages, "Error in reading Systat File: Invalid record marker.\n");
  // The row that was not read holds the missing value, not a zero.
  EXPECT_EQ(marker.data->ColumnAt(1)->numbers, (std::vector<double>{1, M}));
}

}  // namespace
}  // namespace tolvar::converter
