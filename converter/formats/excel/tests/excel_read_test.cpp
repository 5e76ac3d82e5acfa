// Reading real Excel files of every generation (BIFF2 to BIFF8, from Excel itself, Gnumeric,
// xlwt and others) and comparing with what python3-xlrd reads from them; the sheet list,
// the choice of sheet and range, and the converted values.
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "platform/conventions/ascii_case.h"

#include <gtest/gtest.h>

namespace tolvar::converter {
namespace {

using namespace testing;
using testing::M;

std::string Upper(std::string s) { return conv::AsciiUpper(s); }

TEST(ExcelRead, EveryCellOfEveryWorkbookMatchesXlrd) {
  ASSERT_GE(ExpectedBooks().size(), 16u);
  for (const ExpectedBook& book : ExpectedBooks()) {
    SCOPED_TRACE(book.file);
    const auto bytes = ReadBytes(Workbook(book.file));
    TestState t;
    t.state.settings.trimTexts = false;
    const auto sheets = excel::ReadAllSheets(t.state, Source(bytes, book.file));
    ASSERT_TRUE(sheets.has_value());
    ASSERT_EQ(sheets->size(), book.sheets.size());
    for (std::size_t s = 0; s < sheets->size(); ++s) {
      SCOPED_TRACE(book.sheets[s].name);
      const auto& expected = book.sheets[s].cells;
      std::map<std::pair<int, int>, excel::CellValue> got;
      for (const excel::CellValue& c : (*sheets)[s].cells) got[{c.row, c.column}] = c;
      EXPECT_EQ(got.size(), expected.size());
      for (const auto& [at, cell] : expected) {
        const auto it = got.find(at);
        if (it == got.end()) {
          ADD_FAILURE() << "no cell at row " << at.first << " column " << at.second;
          continue;
        }
        ASSERT_EQ(it->second.isText, cell.isText) << "row " << at.first << " column " << at.second;
        if (cell.isText) {
          EXPECT_EQ(it->second.text, Utf8Prefix(cell.text, kMaxTextLength));
        } else {
          EXPECT_PRED2(NearlyEqual, it->second.number, cell.number) << "row " << at.first << " column " << at.second;
        }
      }
      // Sheets of plain BIFF2-4 files are named after the file; workbook sheets keep theirs.
      if (book.biff >= 50) {
        EXPECT_EQ((*sheets)[s].name, Upper(book.sheets[s].name));
      }
    }
  }
}

// The values a sheet converts to without a names row: what the converted file holds.
TEST(ExcelRead, ConvertedSheetsHoldTheValuesXlrdReads) {
  for (const ExpectedBook& book : ExpectedBooks()) {
    for (std::size_t s = 0; s < book.sheets.size(); ++s) {
      SCOPED_TRACE(book.file + " sheet " + std::to_string(s + 1));
      const auto& cells = book.sheets[s].cells;
      // The cells as the reader keeps them: texts cut and trimmed, blank texts dropped.
      std::map<std::pair<int, int>, ExpectedCell> kept;
      for (const auto& [at, cell] : cells) {
        ExpectedCell k = cell;
        if (cell.isText) k.text = TrimSpaces(Utf8Prefix(cell.text, kMaxTextLength), kMaxTextLength);
        if (!k.isText || !k.text.empty()) kept[at] = k;
      }
      const auto bytes = ReadBytes(Workbook(book.file));
      TestState t;
      t.state.options.noNamesRow = true;
      t.state.sheet = std::to_string(s + 1);
      try {
        ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, book.file)), t.state) || kept.empty());
      } catch (const ConversionAbort& abort) {
        // An empty sheet says so in its DIMENSIONS record.
        EXPECT_EQ(abort.code(), ExitCode::SheetEmpty);
        EXPECT_TRUE(kept.empty());
        continue;
      }
      if (kept.empty()) {
        EXPECT_EQ(t.state.current, nullptr);
        continue;
      }
      ASSERT_NE(t.state.current, nullptr);
      int firstRow = INT32_MAX, lastRow = -1, firstColumn = INT32_MAX, lastColumn = -1;
      for (const auto& [at, cell] : kept) {
        firstRow = std::min(firstRow, at.first);
        lastRow = std::max(lastRow, at.first);
        firstColumn = std::min(firstColumn, at.second);
        lastColumn = std::max(lastColumn, at.second);
      }
      const DataSet& ds = *t.state.current;
      ASSERT_EQ(ds.rowCount, lastRow - firstRow + 1);
      std::size_t position = 1;
      for (int c = firstColumn; c <= lastColumn; ++c) {
        bool any = false, text = false;
        for (int r = firstRow; r <= lastRow; ++r) {
          const auto it = kept.find({r, c});
          if (it == kept.end()) continue;
          any = true;
          text = text || (it->second.isText && !IsMissingText(it->second.text, "*"));
        }
        if (!any) continue;
        ASSERT_LT(position, ds.columns.size());
        const DataColumn& column = *ds.columns[position++];
        ASSERT_EQ(column.kind, text ? ColumnKind::Text : ColumnKind::Variate) << "column " << c;
        for (int r = firstRow; r <= lastRow; ++r) {
          const auto it = kept.find({r, c});
          const auto j = static_cast<std::size_t>(r - firstRow);
          if (text) {
            const std::string want = it == kept.end() ? "" : it->second.isText ? it->second.text : Sprintf("%.12g", it->second.number);
            EXPECT_EQ(column.texts[j], want) << "row " << r << " column " << c;
          } else {
            const double want = it == kept.end() || it->second.isText ? M : it->second.number;
            EXPECT_PRED2(NearlyEqual, column.numbers[j], want) << "row " << r << " column " << c;
          }
        }
      }
      EXPECT_EQ(position, ds.columns.size());
    }
  }
}

// What a number format shows decides whether its cells hold dates: codes in quotes, escapes
// and brackets (but elapsed [h]) do not count, nor where digit placeholders outnumber them.
TEST(ExcelRead, NumberFormatsThatShowDatesAndTimes) {
  using excel::DateFormOfFormatText;
  const std::pair<const char*, CellDateForm> texts[] = {
      {"yyyy-mm-dd", CellDateForm::Date},         {"mmm-yy", CellDateForm::Date},
      {"dd\\.mm\\.yyyy", CellDateForm::Date},     {"[$-409]dddd, mmmm dd, yyyy", CellDateForm::Date},
      {"m/d/yy h:mm", CellDateForm::DateTime},    {"yyyy-mm-dd hh:mm:ss", CellDateForm::DateTime},
      {"h:mm:ss", CellDateForm::Time},            {"h:mm AM/PM", CellDateForm::Time},
      {"mm:ss", CellDateForm::Time},              {"[h]:mm:ss", CellDateForm::Time},
      {"General", CellDateForm::None},            {"#,##0.00", CellDateForm::None},
      {"0.00\"d\"", CellDateForm::None},          {"[Red]0.00", CellDateForm::None},
      {"\"days\" 0", CellDateForm::None},         {"0.00E+00", CellDateForm::None}};
  for (const auto& [text, form] : texts) EXPECT_EQ(DateFormOfFormatText(text), form) << text;

  excel::DateFormats formats;
  const std::pair<std::uint16_t, CellDateForm> builtIn[] = {
      {0, CellDateForm::None},  {2, CellDateForm::None},      {14, CellDateForm::Date},  {17, CellDateForm::Date},
      {18, CellDateForm::Time}, {21, CellDateForm::Time},     {22, CellDateForm::DateTime},
      {45, CellDateForm::Time}, {46, CellDateForm::Time},     {47, CellDateForm::Time}};
  for (const auto& [key, form] : builtIn) EXPECT_EQ(formats.FormOf(key), form) << key;
  formats.AddFormat(14, "0.00");
  EXPECT_EQ(formats.FormOf(14), CellDateForm::None);
}

// A workbook counting its days from 1904 has no 29 February 1900: its days before 1 March
// 1900 are one more apart from the spreadsheet day numbers, both ways.
TEST(ExcelRead, DaysOfThe1904Count) {
  const std::pair<double, double> days[] = {{0, 1462},   {-1460, 1},    {-1401, 61},
                                            {-1403, 58}, {-19557, -18096}, {0.5, 1462.5}};
  for (const auto& [counted, day] : days) {
    EXPECT_EQ(excel::DayFrom1904(counted), day) << counted;
    EXPECT_EQ(excel::DayTo1904(day), counted) << day;
  }
}

// Columns of cells in date and time formats are date columns of spreadsheet day numbers:
// dates alone, date-times where a value has a time of day, times of day where every format
// shows a time alone; a workbook counting from 1904 gives the same days. Plain numbers stay.
TEST(ExcelRead, DateFormattedColumnsAreDates) {
  struct Case {
    const char* file;
    std::int32_t column, layout;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"ssconvert_dates.xls", 1, 27, {"1850-06-15", "1900-01-01", "1900-03-01", "1970-01-01"}},
      {"ssconvert_dates.xls", 2, 34, {"2024-03-15 13:45:30", "1999-12-31 23:59:59", "2000-01-01 00:00:00", ""}},
      {"ssconvert_dates.xls", 3, 36, {"13:45:00", " 8:00:00", " 0:00:30", "23:59:59"}},
      {"xlwt_1904.xls", 2, 36, {" 1:05:07", " 2:10:07", " 3:15:07"}},
      {"xlwt_1904.xls", 3, 34, {"1905-02-01 06:30:00", "1905-02-02 06:30:00", "1905-02-03 06:30:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " column " + std::to_string(c.column));
    const auto bytes = ReadBytes(Workbook(c.file));
    TestState t;
    ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, c.file)), t.state));
    const DataSet& ds = *t.state.current;
    const DataColumn& column = *ds.ColumnAt(c.column);
    EXPECT_EQ(column.displayFormat, DisplayFormat::Date);
    EXPECT_EQ(column.dateLayout, c.layout);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      const double v = column.numbers[i];
      EXPECT_EQ(ds.IsMissing(v) ? "" : FormatDateText(v, ColumnDateStyle(column)), c.shown[i]) << "row " << i + 1;
    }
    const DataColumn& plain = *ds.ColumnAt(ds.ColumnCount());
    EXPECT_NE(plain.displayFormat, DisplayFormat::Date) << plain.name;
  }
}

TEST(ExcelRead, SheetListOfEveryWorkbook) {
  TempFolder folder;
  for (const ExpectedBook& book : ExpectedBooks()) {
    SCOPED_TRACE(book.file);
    const std::string input = Workbook(book.file).string();
    std::string expected = "File: " + input + "\nSheets: " + std::to_string(book.sheets.size()) + "\n";
    if (book.biff < 50) {
      std::string base = book.file.substr(0, book.file.rfind('.'));
      expected += base + (book.biff < 30 ? " (Excel 2)\n" : " (Excel 3/4)\n");
    } else {
      for (const ExpectedSheet& s : book.sheets) expected += Upper(s.name) + "\n";
    }
    const bool gnumeric = book.file.rfind("gnumeric_", 0) == 0;
    expected += gnumeric ? "Named Ranges: 2\nBLOCK\nYIELDS\n" : "Named Ranges: 0\n";
    const auto list = folder / "sheets.out";
    const ConverterRun run = RunConverter({input + "/w", list.string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.messages, expected);
    EXPECT_EQ(ReadFile(list), expected);
  }
}

// Choosing a sheet or named range and a range of cells, on workbooks with the worksheets
// DATA2, Data and Plots and the named ranges Block (Data!B2:C4) and Yields (Plots!A1:B3).
TEST(ExcelRead, SheetAndRangeChoice) {
  struct Case {
    std::string sheet, range;
    std::string dataReadFrom;  // the range part of the "Data read from" line
    int rows, columns;
  };
  const Case cases[] = {
      {"", "", "[DATA2]A1:A3", 2, 1},
      {"2", "", "[DATA]A1:D43", 42, 4},
      {"02", "", "[DATA2]A1:A3", 2, 1},  // not a number: compared as a name
      {"Data", "", "[DATA]A1:D43", 42, 4},
      {"S:DATA", "", "[DATA]A1:D43", 42, 4},  // the exact name wins over DATA2
      {"data2", "", "[DATA2]A1:A3", 2, 1},
      {"3", "", "[PLOTS]A1:B3", 2, 2},
      {"Plo", "", "[PLOTS]A1:B3", 2, 2},
      {"4", "", "[DATA]B2:C4", 3, 2},  // the first named range
      {"R:BLOCK", "", "[DATA]B2:C4", 3, 2},
      {"5", "", "[PLOTS]A1:B3", 2, 2},  // the second named range, with its bounds
      {"9", "", "[PLOTS]A1:B3", 2, 2},  // beyond the list: the last name
      {"Yie", "", "[PLOTS]A1:B3", 2, 2},
      {"2", "B2:D20", "[DATA]B2:D20", 19, 3},
      {"2", "b2..d20", "[DATA]B2:D20", 19, 3},
      {"2", "B2 D20", "[DATA]B2:D20", 19, 3},
      {"2", "C", "[DATA]C1:D43", 42, 2},  // with its names row
      {"2", "A41:B", "[DATA]A41:B43", 2, 1},  // row 41 holds only texts: the names row; A42:A43 are empty
  };
  for (const char* file : {"gnumeric_biff5.xls", "gnumeric_biff8.xls"}) {
    const auto bytes = ReadBytes(Workbook(file));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file) + " sheet \"" + c.sheet + "\" range \"" + c.range + "\"");
      TestState t;
      t.state.sheet = c.sheet;
      t.state.range = c.range;
      ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, file)), t.state));
      ASSERT_NE(t.state.current, nullptr);
      EXPECT_EQ(t.messages.str().substr(0, t.messages.str().find('\n')), std::string("Data read from ") + file + " " + c.dataReadFrom);
      EXPECT_EQ(t.state.current->rowCount, c.rows);
      EXPECT_EQ(t.state.current->ColumnCount(), c.columns);
    }
  }
}

TEST(ExcelRead, NamesRowSuffixesAndFormulaTexts) {
  const auto bytes = ReadBytes(Workbook("gnumeric_biff8.xls"));
  TestState t;
  t.state.sheet = "Data";
  ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, "gnumeric_biff8.xls")), t.state));
  const DataSet& ds = *t.state.current;
  ASSERT_EQ(ds.ColumnCount(), 4);
  EXPECT_EQ(ds.columns[1]->name, "Site");
  EXPECT_EQ(ds.columns[2]->name, "Yield");
  EXPECT_EQ(ds.columns[2]->displayFormat, DisplayFormat::Fixed);
  EXPECT_EQ(ds.columns[2]->decimals, 2);
  EXPECT_EQ(ds.columns[1]->texts[1], "Crème brûlée");
  EXPECT_EQ(ds.columns[4]->texts[0], "south-1");  // a formula's text result
  EXPECT_EQ(ds.columns[2]->numbers[40], 1.0);     // TRUE
  EXPECT_EQ(ds.columns[2]->numbers[41], 2 * 2.87);
}

TEST(ExcelRead, DamagedAndProtectedFiles) {
  TempFolder folder;
  struct Case {
    std::string file;
    int exitCode;
    std::string messages;
  };
  const std::string xls = ExcelDataFolder().string() + "/";
  const Case cases[] = {
      {"xor-encryption-abc.xls", 4,
       "Error: Excel file " + xls + "xor-encryption-abc.xls is protected by a password!\n"
       " Warning: No valid data found in file or specified sheet/range!\n"},
      {"clusterfuzz-testcase-minimized-POIHSSFFuzzer-4819588401201152.xls", 4,
       "Error: Cannot read the compound file " + xls +
           "clusterfuzz-testcase-minimized-POIHSSFFuzzer-4819588401201152.xls: stream Workbook is larger than the "
           "file!\n Warning: No valid data found in file or specified sheet/range!\n"},
      {"Test_git_issue_368_header.xls", 3,
       "Error: Unknown File type: " + xls +
           "Test_git_issue_368_header.xls begins with the bytes 09 08 06 00 00 00 10 00 00 00 1E 04 0A 00 00 00 "
           "(\"................\"), which match none of the formats SheetMill reads!\n"},
  };
  for (const Case& c : cases) {
    const ConverterRun run = RunConverter({xls + c.file, (folder / "out.csv").string()}, folder.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
    EXPECT_EQ(run.messages, c.messages) << c.file;
  }
  // A directory that points at the wrong sectors: the workbook is found by its first record.
  const ConverterRun run = RunConverter({xls + "phpexcel_bad_cfb_dir.xls", (folder / "out.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.messages;
}

// A real BIFF2 file (its sheet is the file) cut inside its LABEL record at byte 9746 (a header
// of 4 bytes, a body of 14): the warning names the record and its byte, and the cells before
// it are kept, the same as when the file ends just before the record.
TEST(ExcelRead, FileCutInsideARecordNamesTheRecord) {
  const auto bytes = ReadBytes(Workbook("as3xls_BIFF2.xls"));
  ASSERT_EQ(bytes.size(), 9907u);
  TempFolder folder;
  const auto convert = [&](std::size_t cut, const std::string& name) {
    const std::filesystem::path in = folder / (name + ".xls"), out = folder / (name + ".csv");
    WriteFile(in, std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    const ConverterRun run = RunConverter({in.string(), out.string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    return std::pair{run.messages, ReadFile(out)};
  };
  const auto [beforeMessages, beforeCells] = convert(9746, "before");
  EXPECT_NE(beforeMessages.find("stopped at byte 9746 of the file: the bytes end before the sheet's EOF record;"),
            std::string::npos)
      << beforeMessages;
  const struct {
    std::size_t cut;
    const char* where;
  } cuts[] = {
      {9760, "record 0x0004 at byte 9746 of the file: the record runs past the end of the bytes"},
      {9749, "record 0x0004 at byte 9746 of the file: the bytes end inside the record's header"},
      {9747, "byte 9746 of the file: a record runs past the end of the bytes"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.cut);
    const std::string path = (folder / "cut.xls").string();
    const auto [messages, cells] = convert(c.cut, "cut");
    EXPECT_EQ(messages, "Warning: Texts in code page 32768 are read as Windows-1252!\n"
                        "Warning: Reading of Excel file " + path + " stopped at " + c.where +
                            "; the cells read so far are kept!\n"
                            "Data read from " + path + " [cut (Excel 2)]A1:E10\n 10 records transferred.\n"
                            " Text Conversion Warnings are given in file: TxtToNum.ERR!\n");
    EXPECT_EQ(cells, beforeCells);
  }
}

// A cell above the largest value the data set holds (made by gnumeric now) is set to it, and
// said, naming the column.
TEST(ExcelRead, NumbersAboveTheLargestValueAreSaid) {
  if (!HaveSsconvert()) GTEST_SKIP() << "needs gnumeric (ssconvert); scripts/setup installs it";
  TempFolder folder;
  WriteFile(folder / "in.csv", "x,y\n1.797e308,1\n1.5,2\n");
  ASSERT_EQ(RunProcess({"/usr/bin/ssconvert", (folder / "in.csv").string(), (folder / "in.xls").string()}).exitCode, 0);
  const ConverterRun run = RunConverter({(folder / "in.xls").string(), (folder / "out.tab").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_TRUE(run.messages.starts_with("Warning: 1 numbers of column x above 9.99999e307 were set to 9.99999e307!\n"))
      << run.messages;
  EXPECT_EQ(ReadFile(folder / "out.tab"), "x\ty\r\n9.99999e+307\t1\r\n1.5\t2\r\n");
}

// A cell keeps 90 characters of a text (made by gnumeric now): a column whose texts lose more
// than blanks says so once, naming the column.
TEST(ExcelRead, TextsCutTo90CharactersAreSaidByColumn) {
  if (!HaveSsconvert()) GTEST_SKIP() << "needs gnumeric (ssconvert); scripts/setup installs it";
  TempFolder folder;
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\u00e9";
  WriteFile(folder / "in.csv", "note,wide,fits\n" + std::string(95, 'n') + "," + accents + "," + std::string(90, 'f') +
                                   "\nshort,short,short\n");
  ASSERT_EQ(RunProcess({"/usr/bin/ssconvert", (folder / "in.csv").string(), (folder / "in.xls").string()}).exitCode, 0);
  const ConverterRun run = RunConverter({(folder / "in.xls").string(), (folder / "out.tab").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_TRUE(run.messages.starts_with("Warning: Texts of column note longer than 90 characters were cut!\n"
                                       "Warning: Texts of column wide longer than 90 characters were cut!\n"
                                       "Data read from"))
      << run.messages;
  EXPECT_EQ(ReadFile(folder / "out.tab"), "note\twide\tfits\r\n" + std::string(90, 'n') + "\t" + accents.substr(0, 180) +
                                              "\t" + std::string(90, 'f') + "\r\nshort\tshort\tshort\r\n");
}

TEST(ExcelRead, WholeConversionToText) {
  TempFolder folder;
  const auto out = folder / "out.csv";
  const ConverterRun run = RunConverter({Workbook("minimal_112.xls").string(), out.string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  EXPECT_EQ(run.messages, "Data read from " + Workbook("minimal_112.xls").string() + " [SHEET 1]A1:B3\n 2 records transferred.\n");
  EXPECT_EQ(ReadFile(out), "Sheet,JS\r\n123,1.23\r\n1,0.123\r\n");
}

}  // namespace
}  // namespace tolvar::converter
