// S-PLUS binary data files built here component by component, in both byte orders: data
// frames (numbers, logicals, texts, factors, dates, row names), matrices with and without
// dimnames, the columns that are skipped, and files whose counts, lengths and offsets
// point outside the file.
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/splus/splus_format.h"
#include "converter/formats/splus/tests/splus_file_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar::converter {
namespace {

using namespace testing;

// A data frame of every column kind the reader knows, and three it skips.
std::vector<Part> MixedFrame() {
  // The columns read hold two to five values and row.names holds six, so each of them ends in rows
  // the file gives no value for. RefusesBrokenFiles depends on the three outer components, their
  // names and their order: changing any of them moves the positions it patches.
  return {
      Structure(".Data", 6,
                {Doubles("weight.", {1.5, -2.25, 1e308, std::nan(""), INFINITY}),
                 Ints("count", 2, {7, kNa, -3}),
                 Ints("ok", 1, {1, 0, kNa, 5}),
                 Floats("ratio", {0.5f, 2.0f}),
                 Texts("town", {"  Bern ", "Zug", "Chur"}),
                 Factor("soil", {2, 1, kNa, 0, 100000}, {"clay", "sand"}),
                 Structure("sown", 21, {Ints(".Data", 2, {0, 1, -1, kNa}), Texts("class", {"dates"})}),
                 Structure("cut", 21,
                           {Ints(".Data", 2, {0, 31}),
                            Structure("origin", 21, {Doubles(".Data", {15, 6, 2001})}),
                            Texts("class", {"dates"})}),
                 {"z", 7, 1, [](SdBuilder& b) { b.Double(1); b.Double(2); }, {}},
                 Structure("inner", 6, {Doubles("a", {1})}),
                 Structure("other", 21, {Ints(".Data", 2, {1}), Texts("class", {"ordered.thing"})})}),
      Texts("row.names", {"r1", "r2", "r3", "r4", "r5", "r6"}),
      Texts("class", {"data.frame"}),
  };
}

// The reference points into the data set, so it lasts only as long as the caller keeps that data
// set alive.
const DataColumn& Column(const DataSet& ds, std::string_view name) {
  for (const auto& c : ds.columns)
    if (c->name == name) return *c;
  // ADD_FAILURE records the failure and lets the test run on, so something must still be returned;
  // the first column serves, which needs a data set with at least one.
  ADD_FAILURE() << "no column " << name;
  return *ds.columns.front();
}

std::string Cell(const DataSet& ds, const DataColumn& c, std::int64_t row) {
  return GetCellText(ds, c.position, row).value_or("?");
}

// Null means the file was refused. The outcome goes to error whenever the caller passes one, also
// after a successful read, where it is empty.
std::unique_ptr<DataSet> Read(const std::vector<std::uint8_t>& bytes, const std::string& name = "t.sd",
                              ReadResult* error = nullptr) {
  TestState t;
  const ReadResult result = ReadSplusDataFile(t.state, ByteSource{name, bytes});
  if (error) *error = result;
  if (result) return nullptr;
  // The state dies with this call, so the data set is moved out of it first.
  return std::move(t.state.current);
}

TEST(SplusRead, DataFrameInBothByteOrders) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const auto ds = Read(SdBuilder(big).File(MixedFrame()));
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->structureKind, StructureKind::Columns);
    EXPECT_EQ(ds->rowCount, 6);  // the row names are longer than every column
    std::vector<std::string> names;
    for (const auto& c : ds->columns) names.push_back(c->name);
    // The row index and the row names come ahead of the data columns, "weight." loses its dot, and
    // z, inner and other leave no gap.
    EXPECT_EQ(names, (std::vector<std::string>{"Row", "RowName", "weight", "count", "ok", "ratio", "town", "soil", "sown",
                                               "cut"}));
    const DataColumn& rowName = Column(*ds, "RowName");
    EXPECT_EQ(rowName.kind, ColumnKind::TextRowLabels);
    EXPECT_EQ(rowName.texts[5], "r6");
    const double M = ds->missingValue;
    // 1e308 is lowered to 9.99999e307, NaN and infinity become missing, and the sixth M is the row
    // past the column's five values.
    EXPECT_EQ(Column(*ds, "weight").numbers, (std::vector<double>{1.5, -2.25, 9.99999e307, M, M, M}));
    EXPECT_EQ(Column(*ds, "count").numbers, (std::vector<double>{7, M, -3, M, M, M}));
    // A logical that is neither 0 nor kNa counts as true, so the stored 5 reads as 1.
    EXPECT_EQ(Column(*ds, "ok").numbers, (std::vector<double>{1, 0, M, 1, M, M}));
    // 0.5 and 2 are exact in single precision, so they can be compared as doubles without a
    // tolerance.
    EXPECT_EQ(Column(*ds, "ratio").numbers, (std::vector<double>{0.5, 2, M, M, M, M}));
    const DataColumn& town = Column(*ds, "town");
    EXPECT_EQ(town.kind, ColumnKind::Text);
    EXPECT_EQ(town.texts[0], "Bern");
    EXPECT_EQ(town.texts[3], "");
    // Bern, Zug, Chur and the empty text of the last three rows make four different texts.
    EXPECT_EQ(town.levelCount, 4);
    const DataColumn& soil = Column(*ds, "soil");
    EXPECT_EQ(soil.kind, ColumnKind::Factor);
    EXPECT_EQ(soil.labels, (std::vector<std::string>{"clay", "sand"}));
    EXPECT_EQ(soil.levelKind, LevelKind::TextLabels);
    // Codes 0 and 100000 become missing just as kNa does. The 100000 does not count as a highest
    // code either, or the two labels would be too few and would be dropped.
    EXPECT_EQ(soil.numbers, (std::vector<double>{2, 1, M, M, M, M}));
    EXPECT_EQ(Cell(*ds, soil, 0), "sand");
    // Days from 1 January 1960 (spreadsheet day 21916): days before the origin are dates too.
    const DataColumn& sown = Column(*ds, "sown");
    EXPECT_EQ(sown.displayFormat, DisplayFormat::Date);
    // Stored days 0, 1 and -1 are added to 21916; only kNa and the two rows past the end are
    // missing.
    EXPECT_EQ(sown.numbers, (std::vector<double>{21916, 21917, 21915, M, M, M}));
    const DataColumn& cut = Column(*ds, "cut");
    EXPECT_EQ(Cell(*ds, cut, 0), "15/06/2001");
    // The origin is stored as day, month, year. 31 days after 15 June is 16 July: 15 days reach 30
    // June and 16 remain.
    EXPECT_EQ(Cell(*ds, cut, 1), "16/07/2001");
    // Widths: digits + 3, at least the name + 2.
    EXPECT_EQ(Column(*ds, "weight").width, 15);
    // Here the name decides: five letters + 2 = 7. For "weight" the name would give only 8, so its
    // digits decide.
    EXPECT_EQ(Column(*ds, "count").width, 7);
  }
}

TEST(SplusRead, MatrixWithAndWithoutDimnames) {
  const auto values = [] { return Doubles(".Data", {1, 2, 3, 4, 5, 6}); };
  {
    // The data set takes its name from the path, without the directory and the ending.
    const auto ds = Read(SdBuilder(false).File({values(), Ints(".Dim", 2, {3, 2})}), "some/dir/mymat.sd");
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->structureKind, StructureKind::Matrix);
    EXPECT_EQ(ds->name, "mymat");
    EXPECT_EQ(ds->namingMode, 0);
    ASSERT_EQ(ds->ColumnCount(), 2);
    EXPECT_EQ(ds->ColumnAt(1)->name, "1");
    EXPECT_EQ(ds->ColumnAt(1)->kind, ColumnKind::MatrixColumn);
    // Values are stored column by column: with 3 rows, 1 to 3 fill the first column and 4 to 6 the
    // second.
    EXPECT_EQ(ds->ColumnAt(2)->numbers, (std::vector<double>{4, 5, 6}));
  }
  {
    const auto ds = Read(SdBuilder(true).File(
        {values(), Ints(".Dim", 2, {3, 2}),
         Structure(".Dimnames", 6, {Texts("", {"a", "b", "c"}), Texts("", {"left", "right."})})}));
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->namingMode, 2);
    // The row names take position 1, so the two matrix columns move to positions 2 and 3.
    ASSERT_EQ(ds->ColumnCount(), 3);
    EXPECT_EQ(ds->ColumnAt(1)->name, "RowName");
    EXPECT_EQ(ds->ColumnAt(1)->texts[2], "c");
    EXPECT_EQ(ds->ColumnAt(3)->name, "right");
    EXPECT_EQ(ds->ColumnAt(3)->numbers, (std::vector<double>{4, 5, 6}));
  }
}

// A text or row name keeps its first 90 characters (never part of one); a column whose texts
// lost more than blanks says so once, by name.
TEST(SplusRead, TextsCutTo90CharactersAreSaidByColumn) {
  for (const TextCutCase& c : TextCutCases(false)) {
    SCOPED_TRACE(c.what);
    TestState t;
    // The setting must be in place before the read, which is when texts are trimmed and cut.
    t.state.settings.trimTexts = c.trim;
    const auto bytes = SdBuilder(false).File({Structure(".Data", 6, {Texts("note", {c.stored, "short"})}),
                                              Texts("row.names", {c.stored, "second"}), Texts("class", {"data.frame"})});
    ASSERT_FALSE(ReadSplusDataFile(t.state, ByteSource{"t.sd", bytes}));
    const DataSet& ds = *t.state.current;
    EXPECT_EQ(ds.ColumnAt(1)->texts[0], c.kept);
    EXPECT_EQ(ds.ColumnAt(2)->texts[0], c.kept);
    EXPECT_EQ(ds.ColumnAt(2)->texts[1], "short");
    // The whole output is compared, so a repeated or extra warning fails too; the row names'
    // warning comes before the column's.
    EXPECT_EQ(t.messages.str(), c.cut ? TextCutWarning("RowName") + TextCutWarning("note") : "");
  }
}

TEST(SplusRead, FactorLabelsOfAnotherCountLeaveCodes) {
  // Code 3 has no label among the two given, so the labels are dropped and the level count comes
  // from the highest code.
  const auto ds = Read(SdBuilder(false).File({Structure(".Data", 6, {Factor("f", {1, 3, 3}, {"a", "b"})}),
                                              Texts("class", {"data.frame"})}));
  ASSERT_TRUE(ds);
  const DataColumn& f = *ds->ColumnAt(1);
  EXPECT_EQ(f.levelKind, LevelKind::CodesOnly);
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_TRUE(f.labels.empty());
  // A factor alone gives the rows from its codes.
  EXPECT_EQ(ds->rowCount, 3);
}

TEST(SplusRead, ColumnLimitKeepsTheFirstColumns) {
  TestState t;
  // Three columns and the row names compete for two places: a and b are kept, and c is named by
  // the warning.
  t.state.columnLimit = 2;
  const auto bytes = SdBuilder(false).File({Structure(".Data", 6, {Doubles("a", {1}), Doubles("b", {2}), Doubles("c", {3})}),
                                            Texts("row.names", {"x"}), Texts("class", {"data.frame"})});
  ASSERT_FALSE(ReadSplusDataFile(t.state, ByteSource{"t.sd", bytes}));
  EXPECT_EQ(t.messages.str(), "Warning Columns above 2 NOT transfered!\n");
  ASSERT_EQ(t.state.current->ColumnCount(), 2);
  EXPECT_EQ(t.state.current->ColumnAt(2)->name, "b");  // no room for the row names
}

// Files that break one rule each; every one is refused without a crash.
TEST(SplusRead, RefusesBrokenFiles) {
  const std::vector<std::uint8_t> good = SdBuilder(false).File(MixedFrame());
  // The unpatched file must read, or the refusals below would prove nothing about the patched
  // word.
  ASSERT_TRUE(Read(good));
  // Each call patches a fresh copy, leaving the good file intact. The four bytes are written in
  // the machine's own order, which has to be little-endian to match the file.
  const auto with = [&](std::size_t at, std::int32_t v) {
    std::vector<std::uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  // The names block starts at byte 20 and takes 6 + 10 + 6 = 22 bytes with its terminating zeros.
  // From byte 42 come three tables of three 4-byte words: modes (0 to 2), lengths (3 to 5) and
  // offsets (6 to 8). The row names' offset is word 7, at 42 + 28 = 70.
  const std::size_t namesLength = 16, tables = 20 + 22;  // ".Data", "row.names", "class"
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"header", with(0, 0x53000000)},
      {"format word", with(8, 22)},
      {"no components", with(12, 0)},
      {"more components than the file holds", with(12, 0x10000000)},
      {"names block past the end", with(namesLength, 0x7FFFFFF0)},
      {"names block above the limit", with(namesLength, 160'000'001)},
      {".Data not a list", with(tables, 4)},
      {"row names past the end", with(tables + 4 * 7, 0x7FFFFFF0)},
      {"columns table past the end", with(tables + 4 * 3, 0x10000000)},
      {"offset past the end", with(tables + 4 * 6, 0x7FFFFFF0)},
      {"negative length", with(tables + 4 * 4, -5)},
      {"class offset past the end", with(tables + 4 * 8, 0x7FFFFFF0)},
  };
  for (const auto& c : cases) {
    ReadResult error;
    EXPECT_FALSE(Read(c.bytes, "t.sd", &error)) << c.what;
    // Stops the test when there is no error, since the next line looks inside it.
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, ExitCode::ReadFailed) << c.what;
  }
  // Every shorter file is refused or read, never more.
  for (std::size_t n = 0; n < good.size(); ++n) Read({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)});
}

// The first shape asks for 10,000,000,000 cells, more than 32 bits can count, from a file holding
// two values; the others have a negative row count and a single dimension.
TEST(SplusRead, MatrixLargerThanTheFileIsRefused) {
  for (const auto& dim : {std::vector<std::int32_t>{100000, 100000}, {-1, 2}, {3}}) {
    ReadResult error;
    EXPECT_FALSE(Read(SdBuilder(false).File({Doubles(".Data", {1, 2}), Ints(".Dim", 2, dim)}), "m.sd", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ExitCode::ReadFailed);
  }
}

}  // namespace
}  // namespace tolvar::converter
