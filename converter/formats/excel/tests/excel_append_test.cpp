// Adding a sheet to an existing workbook (output option /a): old sheets stay intact, the new
// sheet is readable by us and by other programs, clashing names change, and a workbook that
// cannot take the sheet is left as it was.
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/ole2.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "platform/conventions/atomic_file.h"
#include "testing/non_ascii_path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace tolvar::converter {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Runs the converter with the append option on copies of sample workbooks in temporary folders,
// then checks its messages, its exit code and the resulting file. Sheets and ExpectCells read a
// workbook back through the project's own reader and compare it with the expected cells. Where
// xlrd or ssconvert is installed, it reads the same file as an independent check. The refusals
// share one pattern: exit code 6, a message that ends with this line, and in most cases a
// comparison of the file with its earlier content.
constexpr const char* kNotWritten = " Output file not written!\n";

std::vector<excel::SheetValues> Sheets(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  TestState t;
  // Trimming is off so that spaces at the ends of texts count in the comparison.
  t.state.settings.trimTexts = false;
  auto sheets = excel::ReadAllSheets(t.state, Source(bytes, path.string()));
  EXPECT_TRUE(sheets.has_value()) << t.messages.str();
  // A failed read gives an empty list after the failure is recorded, so callers must check the
  // size before they index it.
  return sheets ? *sheets : std::vector<excel::SheetValues>{};
}

void ExpectCells(const excel::SheetValues& got, const ExpectedSheet& expected) {
  // The equal count together with the lookup of each cell below also reveals cells that went
  // missing, not just wrong ones.
  EXPECT_EQ(got.cells.size(), expected.cells.size()) << got.name;
  for (const excel::CellValue& c : got.cells) {
    const auto it = expected.cells.find({c.row, c.column});
    // Leaves only this helper, not the calling test, and keeps the end iterator from being
    // dereferenced.
    ASSERT_NE(it, expected.cells.end()) << got.name << " row " << c.row << " column " << c.column;
    if (c.isText) EXPECT_EQ(c.text, it->second.text);
    else EXPECT_PRED2(NearlyEqual, c.number, it->second.number);
  }
}

TEST(ExcelAppend, TwiceToGnumericWorkbooksKeepsTheirSheets) {
  for (const char* file : {"gnumeric_biff5.xls", "gnumeric_biff8.xls"}) {
    // Adds the workbook's name to each failure message, as both formats run through the same
    // checks.
    SCOPED_TRACE(file);
    TempFolder folder;
    const fs::path book = folder / "book.xls";
    fs::copy_file(Workbook(file), book);
    // Mode 0640 is set explicitly so that the check further down can tell whether the rewritten
    // file keeps the permissions of the old one.
    fs::permissions(book, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The data covers a missing value (*), a letter that both formats can hold (ü) and Greek
    // letters that Excel 5/95 cannot hold here.
    WriteFile(folder / "in.csv", "Plot,Yield,Place\n1,2.5,Zürich\n2,*,Ελλάδα\n3,4.75,x\n");
    // Both runs ask for "Data", which the workbook already has. The first gets "Data 2", and the
    // second must also avoid that one.
    for (const char* sheet : {"Data 2", "Data 3"}) {
      const ConverterRun run = RunConverter({(folder / "in.csv").string(), book.string() + "/a=Data"}, folder.path());
      EXPECT_EQ(run.exitCode, 0);
      // Only the Excel 5/95 file loses characters, so only there do the warning and the pointer to
      // the error file appear.
      const std::string replaced = std::string(file) == "gnumeric_biff5.xls"
                                       ? "Warning: Texts of column Place with characters that an Excel 5/95 file cannot "
                                         "hold (such as \"Ε\") were written with \"?\" in their place!\n"
                                       : "";
      const std::string warnings = replaced.empty() ? "" : " Text Conversion Warnings are given in file: TxtToNum.ERR!\n";
      // Compares the whole output, so the order of the lines and any extra message matter too.
      EXPECT_EQ(run.messages,
                replaced + "Adding sheet [" + sheet + "] to " + book.string() + "\n 3 records transferred.\n" + warnings);
    }
    EXPECT_EQ(fs::status(book).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const auto sheets = Sheets(book);
    const ExpectedBook& original = Expected(file);
    // Three old sheets and two new ones; the test must stop here otherwise, because the loops
    // below index up to 4.
    ASSERT_EQ(sheets.size(), 5u);
    // The old sheets are compared with the expected content of the untouched sample, cell by cell.
    for (std::size_t s = 0; s < 3; ++s) ExpectCells(sheets[s], original.sheets[s]);
    for (std::size_t s = 3; s < 5; ++s) {
      // Our reader gives names in capitals; the spelling stored in the file is checked through
      // xlrd below.
      EXPECT_EQ(sheets[s].name, s == 3 ? "DATA 2" : "DATA 3");
      TestState t;
      // The sheet argument counts from 1, so index 3 is asked for as "4".
      t.state.sheet = std::to_string(s + 1);
      const auto bytes = ReadBytes(book);
      ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, "book.xls")), t.state));
      const DataSet& ds = *t.state.current;
      ASSERT_EQ(ds.rowCount, 3);
      // The columns of the CSV file begin at index 1 of the data set.
      EXPECT_EQ(ds.columns[1]->name, "Plot");
      // The "*" in the input must come back as a missing value, not as zero or text.
      EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{2.5, kMissingValue, 4.75}));
      EXPECT_EQ(ds.columns[3]->texts[0], "Zürich");
    }
    const ConverterRun list = RunConverter({book.string() + "/w"}, folder.path());
    // The list also shows that the two named ranges of the workbook survive both additions.
    EXPECT_EQ(list.messages, "File: " + book.string() + "\nSheets: 5\nDATA2\nDATA\nPLOTS\nDATA 2\nDATA 3\nNamed Ranges: 2\nBLOCK\nYIELDS\n");

    if (HavePythonModule("xlrd")) {
      const ProcessRun xlrd = RunProcess({"/usr/bin/python3", "-c",
                                          "import sys, xlrd\n"
                                          "b = xlrd.open_workbook(sys.argv[1])\n"
                                          "print(b.sheet_names())\n"
                                          "print(b.sheet_by_index(1).row_values(2))\n"
                                          "print(b.sheet_by_index(4).row_values(1))\n",
                                          book.string()},
                                         ".", true);
      EXPECT_EQ(xlrd.exitCode, 0) << xlrd.output;
      EXPECT_EQ(xlrd.output.substr(0, xlrd.output.find('\n')), "['DATA2', 'Data', 'Plots', 'Data 2', 'Data 3']");
      // Only the beginning of the row is compared, up to the opening quote of the text, as the
      // Greek place name differs between the two formats.
      EXPECT_NE(xlrd.output.find("[1.0, 2.5, '"), std::string::npos) << xlrd.output;
    }
    if (HaveSsconvert()) {
      const ProcessRun ss =
          RunProcess({"/usr/bin/ssconvert", "-S", book.string(), (folder / "sheet%n.csv").string()}, ".", true);
      EXPECT_EQ(ss.exitCode, 0) << ss.output;
      const bool biff5 = std::string(file) == "gnumeric_biff5.xls";
      // ssconvert numbers the sheets from 0, so this is the fifth, added by the second run. The
      // six Greek letters have become six question marks in the Excel 5/95 file, and the missing
      // value is an empty field.
      EXPECT_EQ(ReadFile(folder / "sheet4.csv"),
                std::string("Plot,Yield,Place\n1,2.5,Zürich\n2,,") + (biff5 ? "??????" : "Ελλάδα") + "\n3,4.75,x\n");
    }
  }
}

TEST(ExcelAppend, WorkbooksThatCannotTakeASheetStayAsTheyWere) {
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n1,2\n");
  const std::string input = (folder / "in.csv").string();

  // Held open (locked) by another program.
  const fs::path held = folder / "held.xls";
  fs::copy_file(Workbook("gnumeric_biff8.xls"), held);
  const int fd = ::open(held.c_str(), O_RDWR);
  // Zeroing the structure sets the length to 0, which locks from the start to the end of the file,
  // and the process id to 0, which this kind of lock requires.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A lock of the open file description conflicts with any other opening of the file, even within
  // one process, where an ordinary record lock would not.
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  ConverterRun run = RunConverter({input, held.string() + "/a"}, folder.path());
  ::close(fd);
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(run.messages, "Excel file: " + held.string() +
                              "\nis currently in use by another application,\nso the sheet cannot be added to this "
                              "file.\nClose this file in the other application to add the sheet.\n" +
                              kNotWritten);
  // The content must equal the sample byte for byte, not merely remain readable.
  EXPECT_EQ(ReadFile(held), ReadFile(Workbook("gnumeric_biff8.xls")));

  // Not a workbook at all, named by a long path of non-ASCII letters: the message keeps its
  // first 100 bytes but the half letter at their end.
  const fs::path text = testkit::PathSplitAt(folder.path(), 100, ".xls");
  WriteFile(text, "just some text\n");
  run = RunConverter({input, text.string() + "/a"}, folder.path());
  EXPECT_EQ(run.exitCode, 6);
  // Byte 100 is the first half of a two-byte letter, so 99 bytes remain. The 15 bytes in the
  // message are the 14 characters of the text and its line end.
  EXPECT_EQ(run.messages, "Write XLS File - could not open file " + text.string().substr(0, 99) +
                              "\nError: the file is shorter than a compound file header (15 bytes)!\n" + kNotWritten);
  EXPECT_EQ(ReadFile(text), "just some text\n");

  // A workbook stream without any sheet: there is no sheet list to add to.
  const fs::path empty = folder / "empty.xls";
  const auto bytes = OneStreamCompoundFile(
      u"Book", {0x09, 0x08, 0x08, 0x00, 0x00, 0x05, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00});
  WriteFile(empty, std::string(bytes.begin(), bytes.end()));
  run = RunConverter({input, empty.string() + "/a"}, folder.path());
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(run.messages, std::string("Empty Excel spreadsheet - no valid worksheets!\n") + kNotWritten);

  // More rows than an Excel 5/95 workbook holds.
  const fs::path old = folder / "old.xls";
  fs::copy_file(Workbook("gnumeric_biff5.xls"), old);
  std::string many = "x\n";
  // With the heading this makes 16385 rows, one more than the sheet holds; hence the message
  // allows 16383 rows of data.
  for (int i = 0; i < 16384; ++i) many += std::to_string(i) + "\n";
  WriteFile(folder / "many.csv", many);
  run = RunConverter({(folder / "many.csv").string(), old.string() + "/a"}, folder.path());
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(run.messages,
            std::string("Too many rows (> 16384) for a Excel 5/95 file, writing as Excel 97 instead\n"
                        "Spreadsheet has more rows than a Excel file of this version can handle (16383).\n") +
                kNotWritten);
  // Although the message speaks of Excel 97, the existing workbook must not be converted or
  // touched.
  EXPECT_EQ(ReadFile(old), ReadFile(Workbook("gnumeric_biff5.xls")));

  // No workbook yet: a new one is written.
  run = RunConverter({input, (folder / "new.xls").string() + "/a=Results"}, folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.messages;
  // `at` throws on an empty list, so a failed read cannot lead to access past its end.
  EXPECT_EQ(Sheets(folder / "new.xls").at(0).name, "RESULTS");
  // All the cases above share this folder, so the loop looks at each file they left behind and
  // expects no temporary one next to the new workbook.
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(conv::IsNewFileBeside(folder / "new.xls", entry.path().filename().string())) << entry.path();
}

TEST(ExcelAppend, DatesGoIntoA1904WorkbookInItsOwnCount) {
  TempFolder folder;
  const fs::path book = folder / "old.xls";
  fs::copy_file(Workbook("xlwt_1904.xls"), book);
  // Days before 1904 (and before 1900) have no date there: they keep their number on the
  // workbook's count, read back as the same days, and the column is named.
  WriteFile(folder / "in.csv", "Day,v\n2000-01-01,1.5\n2003-04-05,2\n1903-06-01,3\n1899-03-15,4\n");
  const ConverterRun run = RunConverter({(folder / "in.csv").string(), book.string() + "/a=Added"}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  // Searched for within the output rather than compared as a whole, as other lines surround it.
  EXPECT_NE(run.messages.find("Warning: Dates of column Day before 1904 cannot be shown as dates in the workbook and "
                              "were written as day numbers!\n"),
            std::string::npos)
      << run.messages;
  const auto bytes = ReadBytes(book);
  TestState t;
  // The sheet is chosen by its name this time, without counting the sheets already in the
  // workbook.
  t.state.sheet = "Added";
  ASSERT_TRUE(Succeeded(ReadExcelFile(t.state, Source(bytes, "old.xls")), t.state));
  // The reader returns days on its own count, where 2000-01-01 is 36526. On the workbook's 1904
  // count the same day is 1462 lower, 35064, so a missing conversion in either direction would
  // show.
  EXPECT_EQ(t.state.current->columns[1]->numbers,
            (std::vector<double>{36526, 37716, DayNumberFromDate(1, 6, 1903, 0, kMissingValue),
                                 DayNumberFromDate(15, 3, 1899, 0, kMissingValue)}));
  EXPECT_EQ(t.state.current->columns[2]->numbers, (std::vector<double>{1.5, 2, 3, 4}));
  if (HavePythonModule("xlrd")) {
    const ProcessRun xlrd = RunProcess({"/usr/bin/python3", "-c",
                                        "import sys, xlrd\n"
                                        "b = xlrd.open_workbook(sys.argv[1])\n"
                                        "s = b.sheet_by_name('Added')\n"
                                        "print(xlrd.xldate_as_tuple(s.cell_value(2, 0), b.datemode), s.cell_value(2, 1))\n",
                                        book.string()},
                                       ".", true);
    // Row 2 is the second line of data, below the heading. Passing the workbook's date mode makes
    // xlrd use the 1904 count, so the right date proves that the stored number fits it.
    EXPECT_EQ(xlrd.output, "(2003, 4, 5, 0, 0, 0) 2.0\n");
  }
}

TEST(ExcelAppend, ClashingNamesKeepTheWholeNameAndGainANumber) {
  EXPECT_EQ(excel::UniqueSheetName("First", {"First"}), "First 2");
  // Names clash without regard to case, "First 2" is taken as well, and the new name keeps the
  // spelling that was asked for.
  EXPECT_EQ(excel::UniqueSheetName("first", {"FIRST", "First 2"}), "first 3");
  EXPECT_EQ(excel::UniqueSheetName("Other", {"DATA"}), "Other");
  // A name of the longest length is cut to make room for the number, never in a character.
  const std::string longest = "Ré" + std::string(29, 'x');
  // Two letters are dropped for the two characters of " 2", so the result has 31 characters again.
  EXPECT_EQ(excel::UniqueSheetName(longest, {longest}), "Ré" + std::string(27, 'x') + " 2");
  // The same with a space inside the name: 4 + 25 + 2 = 31, and the space stays.
  EXPECT_EQ(excel::UniqueSheetName("Run " + std::string(27, 'y'), {"Run " + std::string(27, 'y')}),
            "Run " + std::string(25, 'y') + " 2");
}

}  // namespace
}  // namespace tolvar::converter
