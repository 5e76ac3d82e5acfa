// GAUSS files built here byte by byte in each layout (matrix files with 16- and 32-bit
// dimensions, the big-endian and the FFFF single-file layouts, ".dht" headers beside their
// ".dat" records), the matrix files our writer makes, and files whose counts do not fit.
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/arff/tests/writer_test_support.h"
#include "converter/formats/gauss/gauss_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

using namespace testing;

// Bytes at fixed offsets, in either byte order.
class Bytes128 {
 public:
  // Starts with `size` zero bytes. The methods taking an offset write into these and grow them
  // when needed, while Double, Float and Short append at the current end, so a test lays out its
  // whole header before the first value.
  explicit Bytes128(bool big = false, std::size_t size = 128) : b_(size, '\0'), big_(big) {}
  Bytes128& U16(std::size_t at, std::uint16_t v) {
    // Values are swapped for big-endian only, which gives the right bytes on a little-endian host.
    if (big_) v = __builtin_bswap16(v);
    return Put(at, &v, 2);
  }
  Bytes128& U32(std::size_t at, std::uint32_t v) {
    if (big_) v = __builtin_bswap32(v);
    return Put(at, &v, 4);
  }
  // Text is laid down as it stands in both byte orders and without an end byte. Offsets it does
  // not cover keep what they had.
  Bytes128& Text(std::size_t at, std::string_view s) {
    if (b_.size() < at + s.size()) b_.resize(at + s.size());
    std::memcpy(b_.data() + at, s.data(), s.size());
    return *this;
  }
  Bytes128& Double(double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    if (big_) u = __builtin_bswap64(u);
    return Put(b_.size(), &u, 8);
  }
  Bytes128& Float(float v) {
    auto u = std::bit_cast<std::uint32_t>(v);
    if (big_) u = __builtin_bswap32(u);
    return Put(b_.size(), &u, 4);
  }
  Bytes128& Short(std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    if (big_) u = __builtin_bswap16(u);
    return Put(b_.size(), &u, 2);
  }
  std::vector<std::uint8_t> bytes() const { return {b_.begin(), b_.end()}; }
  std::string text() const { return b_; }

 private:
  Bytes128& Put(std::size_t at, const void* p, std::size_t n) {
    // resize fills a gap with zeros: on an empty buffer, U16(14, 0) leaves exactly 16 bytes.
    if (b_.size() < at + n) b_.resize(at + n);
    std::memcpy(b_.data() + at, p, n);
    return *this;
  }
  std::string b_;
  bool big_;
};

std::unique_ptr<DataSet> Read(const std::vector<std::uint8_t>& bytes, const std::string& name = "dir/g.fmt",
                              ReadResult* error = nullptr) {
  // The state lives only for this call, so the data set is moved out of it to the caller. A set
  // ReadResult means failure and gives a null pointer; `error` receives the result on success too.
  TestState t;
  const ReadResult result = ReadGaussDataSet(t.state, ByteSource{name, bytes});
  if (error) *error = result;
  if (result) return nullptr;
  return std::move(t.state.current);
}

// A name in its 8-byte field.
std::string Name8(std::string name) {
  // Shorter names are filled up with zero bytes and longer ones would be cut to 8.
  name.resize(8, '\0');
  return name;
}

// Columns are counted from 1. The result is a copy, so it stays usable after the data set is gone.
std::vector<double> Numbers(const DataSet& ds, std::int32_t p) { return ds.ColumnAt(p)->numbers; }

TEST(GaussRead, MatrixWith16BitDimensions) {
  // DDDD, rows 3, columns 2, data size 48, the word 134, 6 bytes skipped: 16 bytes, then 48.
  Bytes128 f(false, 0);
  // The data size is 3 × 2 × 8 = 48. The zero written at 14 stretches the buffer to 16 bytes, so
  // the first real lands right after the header.
  f.U16(0, 0xDDDD).U16(2, 3).U16(4, 2).U16(6, 48).U16(8, 134).U16(14, 0);
  // The values go row by row: 1.0, 2.0 and 3.0 belong to column 1, the ones between them to column
  // 2.
  for (double v : {1.0, 12345.6, 2.0, 1e20, 3.0, std::nan("")}) f.Double(v);
  ASSERT_EQ(f.bytes().size(), 64u);
  const auto ds = Read(f.bytes(), "c:\\data\\My Mat.fmt");
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->structureKind, StructureKind::Matrix);
  // The backslash path is cut down to its last part, the ending is dropped and the space becomes
  // an underscore.
  EXPECT_EQ(ds->name, "My_Mat");
  EXPECT_EQ(ds->rowCount, 3);
  ASSERT_EQ(ds->ColumnCount(), 2);
  EXPECT_EQ(ds->ColumnAt(1)->name, "1");
  EXPECT_EQ(ds->ColumnAt(2)->name, "2");
  EXPECT_EQ(ds->ColumnAt(1)->kind, ColumnKind::MatrixColumn);
  EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Numbers(*ds, 2), (std::vector<double>{12345.6, 1e20, ds->missingValue}));
  EXPECT_EQ(ds->ColumnAt(1)->width, 3);   // the name's length + 2
  EXPECT_EQ(ds->ColumnAt(2)->width, 12);  // 1e20 sets 12 (12345.6 alone gives 5)
}

TEST(GaussRead, MatrixWith32BitDimensions) {
  Bytes128 f(false, 0);
  // Here the second word is 134 and the counts follow as 4-byte numbers: 2 rows, 1 column and 2 ×
  // 1 × 8 = 16 bytes of data.
  f.U16(0, 0xEEDD).U16(2, 134).U32(4, 2).U32(8, 1).U32(12, 16);
  // 9e307 * 10 is beyond the largest double and so becomes infinity.
  f.Double(-0.5).Double(9e307 * 10);
  const auto ds = Read(f.bytes());
  ASSERT_TRUE(ds);
  EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{-0.5, ds->missingValue}));  // infinity is missing
}

// The big-endian single-file data set: names, type bytes, 4-byte reals.
TEST(GaussRead, BigEndianDataSet) {
  Bytes128 f(true);
  f.Text(4, "\xEE\xCA\xCA\xCA").U32(20, 2).U32(24, 3).U32(28, 0).U32(32, 4);
  // Three 8-byte names fill 128 to 151. The type bytes mark the columns as number, number and
  // text, and are padded to 8, so the values start at 160.
  f.Text(128, std::string("height\0\0weight\0\0name\0\0\0\0", 24)).Text(152, std::string("\1\1\0\0\0\0\0\0", 8));
  // A row takes 3 × 4 = 12 bytes, text included: "Anna" sits at 160 + 8 = 168 and "Bo" one row
  // later at 180.
  f.Float(1.5f).Float(60).Text(168, "Anna").Float(-2).Float(1e-30f).Text(180, std::string("Bo\0\0", 4));
  const auto ds = Read(f.bytes());
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->structureKind, StructureKind::Columns);
  ASSERT_EQ(ds->ColumnCount(), 3);
  EXPECT_EQ(ds->ColumnAt(1)->name, "height");
  EXPECT_EQ(ds->ColumnAt(3)->kind, ColumnKind::Text);
  EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{1.5, -2}));
  EXPECT_EQ(ds->ColumnAt(2)->numbers[0], 60);
  EXPECT_EQ(ds->ColumnAt(3)->texts[0], "Anna");
  EXPECT_EQ(ds->ColumnAt(3)->texts[1], "Bo");
  EXPECT_EQ(ds->ColumnAt(3)->levelCount, 4);
}

TEST(GaussRead, BigEndianMatrix) {
  Bytes128 f(true);
  // The matrix keeps its dimensions, 2 rows and 1 column, at 128 and 132, after the fixed header.
  // They end at 136, where the 8-byte reals are appended.
  f.U32(4, 0xEECDCDCD).U32(20, 0).U32(24, 2).U32(128, 2).U32(132, 1);
  f.Double(7).Double(8);
  const auto ds = Read(f.bytes());
  ASSERT_TRUE(ds);
  EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{7, 8}));
}

// FFFF: a data set stored column by column, with the magic in the other byte order, and a
// matrix of 2-byte integers.
TEST(GaussRead, FfffLayouts) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    Bytes128 f(big);
    // FFFF reads the same in both byte orders, so the first two words cannot tell them apart; the
    // word at 28 can. The 8 at 48 is the size of a value in bytes.
    f.U16(0, 0xFFFF).U16(2, 0xFFFF).U32(20, big ? 1 : 0).U32(28, 0xABCDEF02).U32(48, 8).U32(60, 2).U32(64, 2);
    f.U32(80, 3).U32(84, 2);
    // Names take 32 bytes each here, so the type bytes follow at 128 + 2 × 32 = 192 and the values
    // at 200.
    f.Text(128, std::string("x", 1)).Text(160, "y").Text(192, std::string("\1\1\0\0\0\0\0\0", 8));
    // Column 1 is stored whole before column 2. A reader going row by row would give 1, 3, 20 for
    // the first column and fail the check below.
    for (double v : {1.0, 2.0, 3.0, 10.0, 20.0, 30.0}) f.Double(v);
    const auto ds = Read(f.bytes());
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->ColumnAt(2)->name, "y");
    EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Numbers(*ds, 2), (std::vector<double>{10, 20, 30}));
  }
  Bytes128 m;
  // The word at 28 ends in 01 for a matrix where the data set above has 02, and the value size at
  // 48 is 2, matching the Short values. The 3 at 128 is the row count.
  m.U16(0, 0xFFFF).U16(2, 0xFFFF).U32(28, 0xABCDEF01).U32(48, 2).U32(60, 1).U32(64, 1).U32(128, 3);
  m.Text(136, "").Short(-7).Short(0).Short(300);
  const auto ds = Read(m.bytes());
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->structureKind, StructureKind::Matrix);
  EXPECT_EQ(Numbers(*ds, 1), (std::vector<double>{-7, 0, 300}));
}

// A ".dht" header finds its ".dat" records beside it, whatever the case of its ending.
TEST(GaussRead, HeaderBesideItsData) {
  TempFolder folder;
  Bytes128 header;
  // 5 is the number of columns and 8 the size of a value in bytes. The header holds no row count;
  // it has to come from the size of the records.
  header.U16(0, 0xDADA).U16(6, 5).U16(12, 8).U16(22, 0);
  // The only lower-case name, "race", is also the only column expected back as text.
  for (int j = 0; j < 5; ++j) header.Text(128 + 8 * j, Name8(j == 4 ? "race" : "V" + std::to_string(j)));
  std::string records;
  for (int r = 0; r < 25; ++r)
    for (int j = 0; j < 5; ++j) {
      // Each number tells its row and column: row index 24 with column index 1 gives 24 × 10 + 1 =
      // 241, checked below as the last value of column 2.
      const double v = r * 10 + j;
      records += j == 4 ? std::string("white\0\0\0", 8) : std::string(reinterpret_cast<const char*>(&v), 8);
    }
  WriteFile(folder / "survey.dht", header.text());
  WriteFile(folder / "survey.DAT", records);
  ReadResult error;
  // The header goes in as bytes, but the name must be the real path in the folder, since the
  // records are looked up from it.
  const auto ds = Read(header.bytes(), (folder / "survey.dht").string(), &error);
  ASSERT_TRUE(ds) << error->offset;
  EXPECT_EQ(ds->rowCount, 25);  // 1000 bytes of records of 5 × 8 bytes
  ASSERT_EQ(ds->ColumnCount(), 5);
  EXPECT_EQ(ds->ColumnAt(5)->kind, ColumnKind::Text);
  EXPECT_EQ(ds->ColumnAt(5)->texts[24], "white");
  EXPECT_EQ(ds->ColumnAt(2)->numbers[24], 241);

  // 32-bit counts; flags with bit 2 set are refused; without records nothing is read.
  Bytes128 eeda;
  // The column count is a 4-byte number at 8 in this layout and the flags are at 28. The same 1000
  // bytes of records serve again, as the row size is still 5 × 8.
  eeda.U16(0, 0xEEDA).U16(2, 8).U32(8, 5).U16(28, 0);
  for (int j = 0; j < 5; ++j) eeda.Text(128 + 8 * j, Name8("V" + std::to_string(j)));
  ReadResult eedaError;
  EXPECT_TRUE(Read(eeda.bytes(), (folder / "survey.dht").string(), &eedaError)) << (eedaError ? eedaError->offset : -2);
  eeda.U16(28, 4);
  EXPECT_FALSE(Read(eeda.bytes(), (folder / "survey.dht").string()));
  EXPECT_FALSE(Read(header.bytes(), (folder / "other.dht").string()));
  EXPECT_EQ(gauss::CountGaussRows(7, 8), 0);
}

TEST(GaussRead, RefusesCountsBeyondTheFile) {
  // Builds a 16-byte header with freely chosen counts, followed by `values` reals, so that counts
  // and data can disagree. With 3, 2 and 5 the counts ask for 48 bytes where 40 are present.
  const auto ddd = [](std::uint16_t rows, std::uint16_t columns, int values) {
    Bytes128 f(false, 0);
    f.U16(0, 0xDDDD).U16(2, rows).U16(4, columns).U16(8, 134).U16(14, 0);
    for (int i = 0; i < values; ++i) f.Double(i);
    return f.bytes();
  };
  Bytes128 huge(false, 0);
  // The product of these counts still fits in 64 bits, but eight times it does not, so a plain
  // multiplication to get the byte size would wrap round.
  huge.U16(0, 0xEEDD).U16(2, 134).U32(4, 0xFFFFFFFF).U32(8, 0xFFFFFFFF).U32(12, 0);
  Bytes128 names;
  // 0x10000000 columns with 32-byte names need 2^33 bytes, which in 32-bit arithmetic would come
  // out as 0 and seem to fit.
  names.U16(0, 0xFFFF).U16(2, 0xFFFF).U32(28, 0xABCDEF02).U32(48, 8).U32(80, 1).U32(84, 0x10000000);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"rows × columns beyond the data", ddd(3, 2, 5)},
      {"no rows", ddd(0, 2, 0)},
      {"no columns", ddd(3, 0, 0)},
      {"rows × columns overflowing", huge.bytes()},
      {"names beyond the file", names.bytes()},
      {"an unknown first word", {0x12, 0x34, 0, 0}},
      {"one byte", {0xDD}},
  };
  for (const auto& c : cases) {
    ReadResult error;
    EXPECT_FALSE(Read(c.bytes, "g.fmt", &error)) << c.what;
    // A null data set alone does not prove a refusal, as a reader may also end without an error
    // and without data; the error itself must be there.
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, ExitCode::ReadFailed) << c.what;
  }
}

std::string GaussWrite(TestState& t) { return WrittenBytes(WriteGaussMatrixFile, t.state, "o.fmt", FileType::Gauss); }

TEST(GaussWrite, HeaderValuesAndMissingPattern) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  Add(ds, ColumnKind::Variate, "a").numbers = {1.25, kMissingValue};
  Add(ds, ColumnKind::Text, "note");
  DataColumn& f = Add(ds, ColumnKind::Factor, "f");
  f.levelKind = LevelKind::LevelValues;
  f.levelValues = {10, 20};
  f.levelCount = 2;
  // Codes count from 1 into levelValues, so 2 and 1 must be written as 20 and 10.
  f.numbers = {2, 1};
  const std::string file = GaussWrite(t);
  Bytes128 expected(false, 0);
  // The text column is not counted: 2 rows and 2 columns make 2 × 2 × 8 = 32 bytes.
  expected.U16(0, 0xDDDD).U16(2, 2).U16(4, 2).U16(6, 32).U16(8, 134).U16(14, 0);
  // Row 1 is 1.25 and 20, filling 16 to 31, so row 2 starts at 32 with the missing pattern.
  // Comparing bytes checks that exact pattern, which a comparison of NaN values could not.
  expected.Double(1.25).Double(20).Text(32, std::string("\0\0\0\0\xFF\xFF\xFF\x7F", 8)).Double(10);
  EXPECT_EQ(file, expected.text());

  EXPECT_EQ(t.messages.str(), "Warning: Text column note is left out, as a GAUSS matrix file holds numbers only!\n");

  // Read back: the text column is left out, the missing value comes back missing.
  const auto back = Read({file.begin(), file.end()});
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ColumnCount(), 2);
  EXPECT_EQ(Numbers(*back, 1), (std::vector<double>{1.25, back->missingValue}));
  // The factor comes back as its level values, since the file has no place for codes and levels.
  EXPECT_EQ(Numbers(*back, 2), (std::vector<double>{20, 10}));
}

TEST(GaussWrite, LargeMatrixTakesThe32BitHeaderAndReadsBack) {
  TestState t;
  // 100 rows of 90 columns take 72000 bytes, above the 65534 up to which the writer uses 2-byte
  // counts.
  DataSet& ds = NewSheet(t, 100);
  for (int j = 0; j < 90; ++j) {
    DataColumn& c = Add(ds, ColumnKind::Variate, "c" + std::to_string(j));
    for (int r = 0; r < 100; ++r) c.numbers[static_cast<std::size_t>(r)] = r * 0.1 + j;
  }
  const std::string file = GaussWrite(t);
  Bytes128 header(false, 0);
  header.U32(0, 0x0086EEDD).U32(4, 100).U32(8, 90).U32(12, 72000);
  EXPECT_EQ(file.substr(0, 16), header.text());
  EXPECT_EQ(file.size(), 16u + 72000u);
  const auto back = Read({file.begin(), file.end()});
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ColumnCount(), 90);
  // Exact equality holds even for values such as 0.1, because the 8-byte reals are stored bit for
  // bit.
  for (int j = 0; j < 90; ++j) EXPECT_EQ(Numbers(*back, j + 1), ds.ColumnAt(j + 1)->numbers);
}

// The sheet is built up step by step so that each refusal has one cause. The numeric column is
// added before the full-disk check, so there the failure comes from the sink, and the structure
// kind is changed last.
TEST(GaussWrite, RefusesAndFails) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  MemorySink sink;
  EXPECT_FALSE(WriteGaussMatrixFile(t.state, ds, OutputTarget{"o.fmt", FileType::Gauss}, sink));  // no columns
  Add(ds, ColumnKind::Text, "only");
  EXPECT_FALSE(WriteGaussMatrixFile(t.state, ds, OutputTarget{"o.fmt", FileType::Gauss}, sink));  // nothing numeric
  Add(ds, ColumnKind::Variate, "v");
  EXPECT_FALSE(WritesOnAFullDisk(WriteGaussMatrixFile, t.state, FileType::Gauss));
  ds.structureKind = StructureKind::SymmetricMatrix;
  EXPECT_FALSE(WriteGaussMatrixFile(t.state, ds, OutputTarget{"o.fmt", FileType::Gauss}, sink));
}

}  // namespace
}  // namespace tolvar::converter
