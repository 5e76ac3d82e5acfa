// The other package's spreadsheet file: files built here field by field (both byte
// orders, versions 1 to 3) read into the data set, files our writer makes read back equal,
// and what the reader and the writer refuse.
#include "converter/core/dataset.h"
#include "converter/core/day_numbers.h"
#include "converter/core/driver.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/formats.h"
#include "converter/formats/morvask/morvask_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace tolvar::converter {
namespace {

using namespace testing;
constexpr double kMorvaskMissing = -1e307;

// A file built field by field, in either byte order.
class MvsBuilder {
 public:
  explicit MvsBuilder(bool bigEndian = false) : big_(bigEndian) {}
  MvsBuilder& Int(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    if (big_) u = __builtin_bswap32(u);
    bytes_.append(reinterpret_cast<const char*>(&u), 4);
    return *this;
  }
  MvsBuilder& Real(double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    if (big_) u = __builtin_bswap64(u);
    bytes_.append(reinterpret_cast<const char*>(&u), 8);
    return *this;
  }
  MvsBuilder& Text(const std::string& s) {
    Int(static_cast<std::int32_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  MvsBuilder& Reals(std::initializer_list<double> values) {
    for (double v : values) Real(v);
    return *this;
  }
  // Header: magic, structure, columns, rows, missing value, and the later versions' fields.
  MvsBuilder& Header(int version, int structure, int columns, int rows) {
    Int(mvs::kMagic[version - 1]).Int(structure).Int(columns).Int(rows).Real(kMorvaskMissing);
    if (version >= 2) Int(1);                            // header flag
    if (version >= 3) Int(1).Int(0).Int(0).Int(3);        // locked, trailer flags, reserved, 3 skip bytes
    if (version >= 3) bytes_ += "xyz";
    return *this;
  }
  // A column's common fields: kind, count, name, [description], format, width, [alignment],
  // [date word, read-only word, extra text].
  MvsBuilder& Column(int version, int kind, int count, const std::string& name, int format, int width,
                     const std::string& description = "Described", int dateWord = 64 * 1 + 7) {
    Int(kind).Int(count).Text(name);
    if (version >= 3) Text(description);
    Int(format).Int(width);
    if (version >= 2) Int(2);
    if (version >= 3) Int(dateWord).Int(1).Text("extra");
    return *this;
  }
  std::vector<std::uint8_t> bytes() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::string bytes_;
  bool big_;
};

// Reads a file; the data set, or nothing when the reader refused it.
std::unique_ptr<DataSet> Read(const std::vector<std::uint8_t>& bytes, TestState& t) {
  const ReadResult result = ReadMvsFile(t.state, ByteSource{"t.mvs", bytes});
  if (result) {
    EXPECT_EQ(result->code, ExitCode::ReadFailed);
    return nullptr;
  }
  return std::move(t.state.current);
}
std::unique_ptr<DataSet> Read(const std::vector<std::uint8_t>& bytes) {
  TestState t;
  return Read(bytes, t);
}

// Columns: a variate, a factor with labels, a text column and a restriction.
std::vector<std::uint8_t> ColumnsFile(int version, bool big) {
  MvsBuilder b(big);
  b.Header(version, 1, 4, 3);
  b.Column(version, 4, 3, "Height", 5, 12).Int(2).Reals({1.5, kMorvaskMissing, 40000});
  b.Column(version, 2, 3, "Site", 0, 0).Int(3).Int(0).Int(3);
  if (version >= 2) b.Int(2);
  b.Int(1).Text("A").Text("Bee").Text("C").Reals({1, 3, 2});
  b.Column(version, 3, 3, "Note", 1, 1).Int(5).Text("one").Text("").Text(std::string(120, 'x'));
  b.Int(21).Int(3).Int(0).Int(1).Int(1);
  return b.bytes();
}

TEST(MorvaskRead, ColumnsOfEveryVersionAndByteOrder) {
  for (int version = 1; version <= 3; ++version) {
    SCOPED_TRACE(version);
    TestState t;
    const auto little = Read(ColumnsFile(version, false), t);
    const auto big = Read(ColumnsFile(version, true));
    ASSERT_TRUE(little && big);
    // The 120-character note is cut to what a cell holds, and said once by name.
    EXPECT_EQ(t.messages.str(), "Warning: Texts of column Note longer than 90 characters were cut!\n");
    for (const DataSet* ds : {little.get(), big.get()}) {
      EXPECT_EQ(ds->structureKind, StructureKind::Columns);
      EXPECT_EQ(ds->rowCount, 3);
      EXPECT_EQ(ds->morvaskVersion, version);
      EXPECT_EQ(ds->morvaskHeaderFlag, version >= 2);
      EXPECT_EQ(ds->locked, version >= 3);
      ASSERT_EQ(ds->ColumnCount(), 3);
      const DataColumn& height = *ds->columns[1];
      EXPECT_EQ(height.kind, ColumnKind::Variate);
      EXPECT_EQ(height.name, "Height");
      EXPECT_EQ(height.description, version >= 3 ? "Described" : "");
      EXPECT_EQ(height.decimals, 2);
      EXPECT_EQ(height.width, 12);
      EXPECT_EQ(height.alignment, version >= 2 ? 2 : 0);
      EXPECT_EQ(height.displayFormat, DisplayFormat::Date);
      EXPECT_EQ(height.dateBase, 0);
      if (version >= 3) {
        EXPECT_EQ(height.dateLayout, 7);
        EXPECT_TRUE(height.readOnly);
        EXPECT_EQ(height.extraText, "extra");
        // The date base 1 says the file holds day counts: they are read as spreadsheet day numbers.
        EXPECT_EQ(height.numbers, (std::vector<double>{DayCountToSpreadsheetDay(1.5, kMorvaskMissing), kMorvaskMissing, DayCountToSpreadsheetDay(40000, kMorvaskMissing)}));
      } else {
        EXPECT_EQ(height.numbers, (std::vector<double>{1.5, kMorvaskMissing, 40000}));
      }
      // The factor: labels A, Bee, C; width from the longest label; format 0 shown as labels.
      const DataColumn& site = *ds->columns[2];
      EXPECT_EQ(site.kind, ColumnKind::Factor);
      EXPECT_EQ(site.levelKind, LevelKind::TextLabels);
      EXPECT_EQ(site.levelCount, 3);
      EXPECT_EQ(site.labels, (std::vector<std::string>{"A", "Bee", "C"}));
      EXPECT_EQ(site.labelWidth, 3);
      EXPECT_EQ(site.displayFormat, DisplayFormat::General);
      EXPECT_EQ(site.numbers, (std::vector<double>{1, 3, 2}));
      EXPECT_EQ(site.width, 6);  // the name length + 2
      const DataColumn& note = *ds->columns[3];
      EXPECT_EQ(note.kind, ColumnKind::Text);
      EXPECT_EQ(note.width, 2);  // a width of 1 becomes 2
      EXPECT_EQ(note.levelCount, 5);
      EXPECT_EQ(note.texts[0], "one");
      EXPECT_EQ(note.texts[1], "");
      EXPECT_EQ(note.texts[2], std::string(90, 'x'));
      // The restriction: rows 2 and 3 restricted out.
      EXPECT_FALSE(ds->rows[0].restricted);
      EXPECT_TRUE(ds->rows[1].restricted && ds->rows[2].restricted);
      EXPECT_EQ(ds->restrictedRowCount, 2);
      EXPECT_TRUE(ds->restriction && ds->restrictionPending);
    }
  }
}

TEST(MorvaskRead, StructuresAndTheirRules) {
  // A symmetric matrix of three rows: its last column holds its full length (the part above
  // the diagonal is dropped) or only its lower part.
  for (const bool full : {true, false}) {
    MvsBuilder b;
    b.Header(3, 3, 3, 3).Text("Corr").Int(1);
    b.Column(3, 7, 3, "a", 1, 8).Int(-1).Reals({1, 0.5, 0.25});
    b.Column(3, 7, 2, "b", 1, 8).Int(-1).Reals({1, 0.75});
    if (full) b.Column(3, 7, 3, "c", 1, 8).Int(-1).Reals({9, 9, 1});
    else b.Column(3, 7, 1, "c", 1, 8).Int(-1).Reals({1});
    const auto ds = Read(b.bytes());
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->name, "Corr");
    EXPECT_EQ(ds->namingMode, 1);
    EXPECT_EQ(ds->columns[3]->numbers, (std::vector<double>{1}));
    EXPECT_EQ(ds->columns[2]->numbers, (std::vector<double>{1, 0.75}));
  }
  // A table of the second variant named by classification values; margins.
  {
    MvsBuilder b;
    b.Header(3, 5, 2, 2).Int(2).Int(1).Int(1).Text("T").Int(3).Text("T2");
    b.Column(3, 2, 2, "F", 1, 0).Int(2).Int(2).Int(0).Int(1).Int(0).Reals({10, 20}).Reals({1, 2});
    b.Column(3, 8, 2, "Body", 1, 0).Real(7.5).Int(3).Reals({1, 2});
    const auto ds = Read(b.bytes());
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->tableVariant, 2);
    EXPECT_TRUE(ds->hasMargins && ds->secondTable);
    EXPECT_EQ(ds->secondName, "T2");
    EXPECT_EQ(ds->labelColumnCount, 2);
    EXPECT_EQ(ds->columns[1]->levelKind, LevelKind::LevelValues);
    EXPECT_EQ(ds->columns[2]->alternativeName, "Body");
    EXPECT_EQ(ds->columns[2]->headingValue, 7.5);
    EXPECT_EQ(ds->columns[2]->displayFormat, DisplayFormat::Fixed);  // format 1 with 3 decimals
  }
  // Refused: each file differs from a valid one in one field.
  const auto factor = [](std::initializer_list<double> codes) {
    MvsBuilder b;
    b.Header(2, 1, 1, 4).Column(2, 2, 4, "F", 0, 0).Int(3).Int(0).Int(3).Int(2).Int(1).Text("A").Text("B").Text("C");
    return b.Reals(codes).bytes();
  };
  EXPECT_TRUE(Read(factor({1, 3, 2, kMorvaskMissing})));
  EXPECT_EQ(Read(factor({1, 3, 2, kMorvaskMissing}))->columns[1]->numbers[3], kMorvaskMissing);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } refused[] = {
      {"a factor code above the levels", factor({1, 4, 2, kMorvaskMissing})},
      {"a factor code between levels", factor({1, 2.5, 2, kMorvaskMissing})},
      {"no magic", MvsBuilder().Int(0x12345678).Int(1).Int(1).Int(1).Real(kMorvaskMissing).bytes()},
      {"no rows", MvsBuilder().Header(1, 1, 1, 0).bytes()},
      {"a structure kind of 7", MvsBuilder().Header(1, 7, 1, 1).bytes()},
      {"a matrix name of 41 characters", MvsBuilder().Header(1, 2, 1, 1).Text(std::string(41, 'n')).Int(0).bytes()},
      {"a naming mode of 3 in a matrix", MvsBuilder().Header(1, 2, 1, 1).Text("m").Int(3).bytes()},
      {"a scalar set of two rows", MvsBuilder().Header(1, 6, 1, 2).bytes()},
      {"a matrix column of plain columns", MvsBuilder().Header(1, 1, 1, 1).Column(1, 5, 1, "x", 1, 0).Int(0).Real(1).bytes()},
      {"a column longer than the rows", MvsBuilder().Header(1, 1, 1, 1).Column(1, 4, 2, "x", 1, 0).Int(0).Reals({1, 2}).bytes()},
      {"an empty column name", MvsBuilder().Header(1, 1, 1, 1).Column(1, 4, 1, "", 1, 0).Int(0).Real(1).bytes()},
      {"a display format of 6", MvsBuilder().Header(1, 1, 1, 1).Column(1, 4, 1, "x", 6, 0).Int(0).Real(1).bytes()},
      {"an alignment of 4", MvsBuilder().Header(2, 1, 1, 1).Int(4).Int(1).Text("x").Int(1).Int(0).Int(4).bytes()},
      {"a restriction value of 2", MvsBuilder().Header(1, 1, 1, 2).Int(21).Int(2).Int(0).Int(2).bytes()},
      {"a row count beyond the file", MvsBuilder().Header(1, 1, 1, 0x7FFFFFFF).Column(1, 4, 0, "x", 1, 0).Int(0).bytes()},
      {"a text length beyond the file", MvsBuilder().Header(1, 1, 1, 1).Column(1, 3, 1, "x", 4, 0).Int(0).Int(1 << 30).bytes()},
      {"a level count beyond the file", MvsBuilder().Header(1, 1, 1, 1).Column(1, 2, 1, "x", 1, 0).Int(1 << 30).Int(1 << 30).Int(0).Int(0).bytes()},
  };
  for (const auto& r : refused) EXPECT_FALSE(Read(r.bytes)) << r.what;
}

TEST(MorvaskRead, EveryCutOfAFileIsRefusedCleanly) {
  const auto whole = ColumnsFile(3, false);
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_FALSE(Read(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
}

TEST(MorvaskRead, ColumnsAboveTheLimitAreLeftOut) {
  MvsBuilder b;
  b.Header(1, 1, 300, 1);
  for (int j = 0; j < 300; ++j) b.Column(1, 4, 1, "C" + std::to_string(j), 1, 0).Int(0).Real(j);
  TestState t;
  t.state.columnLimit = 250;
  const auto ds = Read(b.bytes(), t);
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->ColumnCount(), 250);
  EXPECT_NE(t.messages.str().find("Warning Columns above 250 NOT transfered!\n"), std::string::npos);
}

std::string Write(DataSet& ds, int version, TestState& t, bool* ok = nullptr);
std::vector<std::uint8_t> Bytes(const std::string& s);
void ExpectSameColumns(const DataSet& a, const DataSet& b, int version);

std::vector<std::uint8_t> Sample(const std::string& name) {
  const std::string s =
      ReadFile(std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/morvask/tests/testdata" / name);
  return {s.begin(), s.end()};
}

// The sample files: each reads, the byte orders agree, and each written again in its own
// version reads back equal.
TEST(MorvaskRead, SampleFilesReadAndWriteBackEqual) {
  const auto little = Read(Sample("columns_v3.mvs"));
  const auto big = Read(Sample("columns_v3_big.mvs"));
  ASSERT_TRUE(little && big);
  EXPECT_EQ(little->columns[2]->labels, (std::vector<std::string>{"male", "female"}));
  EXPECT_EQ(little->restrictedRowCount, 1);
  const auto symmetric = Read(Sample("symmetric_v2_big.mvs"));
  ASSERT_TRUE(symmetric);
  EXPECT_EQ(symmetric->columns[3]->numbers, (std::vector<double>{1, 0.75}));
  EXPECT_EQ(symmetric->columns[1]->texts[2], "c");
  const auto table = Read(Sample("table_v3.mvs"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->columns[3]->headingValue, 20.0);
  for (const char* name : {"columns_v1.mvs", "columns_v2.mvs", "columns_v3.mvs", "columns_v3_big.mvs",
                           "symmetric_v2_big.mvs", "table_v3.mvs"}) {
    SCOPED_TRACE(name);
    const auto ds = Read(Sample(name));
    ASSERT_TRUE(ds);
    TestState t;
    t.state.settings.dropEmptyRows = false;
    bool ok = false;
    const std::string file = Write(*ds, ds->morvaskVersion, t, &ok);
    ASSERT_TRUE(ok) << t.messages.str();
    const auto back = Read(Bytes(file));
    ASSERT_TRUE(back);
    ExpectSameColumns(*ds, *back, ds->morvaskVersion);
    EXPECT_EQ(back->name, ds->name);
    EXPECT_EQ(back->secondName, ds->secondName);
    EXPECT_EQ(back->namingMode, ds->namingMode);
    EXPECT_EQ(back->tableVariant, ds->tableVariant);
    EXPECT_EQ(back->restrictedRowCount, ds->restrictedRowCount);
    for (std::size_t k = 1; k < ds->columns.size(); ++k)
      EXPECT_EQ(back->columns[k]->headingValue, ds->columns[k]->headingValue);
  }
}

// ---- The writer ---------------------------------------------------------------------------

std::string Write(DataSet& ds, int version, TestState& t, bool* ok) {
  t.state.options.morvaskLevel = version;
  MemorySink sink;
  const bool written = WriteMvsFile(t.state, ds, OutputTarget{"out.mvs", FileType::MorvaskSpreadsheet}, sink);
  if (ok) *ok = written && sink.Close();
  sink.Close();
  return sink.data();
}
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A data set of every column kind of plain columns, read from a built file.
std::unique_ptr<DataSet> Sample() {
  MvsBuilder b;
  b.Header(3, 1, 5, 4);
  b.Column(3, 4, 4, "Height", 5, 12, "Body height", 64 * 2 + 5).Int(2).Reals({1.5, kMorvaskMissing, 4e4, -2});
  b.Column(3, 2, 4, "Site", 1, 0).Int(3).Int(3).Int(3).Int(2).Int(1).Int(4).Reals({1, 2, 3}).Text("A").Text("Bee").Text("C");
  b.Reals({1, 3, 2, kMorvaskMissing});
  b.Column(3, 3, 4, "Note", 4, 20).Int(5).Text("one").Text("").Text("two").Text("three");
  b.Column(3, 22, 4, "Other", 2, 9).Int(-1).Reals({1e-20, 2, 3, 4});
  b.Column(3, -4, 4, "Rows", 3, 6).Int(0).Reals({1, 2, 3, 4});
  return Read(b.bytes());
}

void ExpectSameColumns(const DataSet& a, const DataSet& b, int version) {
  ASSERT_EQ(a.ColumnCount(), b.ColumnCount());
  EXPECT_EQ(a.rowCount, b.rowCount);
  EXPECT_EQ(a.structureKind, b.structureKind);
  for (std::size_t k = 1; k < a.columns.size(); ++k) {
    const DataColumn &x = *a.columns[k], &y = *b.columns[k];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.name, y.name);
    if (version >= 3) {
      EXPECT_EQ(x.description, y.description);
    }
    if (version >= 3 || x.displayFormat != DisplayFormat::Date) {
      EXPECT_EQ(x.displayFormat, y.displayFormat);
    }
    if (version >= 2) {
      EXPECT_EQ(x.alignment, y.alignment);
    }
    EXPECT_EQ(std::min(x.width, version == 1 ? 40 : 60), std::min(y.width, version == 1 ? 40 : 60));
    EXPECT_EQ(x.decimals, y.decimals);
    EXPECT_EQ(x.levelCount, y.levelCount);
    EXPECT_EQ(x.levelValues, y.levelValues);
    EXPECT_EQ(x.labels, y.labels);
    if (version >= 2) {
      EXPECT_EQ(x.levelKind, y.levelKind);
    }
    EXPECT_EQ(x.numbers, y.numbers);
    ASSERT_EQ(x.texts.size(), y.texts.size());
    for (std::size_t i = 0; i < x.texts.size(); ++i) EXPECT_EQ(x.texts[i], y.texts[i]);
    if (version >= 3) {
      EXPECT_EQ(x.dateBase, y.dateBase);
      EXPECT_EQ(x.dateLayout, y.dateLayout);
      EXPECT_EQ(x.readOnly, y.readOnly);
    }
  }
}

TEST(MorvaskWrite, EveryVersionReadsBackEqual) {
  for (int version = 1; version <= 3; ++version) {
    SCOPED_TRACE(version);
    auto ds = Sample();
    ASSERT_TRUE(ds);
    TestState t;
    bool ok = false;
    const std::string file = Write(*ds, version, t, &ok);
    ASSERT_TRUE(ok) << t.messages.str();
    const auto back = Read(Bytes(file));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->morvaskVersion, version);
    ExpectSameColumns(*ds, *back, version);
    // Written again, the file is the same (before version 3 a date column comes back as
    // fixed decimals, and is written so).
    if (version == 3) {
      TestState again;
      EXPECT_EQ(Write(*back, version, again), file);
    }
  }
}

// Characters the file's code page cannot hold (the C1 controls, which it has no bytes for,
// too) are written as "?" and said per column; descriptions and names on a line of their own.
TEST(MorvaskWrite, CharactersOutsideTheCodePageAreSaidPerColumn) {
  auto ds = Sample();
  ASSERT_TRUE(ds);
  ds->columns[1]->description = "Body height \xE2\x89\x88";
  ds->columns[2]->labels[1] = "B\xC2\x81" "e";
  ds->columns[3]->texts.Set(0, "\xC5\x81\xC3\xB3" "d\xC5\xBA");
  TestState t;
  bool ok = false;
  const std::string file = Write(*ds, 3, t, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(t.messages.str(),
            "Warning: Texts with characters that a Morvask file cannot hold (such as \"\xE2\x89\x88\") were written "
            "with \"?\" in their place!\n"
            "Warning: Texts of column Site with characters that a Morvask file cannot hold (such as \"U+0081\") were "
            "written with \"?\" in their place!\n"
            "Warning: Texts of column Note with characters that a Morvask file cannot hold (such as \"\xC5\x81\") were "
            "written with \"?\" in their place!\n");
  const auto back = Read(Bytes(file));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->columns[1]->description, "Body height ?");
  EXPECT_EQ(back->columns[2]->labels[1], "B?e");
  EXPECT_EQ(back->columns[3]->texts[0], "?\xC3\xB3" "d?");
}

TEST(MorvaskWrite, FieldsAsTheFileHoldsThem) {
  auto ds = Sample();
  ASSERT_TRUE(ds);
  DataColumn& height = *ds->columns[1];
  height.decimals = 25;
  height.width = 75;
  TestState t;
  const auto v1 = Read(Bytes(Write(*ds, 1, t)));
  ASSERT_TRUE(v1);
  // Version 1: a date column is written with format 1 (read as fixed with its decimals) and
  // a width of at most 40; decimals of 25 are written as 18.
  EXPECT_EQ(v1->columns[1]->displayFormat, DisplayFormat::SignificantDigits);
  EXPECT_EQ(v1->columns[1]->width, 40);
  EXPECT_EQ(v1->columns[1]->decimals, 18);
  TestState t3;
  const auto v3 = Read(Bytes(Write(*ds, 3, t3)));
  EXPECT_EQ(v3->columns[1]->displayFormat, DisplayFormat::Date);
  EXPECT_EQ(v3->columns[1]->dateBase, 0);  // day counts of the date base 2 were read as spreadsheet days
  EXPECT_EQ(v3->columns[1]->dateLayout, 5);
  EXPECT_EQ(v3->columns[1]->width, 75);
}

TEST(MorvaskWrite, RestrictionEmptyRowsAndMargins) {
  // Rows 2 and 3 of 5 restricted; the third row empty in every column is left out.
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.rowCount = 5;
  ASSERT_TRUE(CreateRowIndex(ds));
  DataColumn* x = NewColumnWithValues(ds, ColumnKind::Variate, "x", 5);
  x->numbers = {1, 2, kMorvaskMissing, 4, 5};
  ds.rows[1].restricted = ds.rows[2].restricted = true;
  ds.restriction = true;
  const std::string file = Write(ds, 3, t);
  MvsBuilder header;
  header.Int(mvs::kMagic[2]).Int(1).Int(2).Int(4);
  ASSERT_EQ(file.substr(0, 16), std::string(reinterpret_cast<const char*>(header.bytes().data()), 16));
  const auto back = Read(Bytes(file));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rowCount, 4);
  EXPECT_EQ(back->columns[1]->numbers, (std::vector<double>{1, 2, 4, 5}));
  std::vector<bool> restricted;
  for (const RowRecord& r : back->rows) restricted.push_back(r.restricted);
  EXPECT_EQ(restricted, (std::vector<bool>{false, true, false, false}));

  // A table with margins: each classifying factor gets the level "Margin" whose value is the
  // new level count; read back and written again it gets no second margin.
  MvsBuilder b;
  b.Header(2, 5, 2, 3).Int(1);
  b.Column(2, 2, 3, "F", 1, 0).Int(2).Int(2).Int(2).Int(2).Int(0).Int(1).Reals({5, 6}).Text("a").Text("b").Reals({1, 2, 1});
  b.Column(2, 8, 3, "B", 1, 0).Int(0).Reals({1, 2, 3});
  auto table = Read(b.bytes());
  ASSERT_TRUE(table);
  table->hasMargins = true;
  TestState tw;
  const auto margined = Read(Bytes(Write(*table, 3, tw)));
  ASSERT_TRUE(margined);
  const DataColumn& f = *margined->columns[1];
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_EQ(f.levelValues, (std::vector<double>{5, 6, 3}));
  EXPECT_EQ(f.labels.back(), "Margin");
  TestState again;
  const auto twice = Read(Bytes(Write(*margined, 3, again)));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->columns[1]->levelCount, 3);
}

// What the reader would refuse is not written: the writer says why and writes nothing.
TEST(MorvaskWrite, RefusesWhatTheFileCannotHold) {
  const auto refusal = [](auto change) {
    auto ds = Sample();
    change(*ds);
    TestState t;
    bool ok = true;
    const std::string file = Write(*ds, 3, t, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(file.empty());
    return t.messages.str();
  };
  EXPECT_NE(refusal([](DataSet& ds) { ds.columns[2]->numbers[0] = 2.5; }).find("factor Site holds a code"),
            std::string::npos);
  EXPECT_NE(refusal([](DataSet& ds) {
              for (std::size_t k = 1; k < ds.columns.size(); ++k)
                for (double& v : ds.columns[k]->numbers) v = kMorvaskMissing;
              for (std::size_t k = 1; k < ds.columns.size(); ++k)
                if (IsTextKind(ds.columns[k]->kind))
                  for (std::size_t i = 0; i < ds.columns[k]->texts.size(); ++i) ds.columns[k]->texts.Set(i, "");
            }).find("holds no data"),
            std::string::npos);
  EXPECT_NE(refusal([](DataSet& ds) { ds.columns[1]->kind = ColumnKind::MatrixColumn; }).find("does not belong"),
            std::string::npos);
  EXPECT_NE(refusal([](DataSet& ds) {
              ds.structureKind = StructureKind::Matrix;
              ds.name.clear();
            }).find("no name"),
            std::string::npos);
}

// The driver: a text file to ".mvs" with /v=1, and the ".mvs" file back to text.
TEST(MorvaskWrite, ConvertsThroughTheDriver) {
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b,name\n1,2.5,x\n3,,y\n");
  const FormatRegistry formats = BuiltInFormats();
  std::ostringstream messages;
  const DriverSettings settings{folder / "w.err"};
  std::vector<std::string> args = {(folder / "in.csv").string(), (folder / "out.mvs/v=1").string()};
  ASSERT_EQ(SheetmillMain(args, messages, formats, settings), 0) << messages.str();
  const std::string mvs = ReadFile(folder / "out.mvs");
  ASSERT_GE(mvs.size(), 4u);
  EXPECT_EQ(std::memcmp(mvs.data(), "\x03\x87\x2D\x03", 4), 0);
  args = {(folder / "out.mvs").string(), (folder / "back.csv").string()};
  ASSERT_EQ(SheetmillMain(args, messages, formats, settings), 0) << messages.str();
  const std::string back = ReadFile(folder / "back.csv");
  EXPECT_NE(back.find("2.5"), std::string::npos) << back;
  EXPECT_NE(back.find("y"), std::string::npos) << back;

  // A damaged file: exit code 5.
  WriteFile(folder / "bad.mvs", mvs.substr(0, mvs.size() - 3));
  args = {(folder / "bad.mvs").string(), (folder / "bad.csv").string()};
  EXPECT_EQ(SheetmillMain(args, messages, formats, settings), static_cast<int>(ExitCode::ReadFailed));
}

}  // namespace
}  // namespace tolvar::converter
