// Writing Excel workbooks: the records chosen for numbers, the Excel 5/95 and Excel 97
// variants, round trips through our reader, and independent readers (xlrd, olefile,
// ssconvert) opening what we write.
#include "converter/core/cell_text.h"
#include "converter/core/dataset.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_bytes.h"
#include "converter/formats/excel/biff_records.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using namespace testing;
using testing::M;

// Writes the state's current data set into memory and returns the bytes. `path` only names the
// target, so a test that needs a file on disk writes these bytes itself. Messages of the write
// stay in `t.messages`, where the tests compare them word for word.
std::vector<std::uint8_t> Write(TestState& t, const std::string& path = "out.xls") {
  MemorySink sink;
  OutputTarget target{path, FileType::Excel};
  EXPECT_TRUE(WriteExcelFile(t.state, *t.state.current, target, sink));
  sink.Close();
  return {sink.data().begin(), sink.data().end()};
}

// The records of the first worksheet in a written workbook.
std::vector<excel::Record> SheetRecords(const std::vector<std::uint8_t>& stream) {
  // Two passes are needed because a workbook stream holds the globals first and the sheet after
  // them.
  excel::RecordStream globals(stream);
  excel::Record r;
  std::uint32_t sheet = 0;
  // The globals end at their own EOF record. A BOUNDSHEET record among them holds, in its first
  // four bytes, the stream offset at which the sheet's records begin.
  while (globals.Next(r) && r.type != excel::rec::kEof)
    if (r.type == excel::rec::kBoundSheet) sheet = U32At(r.body, 0);
  std::vector<excel::Record> records;
  // The second pass starts at that offset. The list keeps the sheet's BOF record but not its EOF.
  excel::RecordStream s(stream, sheet);
  while (s.Next(r) && r.type != excel::rec::kEof) records.push_back(r);
  return records;
}

TEST(ExcelWrite, NumbersGoIntoRkRecordsWhereTheyFit) {
  TestState t;
  // The values cover the RK forms: a double with few mantissa bits (1, 2.5, -3), a number stored
  // times 100 (0.01) and a whole number too long for the short double (123456789). 0.07 times 100
  // is slightly more than 7 in doubles, and 1e300 needs more mantissa bits than an RK value has,
  // so both are expected as NUMBER records.
  const std::vector<double> values = {1, 2.5, 0.01, 123456789, 0.07, -3, 1e300};
  DataSet& ds = NewSheet(t, static_cast<std::int32_t>(values.size()));
  Add(ds, ColumnKind::Variate, "v").numbers = values;
  // The second column repeats the first, so each row has two neighbouring cells of the same form.
  // That is what lets RK values join into one MULRK.
  DataColumn& twin = Add(ds, ColumnKind::Variate, "w");
  twin.numbers = values;
  const auto file = Write(t);
  // Starts as the opposite of the expected answer, so the check below proves that the call has set
  // it.
  bool biff8 = true;
  const auto stream = excel::WorkbookStream(file, biff8);
  ASSERT_TRUE(stream.has_value());
  EXPECT_FALSE(biff8);
  // Row by row: one MULRK for two RK values, a NUMBER for values without an RK form.
  std::vector<std::string> cells;
  for (const excel::Record& r : SheetRecords(*stream)) {
    // Cell records begin with their row number. The data start at row 1, since row 0 holds the
    // column names.
    if (U16At(r.body, 0) == 0 && r.type != excel::rec::kBof) continue;  // the names row
    // A MULRK body is row (2 bytes), first column (2), then a format index (2) and an RK value (4)
    // for each cell, which puts the two values at offsets 6 and 12.
    if (r.type == excel::rec::kMulRk) cells.push_back(Sprintf("MULRK %08X %08X", U32At(r.body, 6), U32At(r.body, 12)));
    // A NUMBER body has row, column and format index before its double, so that too starts at
    // offset 6.
    if (r.type == excel::rec::kNumber) cells.push_back(Sprintf("NUMBER %.17g", F64At(r.body, 6)));
  }
  // The two low bits of an RK value are flags: bit 0 means divided by 100, bit 1 means a whole
  // number in the upper 30 bits. So 3FF00001 is 1.0 / 100 = 0.01, and 1D6F3456 shifted right by
  // two is 123456789.
  EXPECT_EQ(cells, (std::vector<std::string>{"MULRK 3FF00000 3FF00000", "MULRK 40040000 40040000", "MULRK 3FF00001 3FF00001",
                                             "MULRK 1D6F3456 1D6F3456", "NUMBER 0.070000000000000007",
                                             "NUMBER 0.070000000000000007", "MULRK C0080000 C0080000",
                                             "NUMBER 1.0000000000000001e+300", "NUMBER 1.0000000000000001e+300"}));
}

// The names take a row of their own, so 16383 data rows fill the 16384 rows of an Excel 5/95 sheet
// exactly, and 65535 fill the 65536 of an Excel 97 sheet. The test goes to each limit and one past
// it.
TEST(ExcelWrite, ExcelFiveUpTo16383RowsThenExcel97) {
  for (const std::int32_t rows : {16383, 16384, 65535}) {
    SCOPED_TRACE(rows);
    // A new state for each size, so that `messages` holds the text of this one write and can be
    // compared whole.
    TestState t;
    DataSet& ds = NewSheet(t, rows);
    DataColumn& v = Add(ds, ColumnKind::Variate, "v");
    // Each row gets a different value, so the last one read back shows that no row was lost or
    // shifted.
    for (std::int32_t i = 0; i < rows; ++i) v.numbers[static_cast<std::size_t>(i)] = i * 0.5;
    const auto file = Write(t);
    bool biff8 = false;
    const auto stream = excel::WorkbookStream(file, biff8);
    ASSERT_TRUE(stream.has_value());
    EXPECT_EQ(biff8, rows > 16383);
    // The stream opens with a BOF record: type and length take four bytes, then comes the version,
    // 0x0500 for Excel 5/95 or 0x0600 for Excel 97.
    EXPECT_EQ(U16At(*stream, 4), rows > 16383 ? 0x0600 : 0x0500);
    EXPECT_EQ(t.messages.str(),
              rows > 16383 ? "Too many rows (> 16384) for a Excel 5/95 file, writing as Excel 97 instead\n" : "");
    TestState back;
    ASSERT_TRUE(Succeeded(ReadExcelFile(back.state, Source(file, "out.xls")), back.state));
    ASSERT_EQ(back.state.current->rowCount, rows);
    // Data columns start at index 1, and `ColumnCount()` does not count entry 0. For 16383 rows
    // the last value is 16382 * 0.5 = 8191.
    EXPECT_EQ(back.state.current->columns[1]->numbers.back(), (rows - 1) * 0.5);
  }
  // With its names row this data set would need 65537 rows. No larger variant is left to fall back
  // on, so the write must fail with a message. The writer is called directly because `Write`
  // expects success.
  TestState t;
  DataSet& ds = NewSheet(t, 65536);
  Add(ds, ColumnKind::Variate, "v");
  MemorySink sink;
  EXPECT_FALSE(WriteExcelFile(t.state, ds, OutputTarget{"out.xls", FileType::Excel}, sink));
  EXPECT_EQ(t.messages.str(), "Too many rows (> 65535) for output to an Excel 97 file\n");
}

// A data set with every kind of column, written and read back by our own reader.
void FillMixed(DataSet& ds) {
  // `CheckMixedBack` repeats names, formats and values from here as literals, so a change in one
  // needs the same change in the other.
  DataColumn& name = Add(ds, ColumnKind::Text, "Name");
  DataColumn& yield = Add(ds, ColumnKind::Variate, "Yield");
  yield.displayFormat = DisplayFormat::Fixed;
  yield.decimals = 3;
  DataColumn& sown = Add(ds, ColumnKind::Variate, "Sown");
  sown.displayFormat = DisplayFormat::Date;
  DataColumn& site = Add(ds, ColumnKind::Factor, "Site");
  site.levelKind = LevelKind::TextLabels;
  site.labels = {"south", "north", "Zürich"};  // an order that is not alphabetical
  site.levelCount = 3;
  site.description = "Where it grew";
  // Both "ë" and "€" exist in Windows-1252, so these texts survive the Excel 5/95 variant as well.
  // The empty text gives a blank cell, and the apostrophe tests quoting in other programs.
  const char* names[] = {"Anna", "Zoë €", "", "O'Brien"};
  // The missing values come at different periods, so they fall on different rows: first row 2 for
  // Yield, row 3 for Sown and row 5 for Site. A reader that shifted cells past a gap would show
  // it.
  for (std::int32_t i = 0; i < ds.rowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    name.texts.Set(k, names[i % 4]);
    yield.numbers[k] = i % 5 == 2 ? M : 1.25 + i * 0.125;
    sown.numbers[k] = i % 7 == 3 ? M : 36526 + i;  // from 1 January 2000
    // Factor values are level numbers from 1, so row 2 has level 3, "Zürich". Row 5 would also
    // have level 3 but is missing.
    site.numbers[k] = i % 6 == 5 ? M : 1 + i % 3;
  }
}

void CheckMixedBack(const DataSet& back, std::int32_t rows) {
  // An ASSERT in a helper leaves only the helper. It protects the indexing below, while the
  // calling test goes on.
  ASSERT_EQ(back.rowCount, rows);
  ASSERT_EQ(back.ColumnCount(), 4);
  EXPECT_EQ(back.columns[1]->name, "Name");
  EXPECT_EQ(back.columns[2]->name, "Yield");
  EXPECT_EQ(back.columns[2]->displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(back.columns[2]->decimals, 3);
  EXPECT_EQ(back.columns[3]->displayFormat, DisplayFormat::Date);
  const DataColumn& site = *back.columns[4];
  ASSERT_EQ(site.kind, ColumnKind::Factor);
  EXPECT_EQ(back.columns[1]->texts[1], "Zoë €");
  EXPECT_EQ(back.columns[2]->numbers[2], M);
  // Row 4 of Yield is 1.25 + 4 * 0.125 = 1.75. Rows 2 and 3 above and below are the first missing
  // ones of their columns.
  EXPECT_EQ(back.columns[2]->numbers[4], 1.75);
  EXPECT_EQ(back.columns[3]->numbers[3], M);
  EXPECT_EQ(back.columns[3]->numbers[6], 36532);
  // The label is looked up through the level number instead of comparing the number itself, since
  // the order of the levels is kept only in the Excel 5/95 variant.
  EXPECT_EQ(*FactorLevelText(site, static_cast<std::int64_t>(site.numbers[2])), "Zürich");
  EXPECT_EQ(site.numbers[5], M);
}

TEST(ExcelWrite, RoundTripOfEveryKindOfColumn) {
  // 40 rows give an Excel 5/95 file, and 16384 is the smallest count that gives Excel 97, so the
  // same data pass through both variants.
  for (const std::int32_t rows : {40, 16384}) {
    SCOPED_TRACE(rows);
    TestState t;
    DataSet& ds = NewSheet(t, rows);
    FillMixed(ds);
    const auto file = Write(t);
    TestState back;
    ASSERT_TRUE(Succeeded(ReadExcelFile(back.state, Source(file, "out.xls")), back.state));
    CheckMixedBack(*back.state.current, rows);
    const DataColumn& site = *back.state.current->columns[4];
    if (rows < 16384) {
      // Excel 5/95 keeps the factor's labels, their order and its description in a cell note.
      EXPECT_EQ(site.labels, (std::vector<std::string>{"south", "north", "Zürich"}));
      EXPECT_EQ(site.description, "Where it grew");
    } else {
      // The message about too many rows is also in the text here, so the warning is searched for
      // and not compared with the whole.
      EXPECT_NE(t.messages.str().find("Warning: Factor labels and column descriptions are not kept as cell notes in "
                                      "an Excel 97 file!\n"),
                std::string::npos);
    }
  }
}

TEST(ExcelWrite, FactorLabelsTooLongForANoteGiveAWarning) {
  TestState t;
  DataSet& ds = NewSheet(t, 3);
  DataColumn& f = Add(ds, ColumnKind::Factor, "Crop");
  f.levelKind = LevelKind::TextLabels;
  // Adding 10 keeps every number at two digits, so each label has 26 characters and the 40
  // together have 1040.
  for (int k = 0; k < 40; ++k) f.labels.push_back("a rather long crop name " + std::to_string(k + 10));
  f.levelCount = 40;
  // Only levels 1, 2 and 30 occur in the cells. Without the note the reader can recover just these
  // three labels.
  f.numbers = {1, 2, 30};
  const auto file = Write(t);
  EXPECT_EQ(t.messages.str(), "Warning: The labels of factor Crop are too long for a cell note and are not written!\n");
  TestState back;
  ASSERT_TRUE(Succeeded(ReadExcelFile(back.state, Source(file, "out.xls")), back.state));
  EXPECT_EQ(back.state.current->columns[1]->labels.size(), 3u);  // the labels in use, from the cells
}

// Characters Windows-1252 cannot hold are written as "?" and said per column (the names row
// on a line of its own); the C1 controls too, whose bytes Windows-1252 leaves unassigned.
TEST(ExcelWrite, SheetNamesAndTextsOutsideWindows1252) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  // The name has 32 characters and Excel allows 31, so the "*" is cut off and is not replaced.
  ds.name = "A sheet name of exactly 31 char*";
  DataColumn& c = Add(ds, ColumnKind::Text, "Place");
  c.texts.Set(0, "Ελλάδα");
  c.texts.Set(1, "Zürich");
  // "№" stands in a column name, which belongs to the names row. Its warning therefore names no
  // column and comes first.
  DataColumn& code = Add(ds, ColumnKind::Factor, "Code\u2116");
  code.levelKind = LevelKind::TextLabels;
  // U+0080 is a control character and not the euro sign, although Windows-1252 stores the euro
  // sign as byte 0x80. It must become "?" as well.
  code.labels = {"a\u0081b", "\u0080"};
  code.levelCount = 2;
  code.numbers = {1, 2};
  const auto file = Write(t);
  // There is one warning for each column, quoting the first character that did not fit. A control
  // character cannot be shown, so it is given as its code point.
  EXPECT_EQ(t.messages.str(),
            "Warning: Texts with characters that an Excel 5/95 file cannot hold (such as \"\u2116\") were written "
            "with \"?\" in their place!\n"
            "Warning: Texts of column Place with characters that an Excel 5/95 file cannot hold (such as \"Ε\") were "
            "written with \"?\" in their place!\n"
            "Warning: Texts of column Code\u2116 with characters that an Excel 5/95 file cannot hold (such as "
            "\"U+0081\") were written with \"?\" in their place!\n");
  TestState back;
  const auto sheets = excel::ReadAllSheets(back.state, Source(file, "out.xls"));
  ASSERT_TRUE(sheets.has_value());
  // Our reader returns sheet names in capitals. The file itself keeps the case, as the xlrd check
  // of the Excel 5/95 variant shows.
  EXPECT_EQ((*sheets)[0].name, "A SHEET NAME OF EXACTLY 31 CHAR");
  // Two names and two rows of two columns make six cells, stored row by row: entries 2 and 3 are
  // the first data row, 4 and 5 the second.
  ASSERT_EQ((*sheets)[0].cells.size(), 6u);
  // One "?" stands for each of the six Greek letters, not for each of their UTF-8 bytes.
  EXPECT_EQ((*sheets)[0].cells[2].text, "??????");
  EXPECT_EQ((*sheets)[0].cells[3].text, "a?b");
  EXPECT_EQ((*sheets)[0].cells[4].text, "Zürich");
  EXPECT_EQ((*sheets)[0].cells[5].text, "?");
  // The seven characters that Excel forbids in sheet names each become "_", so the length stays
  // the same. An empty name gets the default one.
  EXPECT_EQ(excel::ValidSheetName("a:b/c?d*e[f]g\\h"), "a_b_c_d_e_f_g_h");
  EXPECT_EQ(excel::ValidSheetName(""), "TolVar+ Data");
}

// The field-trial layout (/l=n) that the input option /l reads back.
TEST(ExcelWrite, TraitLayoutReadsBack) {
  TempFolder folder;
  // The "!" after a name marks a factor, and the "*" in the last row is a missing value.
  WriteFile(folder / "in.csv", "Variety!,Plot!,Yield:2,Height\nA,1,2.5,10\nB,2,3.5,11\nA,3,4.25,*\n");
  const std::string book = (folder / "trait.xls").string();
  ConverterRun run = RunConverter({(folder / "in.csv").string(), book + "/l=2"}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  // Lists the sheets and named ranges of the book just written, which shows that the layout brings
  // its own sheet name and a named range.
  run = RunConverter({book + "/w"}, folder.path());
  EXPECT_EQ(run.messages, "File: " + book + "\nSheets: 1\nCROPHUB DATA\nNamed Ranges: 1\nCOLUMN_ROW\n");
  const auto bytes = ReadBytes(book);
  TestState t;
  // Sets the reader's option directly on the state, because this part calls the reader without a
  // command line.
  ExcelStateOf(t.state).traitLayout = true;
  ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, book)), t.state));
  // The block B14:E16 is the data alone: four columns, and one row for each of the three rows of
  // the CSV file.
  EXPECT_EQ(t.messages.str(), "Data read from " + book + " [CROPHUB DATA]B14:E16\n");
  const DataSet& ds = *t.state.current;
  ASSERT_EQ(ds.ColumnCount(), 4);
  // Plot holds nothing but numbers and must still come back as a factor, so the layout has to
  // carry the kind of each column.
  EXPECT_EQ(ds.columns[1]->kind, ColumnKind::Factor);
  EXPECT_EQ(ds.columns[1]->labels, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ds.columns[2]->kind, ColumnKind::Factor);
  EXPECT_EQ(ds.columns[3]->name, "Yield_2");
  EXPECT_EQ(ds.columns[4]->numbers, (std::vector<double>{10, 11, kMissingValue}));
  EXPECT_NE(std::find(ds.notes.begin(), ds.notes.end(), "sheet: CropHub Data"), ds.notes.end());
  EXPECT_NE(std::find(ds.notes.begin(), ds.notes.end(), "file: " + book), ds.notes.end());
}

// Runs python3 with a short program and the file name as its argument.
ProcessRun Python(const std::string& program, const std::filesystem::path& file) {
  // With -c, Python passes the file name on as `sys.argv[1]`.
  return RunProcess({"/usr/bin/python3", "-c", program, file.string()}, ".", true);
}

// A worksheet of 16,384 rows with texts, dates and missing values, as other programs see it.
TEST(ExcelWrite, OtherProgramsReadTheExcel97Variant) {
  if (!HavePythonModule("xlrd") || !HavePythonModule("olefile") || !HaveSsconvert())
    GTEST_SKIP() << "needs python3-xlrd, python3-olefile and gnumeric (ssconvert); scripts/setup installs them";
  TempFolder folder;
  TestState t;
  // The smallest row count that makes the writer choose Excel 97.
  const std::int32_t rows = 16384;
  DataSet& ds = NewSheet(t, rows);
  DataColumn& text = Add(ds, ColumnKind::Text, "Label");
  DataColumn& value = Add(ds, ColumnKind::Variate, "Value");
  DataColumn& day = Add(ds, ColumnKind::Variate, "Day");
  day.displayFormat = DisplayFormat::Date;
  // Greek and Japanese texts do not fit Windows-1252, so they come back intact only if the file
  // stores them as Unicode.
  const char* words[] = {"alpha", "Ελλάδα", "日本", "Zürich"};
  std::string expected;  // row, then each cell as xlrd shows it
  for (std::int32_t i = 0; i < rows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    text.texts.Set(k, i % 9 == 4 ? "" : words[i % 4]);
    value.numbers[k] = i % 11 == 6 ? M : i * 0.25 - 100;
    day.numbers[k] = i % 13 == 7 ? M : 36526 + i;
  }
  const auto path = folder / "big.xls";
  WriteFile(path, [&] {
    const auto bytes = Write(t, path.string());
    return std::string(bytes.begin(), bytes.end());
  }());

  // xlrd prints each cell as its type and value: 0 is empty, 1 text, 2 a number and 3 a date. Row
  // 0 is left out of the loop because it holds the names.
  const ProcessRun xlrd = Python(
      "import sys, xlrd\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "s = b.sheet_by_index(0)\n"
      "print(b.biff_version, s.nrows, s.ncols)\n"
      "for r in range(1, s.nrows):\n"
      "    print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(r)))\n",
      path);
  ASSERT_EQ(xlrd.exitCode, 0) << xlrd.output;
  // xlrd calls Excel 97 files version 80. The 16385 rows are the data and the names row.
  std::string want = "80 16385 3\n";
  for (std::int32_t i = 0; i < rows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string_view label = text.texts[k];
    // Empty texts and missing values are both expected as empty cells. No label contains a quote
    // or a backslash, so plain quotes match Python's `repr`.
    std::string line = label.empty() ? "0:''" : "1:'" + std::string(label) + "'";
    // The values are quarters, which doubles hold exactly, so "%.17g" prints no stray digits and
    // agrees with Python's shortest form.
    line += value.numbers[k] == M ? "|0:''" : Sprintf("|2:%s", Sprintf("%.17g", value.numbers[k]).c_str());
    line += day.numbers[k] == M ? "|0:''" : Sprintf("|3:%.1f", day.numbers[k]);
    want += line + "\n";
  }
  // xlrd writes whole floats with ".0".
  std::string normalised;
  // Row 0 has the value -100, printed above as "|2:-100", and becomes "|2:-100.0" here, while
  // "|2:-99.75" in row 1 stays as it is. The date column follows the number in every line, so the
  // closing "|" is there for each value found.
  for (std::size_t at = 0; at < want.size();) {
    const std::size_t end = want.find('\n', at);
    std::string line = want.substr(at, end - at);
    std::size_t bar = line.find("|2:");
    if (bar != std::string::npos) {
      const std::size_t next = line.find('|', bar + 1);
      std::string v = line.substr(bar + 3, next - bar - 3);
      if (v.find_first_of(".e") == std::string::npos) line.replace(bar + 3, v.size(), v + ".0");
    }
    normalised += line + "\n";
    at = end + 1;
  }
  ExpectSameLines(xlrd.output, normalised);

  // Checks the container and not the cells: the three streams beside each other, and the author,
  // last author and code page from the summary stream.
  const ProcessRun ole = Python(
      "import sys, olefile\n"
      "o = olefile.OleFileIO(sys.argv[1])\n"
      "print(sorted('/'.join(e) for e in o.listdir()))\n"
      "m = o.get_metadata()\n"
      "print(m.author, m.last_saved_by, m.codepage)\n",
      path);
  ASSERT_EQ(ole.exitCode, 0) << ole.output;
  EXPECT_EQ(ole.output,
            "['\\x05DocumentSummaryInformation', '\\x05SummaryInformation', 'Workbook']\n"
            "b'MorVask' b'SheetMill' 1252\n");

  const ProcessRun ss = RunProcess({"/usr/bin/ssconvert", path.string(), (folder / "big.csv").string()}, ".", true);
  ASSERT_EQ(ss.exitCode, 0) << ss.output;
  const std::string csv = ReadFile(folder / "big.csv");
  // The names row carries the format in its suffixes: ":0" after the text column and ":D" after
  // the date column.
  std::string wantCsv = "Label:0,Value,Day:D\n";
  for (std::int32_t i = 0; i < rows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string_view label = text.texts[k];
    const bool quote = label.find(',') != std::string_view::npos;
    wantCsv += quote ? "\"" + std::string(label) + "\"" : std::string(label);
    // "%g" shows six significant digits, which is enough: the largest value is 16383 * 0.25 - 100
    // = 3995.75.
    wantCsv += value.numbers[k] == M ? "," : "," + Sprintf("%g", value.numbers[k]);
    wantCsv += day.numbers[k] == M ? "," : "," + FormatDateText(day.numbers[k], DateStyle{0, 20});
    wantCsv += "\n";
  }
  ExpectSameLines(csv, wantCsv);
}

TEST(ExcelWrite, OtherProgramsReadTheExcel5Variant) {
  if (!HavePythonModule("xlrd") || !HaveSsconvert())
    GTEST_SKIP() << "needs python3-xlrd and gnumeric (ssconvert); scripts/setup installs them";
  TempFolder folder;
  TestState t;
  DataSet& ds = NewSheet(t, 40);
  FillMixed(ds);
  const auto path = folder / "mixed.xls";
  const auto bytes = Write(t, path.string());
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
  // `s.row(4)` is data row 3, since row 0 holds the names. That row has a text with an apostrophe,
  // the number 1.25 + 3 * 0.125 = 1.625, a missing date and the first site. The empty string at
  // the end of `print` gives the blank before the line end.
  const ProcessRun xlrd = Python(
      "import sys, xlrd\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "s = b.sheet_by_index(0)\n"
      "print(b.biff_version, s.name, s.nrows, s.ncols, s.row_values(0), s.row(4), '')\n",
      path);
  ASSERT_EQ(xlrd.exitCode, 0) << xlrd.output;
  // xlrd reports version 70 for the Excel 5/95 variant.
  EXPECT_EQ(xlrd.output,
            "70 TolVar+ Data 41 4 ['Name:0', 'Yield:3', 'Sown:D', 'Site!'] "
            "[text:\"O'Brien\", number:1.625, empty:'', text:'south'] \n");
  const ProcessRun ss = RunProcess({"/usr/bin/ssconvert", path.string(), (folder / "mixed.csv").string()}, ".", true);
  ASSERT_EQ(ss.exitCode, 0) << ss.output;
  const std::string csv = ReadFile(folder / "mixed.csv");
  // The nested searches find the third line end, so only the names and the first two data rows are
  // compared.
  EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n', csv.find('\n') + 1) + 1) + 1),
            "Name:0,Yield:3,Sown:D,Site!\nAnna,1.25,2000/01/01,south\n\"Zoë €\",1.375,2000/01/02,north\n");
}

}  // namespace
}  // namespace tolvar::converter
