// The WQ1 writer: what it writes reads back equal through our reader and through libwps'
// wks2csv (gnumeric's ssconvert reads no WQ1 file, not even Quattro's own); the layout of
// its records; the row limit.
#include "converter/core/tests/test_support.h"
#include "converter/formats/lotus/tests/lotus_test_support.h"
#include "converter/formats/quattro/quattro_format.h"

namespace tolvar::converter::testing {
namespace {

using testing::M;

// Names, a fixed-decimals variate, a date variate, a text column and a labelled factor.
void FillMixed(DataSet& ds) {
  DataColumn& name = Add(ds, ColumnKind::Text, "Name");
  DataColumn& yield = Add(ds, ColumnKind::Variate, "Yield");
  // With plain names off, the writer turns these settings into name suffixes: "Yield:2" here,
  // "Sown:D" for the date column and "Site!" for the factor. The read-back tests rely on them,
  // since the format of a column travels in its name cell.
  yield.displayFormat = DisplayFormat::Fixed;
  yield.decimals = 2;
  DataColumn& sown = Add(ds, ColumnKind::Variate, "Sown");
  sown.displayFormat = DisplayFormat::Date;
  DataColumn& site = Add(ds, ColumnKind::Factor, "Site");
  // TextLabels makes the writer store the label in each cell, not the code, so code 2 becomes the
  // text "north".
  site.levelKind = LevelKind::TextLabels;
  site.labels = {"south", "north", "Zürich"};
  site.levelCount = 3;
  // The accented letters exist in Windows-1252 and so survive the trip. The two spaces in the last
  // name do not: they come back as one.
  const char* names[] = {"Anna", "Zoë", "O'Brien", "Bo  Li"};
  for (std::int32_t i = 0; i < ds.rowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    name.texts.Set(k, names[i % 4]);
    // Rows 2 and 7 of nine are missing and get no cell. The other values step by an eighth, which
    // a double holds exactly, so they can be compared with plain equality.
    yield.numbers[k] = i % 5 == 2 ? M : 1.25 + i * 0.125;
    sown.numbers[k] = 36526 + i;
    // Codes count from 1 and index the labels at code - 1; rows 0, 1 and 2 get 1, 2 and 3, then
    // the cycle restarts.
    site.numbers[k] = 1 + i % 3;
  }
}

// Writes the state's current data set, so a test must fill the sheet that NewSheet made in the
// same state. A failed write is recorded, but the bytes produced so far are still returned.
std::string Write(TestState& t) {
  MemorySink sink;
  EXPECT_TRUE(WriteQuattroFile(t.state, *t.state.current, OutputTarget{"out.wq1", FileType::Quattro}, sink));
  sink.Close();
  return sink.data();
}

TEST(QuattroWrite, ReadsBackEqual) {
  TestState t;
  DataSet& ds = NewSheet(t, 9);
  FillMixed(ds);
  const std::string file = Write(t);

  TestState back;
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  // The reader returns an error or nothing, so a false result means success.
  ASSERT_FALSE(ReadQuattroFile(back.state, Source(bytes, "out.wq1"))) << back.messages.str();
  ASSERT_TRUE(back.state.current);
  const DataSet& read = *back.state.current;
  ASSERT_EQ(read.ColumnCount(), 4);
  EXPECT_EQ(read.rowCount, 9);
  const DataColumn &name = *read.ColumnAt(1), &yield = *read.ColumnAt(2), &sown = *read.ColumnAt(3),
                   &site = *read.ColumnAt(4);
  EXPECT_EQ(name.name, "Name");
  EXPECT_EQ(yield.name, "Yield");
  EXPECT_EQ(yield.displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(yield.decimals, 2);
  EXPECT_EQ(sown.displayFormat, DisplayFormat::Date);
  ASSERT_TRUE(site.IsFactor());
  for (std::int32_t i = 0; i < 9; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Rows 3 and 7 hold the name with two spaces, so their expected text is adjusted to the single
    // space that comes back.
    EXPECT_EQ(name.texts[k], ds.ColumnAt(1)->texts[k] == "Bo  Li" ? "Bo Li" : ds.ColumnAt(1)->texts[k]) << i;
    EXPECT_EQ(yield.numbers[k], ds.ColumnAt(2)->numbers[k]) << i;
    EXPECT_EQ(sown.numbers[k], ds.ColumnAt(3)->numbers[k]) << i;
    // Labels are compared, not codes, so the test does not depend on how the reader numbers the
    // levels. The range check comes first because code - 1 indexes the labels, and a code of 0
    // would wrap around.
    const auto code = static_cast<std::size_t>(site.numbers[k]);
    ASSERT_TRUE(code >= 1 && code <= site.labels.size()) << i;
    EXPECT_EQ(site.labels[code - 1], ds.ColumnAt(4)->labels[static_cast<std::size_t>(ds.ColumnAt(4)->numbers[k]) - 1]);
  }
}

// Characters Windows-1252 cannot hold (the C1 controls, which it has no bytes for, too) are
// written as "?" and said per column; the names row on a line of its own.
TEST(QuattroWrite, CharactersOutsideWindows1252AreSaidPerColumn) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  DataColumn& place = Add(ds, ColumnKind::Text, "Place\xE2\x84\x96");
  // The literal is split before "d" because a hex escape takes in every hex digit that follows it.
  // The same holds for the "b" in the label below.
  place.texts.Set(0, "\xC5\x81\xC3\xB3" "d\xC5\xBA");
  place.texts.Set(1, "Z\xC3\xBCrich");
  DataColumn& code = Add(ds, ColumnKind::Factor, "Code");
  code.levelKind = LevelKind::TextLabels;
  code.labels = {"a\xC2\x81" "b", "c"};
  code.levelCount = 2;
  code.numbers = {1, 2};
  const std::string file = Write(t);
  // The order follows the writing: the names row first, without a column name, then the columns as
  // their cells are met. Each line quotes one sample, and a control character is shown by its code
  // point.
  EXPECT_EQ(t.messages.str(),
            "Warning: Texts with characters that a WQ1 file cannot hold (such as \"\xE2\x84\x96\") were written with "
            "\"?\" in their place!\n"
            "Warning: Texts of column Place\xE2\x84\x96 with characters that a WQ1 file cannot hold (such as "
            "\"\xC5\x81\") were written with \"?\" in their place!\n"
            "Warning: Texts of column Code with characters that a WQ1 file cannot hold (such as \"U+0081\") were "
            "written with \"?\" in their place!\n");
  TestState back;
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  ASSERT_FALSE(ReadQuattroFile(back.state, Source(bytes, "out.wq1"))) << back.messages.str();
  const DataSet& read = *back.state.current;
  // One "?" stands for each character, not for each of its two UTF-8 bytes, and the letter between
  // them that Windows-1252 does hold is kept.
  EXPECT_EQ(read.ColumnAt(1)->texts[0], "?\xC3\xB3" "d?");
  EXPECT_EQ(read.ColumnAt(1)->texts[1], "Z\xC3\xBCrich");
  EXPECT_EQ(read.ColumnAt(2)->labels[0], "a?b");
}

// The declared range is columns 0 to n - 1 and rows 0 to n; the first column is column A;
// labels carry their length and end in a zero byte.
TEST(QuattroWrite, RecordLayout) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  DataColumn& a = Add(ds, ColumnKind::Variate, "A");
  DataColumn& b = Add(ds, ColumnKind::Text, "B");
  // The missing value here and the empty text below produce no record, so two columns of two rows
  // give only one number and one label.
  a.numbers = {1.5, M};
  b.texts.Set(0, "x");
  b.texts.Set(1, "");
  // Keeps suffixes out of the name cells, so that their exact bytes can be checked below.
  t.state.options.plainNames = true;
  const std::string file = Write(t);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  lotus::RecordStream records(bytes);
  std::vector<lotus::Record> all;
  while (const auto r = records.Next()) all.push_back(*r);
  EXPECT_FALSE(records.truncated());
  ASSERT_EQ(all.size(), 7u);  // BOF, RANGE, two names, one number, one label, EOF
  EXPECT_EQ(lotus::U16(all[0].body, 0), quattro::kWq1Version);
  EXPECT_EQ(all[1].type, lotus::rec::kRange);
  const lotus::Bounds range = lotus::ReadBounds(all[1], false);
  // The last row is 2, not 1, because the names take row 0 and the two data rows follow.
  EXPECT_EQ(std::vector<int>({range.firstColumn, range.firstRow, range.lastColumn, range.lastRow}),
            std::vector<int>({0, 0, 1, 2}));
  const std::string nameA(reinterpret_cast<const char*>(all[2].body.data()), all[2].body.size());
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  // The nine bytes are the format byte, column and row as two-byte words, the apostrophe, the
  // count 1, "A" and the closing zero.
  EXPECT_EQ(nameA, std::string("\xFF\0\0\0\0'\1A\0", 9));
  EXPECT_EQ(all[3].body[1], 1);  // B's name in column B
  EXPECT_EQ(all[4].type, lotus::rec::kNumber);
  // Words are stored low byte first after the format byte, so bytes 1 and 3 are the low halves of
  // column and row. Data row 0 lands in file row 1.
  EXPECT_EQ(std::vector<int>({all[4].body[1], all[4].body[3]}), std::vector<int>({0, 1}));
  const std::string labelX(reinterpret_cast<const char*>(all[5].body.data()), all[5].body.size());
  EXPECT_EQ(labelX, std::string("\xFF\1\0\1\0'\1x\0", 9));
  EXPECT_EQ(all[6].type, lotus::rec::kEof);
}

// libwps' wks2csv reads the written file with the cells we wrote.
TEST(QuattroWrite, OtherReaderReadsTheSameCells) {
  if (!HaveWks2csv()) GTEST_SKIP() << "needs libwps-tools (wks2csv); scripts/setup installs it";
  TestState t;
  DataSet& ds = NewSheet(t, 9);
  FillMixed(ds);
  const std::string file = Write(t);
  TempFolder folder;
  WriteFile(folder / "out.wq1", file);
  const quattro::Notebook book = std::get<quattro::Notebook>(
      quattro::ReadNotebook(Source(std::vector<std::uint8_t>(file.begin(), file.end()), "out.wq1"), "out.wq1"));
  const CellMap ours = OurCells(book.cells);
  // Keys are row, then column, both from 0. These are raw cells, so the name suffixes are still
  // there; row 2 is data row 1, whose code 2 is "north".
  EXPECT_EQ(ours.at({0, 1}), "Yield:2");
  EXPECT_EQ(ours.at({0, 3}), "Site!");
  EXPECT_EQ(ours.at({2, 3}), "north");
  ExpectSameCells(ours, OutsideCells(OutsideReader::Wks2csv, folder / "out.wq1", folder.path()), {}, "out.wq1");
}

// A real Lotus worksheet converted to WQ1 by the program, and read again.
TEST(QuattroWrite, ConvertsLotusToWq1) {
  TempFolder folder;
  const std::string input =
      (std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/lotus/tests/testdata/write_L2.wk1").string();
  ConverterRun run = RunConverter({input, (folder / "out.wq1").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  run = RunConverter({(folder / "out.wq1").string(), (folder / "out.csv").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  const std::string csv = ReadFile(folder / "out.csv");
  EXPECT_NE(csv.find("41689"), std::string::npos) << csv;
  EXPECT_NE(csv.find("sheetjs"), std::string::npos) << csv;
}

TEST(QuattroWrite, RowLimit) {
  // The limit counts data rows without the names row and is itself allowed. One row more is
  // refused before any record is written.
  for (const std::int32_t rows : {8192, 8193}) {
    TestState t;
    DataSet& ds = NewSheet(t, rows);
    DataColumn& v = Add(ds, ColumnKind::Variate, "V");
    for (std::int32_t i = 0; i < rows; ++i) v.numbers[static_cast<std::size_t>(i)] = i;
    MemorySink sink;
    // Called directly, since the Write helper expects success and one of these two cases must
    // fail.
    const bool written = WriteQuattroFile(t.state, ds, OutputTarget{"big.wq1", FileType::Quattro}, sink);
    EXPECT_EQ(written, rows == 8192);
    EXPECT_EQ(t.messages.str(),
              rows == 8192 ? "" : "Error: Spreadsheet has more rows than a Quattro file can handle (8192)!\n");
  }
}

}  // namespace
}  // namespace tolvar::converter::testing
