// Whole runs of the Sheetmill program: arguments, messages byte for byte, exit codes and
// the files it leaves.
#include "converter/core/driver.h"
#include "converter/formats/formats.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "converter/core/tests/test_support.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/codepage.h"
#include "testing/file_owner.h"
#include "testing/non_ascii_path.h"
#include "testing/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <fcntl.h>
#include <cmath>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvar::converter {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

using ProgramRun = testing::ProcessRun;

// Runs the program in `folder` with `arguments` (an argument list, no shell).
ProgramRun Sheetmill(const std::filesystem::path& folder, std::vector<std::string> arguments,
                     std::optional<uid_t> asUser = std::nullopt) {
  arguments.insert(arguments.begin(), SHEETMILL_PATH);
  return testing::RunProcess(arguments, folder, false, asUser);
}

std::filesystem::perms Mode(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The new files a write makes beside the file it replaces (".<name>.<random>.tmp").
bool HasTemporaryFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name.ends_with(".tmp")) return true;
  }
  return false;
}

TEST(Program, ExitCodesAndMessages) {
  TempFolder folder;
  WriteFile(folder / "empty.csv", "");
  WriteFile(folder / "random.bin", std::string("\x01\x02\x03\xC8\xC9\x00\xFF", 7));
  WriteFile(folder / "a.csv", "x,y\n1,2\n3,4\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"a.csv", "a.wor"}).exitCode, 0);
  ASSERT_EQ(Sheetmill(folder.path(), {"a.csv", "a.xls"}).exitCode, 0);
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {{}, 1, kUsageText},
      {{"missing.csv", "out.wor"}, 2, "Error: Input File missing.csv not found!\n"},
      {{"empty.csv", "out.wor"}, 2, "Error: Input File empty.csv is empty!\n"},
      {{"random.bin", "out.wor"}, 3,
       "Error: Unknown File type: random.bin begins with the bytes 01 02 03 C8 C9 00 FF (\".......\"), which match "
       "none of the formats SheetMill reads!\n"},
      {{"a.wor", "a.wor"}, 6, "Error: Output File a.wor is the same as the input file!\n"},
      {{"a.wor", "./a.wor"}, 6, "Error: Output File ./a.wor is the same as the input file!\n"},
      {{"a.xls", "out.csv", "1", "Z100:Z200"}, 4, " Warning: No valid data found in file or specified sheet/range!\n"},
      {{"a.csv"}, 0, "Note: Writing data to SheetMill.WOR by default.\n 2 records transferred.\n"},
      {{"a.csv/w"}, 0, " 2 records transferred.\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Sheetmill(folder.path(), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_EQ(run.output, c.output) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "SheetMill.WOR"));
  EXPECT_FALSE(std::filesystem::exists(folder / "TxtToNum.ERR"));
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
}

TEST(Program, RoundTripThroughTheWorksheet) {
  TempFolder folder;
  WriteFile(folder / "in.csv",
            "Height!,Site$,Code#,Yield\n"
            "1,north,7,2.5\n"
            "2,south,x,-1\n"
            "1,'east, far',9,\n"
            "3,north,10,1e6\n");
  const ProgramRun first = Sheetmill(folder.path(), {"in.csv", "mid.wor"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output, " 4 records transferred.\n");
  const auto worksheet = worksheet::LoadWorksheetFile(folder / "mid.wor").worksheet;
  ASSERT_EQ(worksheet.columns.size() >= 4, true);
  EXPECT_EQ(worksheet.columns[0].type, worksheet::kFactor);
  EXPECT_EQ(worksheet.columns[1].type, worksheet::kFactor);
  EXPECT_EQ(worksheet.columns[2].type, worksheet::kVariate);
  EXPECT_EQ(worksheet.columns[2].values, (std::vector<double>{7, -9999, 9, 10}));
  ASSERT_EQ(Sheetmill(folder.path(), {"mid.wor", "back.csv"}).exitCode, 0);
  ASSERT_EQ(Sheetmill(folder.path(), {"back.csv", "again.wor"}).exitCode, 0);
  ASSERT_EQ(Sheetmill(folder.path(), {"again.wor", "again.csv"}).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "back.csv"), ReadFile(folder / "again.csv"));
  EXPECT_EQ(ReadFile(folder / "back.csv"),
            "Height!,Site!,Code,Yield\r\n"
            "1,north,7,2.5\r\n"
            "2,south,,-1\r\n"
            "1,\"east, far\",9,\r\n"
            "3,north,10,1e+06\r\n");
}

TEST(Program, MissingCodesNamesFileAndWarnings) {
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n-999,1\n5,2\n");
  WriteFile(folder / "in.VAR", "2\nFirst\nSecond!\n");
  const ProgramRun run = Sheetmill(folder.path(), {"\"in.csv\"/m=-999,*/v", "out.wor"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto w = worksheet::LoadWorksheetFile(folder / "out.wor").worksheet;
  EXPECT_EQ(w.missingCodes[0], -999);
  EXPECT_EQ(w.header[13], 2);
  EXPECT_EQ(w.columns[0].name, "First");
  EXPECT_EQ(w.columns[1].name, "Second");
  EXPECT_EQ(w.columns[1].type, worksheet::kFactor);

  // Without a names file the first run writes one.
  WriteFile(folder / "t.csv", "n\n1,234.5\n");
  WriteFile(folder / "t.csv", "n,m\n1,x\n2,3\n");
  WriteFile(folder / "names.csv", "Weight\n12 kg\n1,5\n");
  const ProgramRun second = Sheetmill(folder.path(), {"t.csv/v", "t.tab"});
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "t.VAR"), "2\nn\nm\n");
  WriteFile(folder / "t.VAR", "2\n\nm#\n");
  const ProgramRun third = Sheetmill(folder.path(), {"t.csv/v", "t.tab"});
  EXPECT_EQ(third.output, " 2 records transferred.\n Text Conversion Warnings are given in file: TxtToNum.ERR!\n");
  EXPECT_EQ(ReadFile(folder / "t.tab"), "n\tm\r\n1\t*\r\n2\t3\r\n");
  EXPECT_EQ(ReadFile(folder / "TxtToNum.ERR"), "Text to Number Conversion Warnings\n \nColumn m Row    1: x read as *\n");
}

// More columns than a worksheet file holds are refused whole, however many: nothing is cut.
TEST(Program, FailedOutputsLeaveTheOldFile) {
  TempFolder folder;
  WriteFile(folder / "old.wor", "keep me");
  for (int columns : {128, 300}) {
    std::string wide;
    for (int k = 0; k < columns; ++k) wide += (k ? ",c" : "c") + std::to_string(k);
    wide += "\n";
    for (int k = 0; k < columns; ++k) wide += (k ? ",1" : "1");
    wide += "\n";
    WriteFile(folder / "wide.csv", wide);
    const ProgramRun refused = Sheetmill(folder.path(), {"wide.csv", "old.wor"});
    EXPECT_EQ(refused.exitCode, 6);
    EXPECT_EQ(refused.output,
              "Error: Too many columns in wide.csv to save.\nTolvar has a maximum of 127 columns.\n"
              " Output file not written!\n")
        << columns;
    EXPECT_EQ(ReadFile(folder / "old.wor"), "keep me");
  }
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
}

// Every kind of output target and input: what is written, what is refused with which
// message, and that what was there stays as it was.
TEST(Program, OutputTargetsAndInputs) {
  namespace fs = std::filesystem;
  using fs::perms;
  TempFolder folder;
  WriteFile(folder / "t1.csv", "a,b\n1,2\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"t1.csv", "fresh.csv"}).exitCode, 0);
  const std::string converted = ReadFile(folder / "fresh.csv");
  ASSERT_FALSE(converted.empty());

  WriteFile(folder / "regular.csv", "old");
  fs::permissions(folder / "regular.csv", perms::owner_read | perms::owner_write | perms::group_read);
  WriteFile(folder / "readonly.csv", "old");
  fs::permissions(folder / "readonly.csv", perms::owner_read | perms::group_read | perms::others_read);
  fs::create_directories(folder / "real");
  WriteFile(folder / "real" / "target.csv", "old");
  fs::permissions(folder / "real" / "target.csv", perms::owner_read | perms::owner_write);
  fs::create_symlink("real/target.csv", folder / "link.csv");
  fs::create_symlink("nowhere.csv", folder / "dangling.csv");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  fs::create_directories(folder / "folder.csv");
  WriteFile(folder / "secret.csv", "a,b\n1,2\n");
  fs::permissions(folder / "secret.csv", perms::none);
  fs::create_directories(folder / "locked");
  // A file the ordinary user may write in a folder he may not: written in place.
  WriteFile(folder / "locked" / "kept.csv", "old");
  if (::geteuid() == 0) ASSERT_EQ(::chown((folder / "locked" / "kept.csv").c_str(), 65534, 65534), 0);
  fs::permissions(folder / "locked", perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                         perms::others_read | perms::others_exec);
  // The superuser may write anywhere: the unwritable folder is tried as an ordinary user.
  const std::optional<uid_t> ordinaryUser = ::geteuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;

  struct Case {
    std::string input, output;
    int exitCode;
    std::string message;
    bool asOrdinaryUser = false;
  };
  const Case cases[] = {
      {"t1.csv", "regular.csv", 0, " 1 records transferred.\n"},
      {"t1.csv", "readonly.csv", 6, "Error: Output File readonly.csv is write-protected (Permission denied), not replaced!\n"},
      {"t1.csv", "readonly.csv", 6, "Error: Output File readonly.csv is write-protected (Permission denied), not replaced!\n",
       true},
      {"t1.csv", "link.csv", 0, " 1 records transferred.\n"},
      {"t1.csv", "dangling.csv", 6, "Error: Output File dangling.csv is a link to nowhere.csv, which does not exist!\n"},
      {"t1.csv", "fifo", 6, "Error: Output File fifo is a FIFO, not a file!\n"},
      {"t1.csv", "folder.csv", 6, "Error: Output File folder.csv is a folder, not a file!\n"},
      {"t1.csv", "missing/out.wor", 6,
       "Error: In Write TOLVAR File - could not open file missing/out.wor\nError: The folder missing does not exist!\n"},
      {"t1.csv", "locked/out.xls", 6, "Write XLS File - could not open file locked/out.xls\nError: Permission denied!\n",
       true},
      {"t1.csv", "locked/kept.csv", 0, " 1 records transferred.\n", true},
      {"t1.csv", "new.xls/a=Sheet Nine9", 6,
       "Error: Could not open file new.xls/a=Sheet Nine9\nError: The folder new.xls does not exist!\n"
       "Note: new.xls/a=Sheet Nine9 was taken as one file name: a sheet name holding blanks must be quoted "
       "(/a=\"Sheet One\").\n"},
      {"fifo", "out.csv", 2, "Error: Input File fifo is a FIFO, not a file!\n"},
      {"folder.csv", "out.csv", 2, "Error: Input File folder.csv is a folder, not a file!\n"},
      {"secret.csv", "out.csv", 2, "Error: Input File secret.csv cannot be read: Permission denied!\n", true},
  };
  for (const Case& c : cases) {
    const ProgramRun run =
        Sheetmill(folder.path(), {c.input, c.output}, c.asOrdinaryUser ? ordinaryUser : std::nullopt);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.input << " " << c.output;
    EXPECT_EQ(run.output, c.message) << c.input << " " << c.output;
  }
  EXPECT_EQ(ReadFile(folder / "regular.csv"), converted);
  EXPECT_EQ(Mode(folder / "regular.csv"), perms::owner_read | perms::owner_write | perms::group_read);
  EXPECT_EQ(ReadFile(folder / "readonly.csv"), "old");
  EXPECT_EQ(Mode(folder / "readonly.csv"), perms::owner_read | perms::group_read | perms::others_read);
  EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
  EXPECT_EQ(ReadFile(folder / "real" / "target.csv"), converted);
  EXPECT_EQ(Mode(folder / "real" / "target.csv"), perms::owner_read | perms::owner_write);
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.csv"));
  EXPECT_FALSE(fs::exists(folder / "nowhere.csv"));
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_empty(folder / "folder.csv"));
  EXPECT_EQ(ReadFile(folder / "locked" / "kept.csv"), converted);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "locked"), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(folder / "out.csv"));
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
  EXPECT_FALSE(HasTemporaryFiles(folder / "real"));
}

// Numbers written as text read back as the same doubles, bit for bit, and so through the
// Excel writer: CSV -> .tab, .csv, .txt, .xls -> read again.
TEST(Program, NumbersKeepEveryDigit) {
  std::vector<double> values = {0.1, 1.0 / 3, 1e-300, 6.02e23, 9007199254740993.0, -0.0, 0.123456789012,
                                -2.5e-8, 123456.7, 1e306, 4.9e-324};
  std::mt19937_64 random(20261213);
  while (values.size() < 300) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v) && std::fabs(v) < 1e306) values.push_back(v);
  }
  std::string csv = "x\n";
  for (double v : values) {
    char buffer[64];
    csv.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr).push_back('\n');
  }
  TempFolder folder;
  WriteFile(folder / "in.csv", csv);
  const FormatRegistry& formats = BuiltInFormats();
  for (const char* output : {"out.tab", "out.csv", "out.txt", "out.xls"}) {
    SCOPED_TRACE(output);
    const testing::ConverterRun run = testing::RunConverter({(folder / "in.csv").string(), (folder / output).string()},
                                                            folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    const std::filesystem::path written = folder / output;
    FileBytes bytes;
    std::string error;
    ASSERT_TRUE(bytes.Load(written, error)) << error;
    testing::TestState t(folder.path());
    const InputFormat* reader = formats.FindReader(formats.DetectInputFileType(written));
    ASSERT_NE(reader, nullptr);
    ASSERT_FALSE(reader->read(t.state, ByteSource{written.string(), bytes.bytes()}));
    ASSERT_TRUE(t.state.current);
    const DataSet& back = *t.state.current;
    ASSERT_EQ(back.ColumnCount(), 1);
    ASSERT_EQ(back.columns[1]->numbers.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(back.columns[1]->numbers[i]), std::bit_cast<std::uint64_t>(values[i]))
          << i << ": " << values[i] << " read back as " << back.columns[1]->numbers[i];
  }
}

// Every value a conversion changes is said on the console and in the warnings file; what
// is written keeps distinct values distinct.
TEST(Program, WarningsForChangedValues) {
  TempFolder folder;
  const std::string longText(100, 'x');
  struct Case {
    std::string input;
    const char* output;
    std::string warning;     // on the console and in the warnings file
    std::string readBack;    // the output converted to .tab ("" when not checked)
  };
  const Case cases[] = {
      {"name\n" + std::string(45, 'y') + "\nDolores Jr\n", "out.wor",
       "Warning: Texts of column name longer than 40 characters were cut to 40 for its labels!\n",
       "name\r\n" + std::string(40, 'y') + "\r\nDolores Jr\r\n"},
      {"name\n\xE4\xB8\xAD\xE6\x96\x87\n\xE6\x97\xA5\xE6\x9C\xAC\n", "out.wor",
       "Warning: Texts of column name with characters that a Tolvar worksheet cannot hold (such as \"\xE4\xB8\xAD\") were "
       "written with \"?\" in their place!\n",
       "name\r\n??\r\n??2\r\n"},
      {"name\nNorth\nnorth\nSouth\n", "out.wor",
       "Warning: Texts of column name that differ in letter case only were written as one label!\n",
       "name\r\nNorth\r\nNorth\r\nSouth\r\n"},
      {"x\n1\n-9999\n5\n", "out.wor",
       "Warning: 1 values of column x equal the missing code -9999 and will be read as missing!\n", ""},
      {"when\n2023-02-28\n2023-02-29\n", "out.tab", "Column when Row    2: 2023-02-29 read as *\n", ""},
      // 2100 is no leap year.
      {"when\n2100-02-28 12:00:00\n2100-02-29 12:00:00\n", "out.tab",
       "Column when Row    2: 2100-02-29 12:00:00 read as *\n", ""},
      // A worksheet real keeps a date-time of today to 1.3 seconds: 00:00:01 is held as midnight.
      {"stamp\n2024-03-15 08:00:00\n2024-03-16 00:00:01\n2024-03-17\n", "out.wor",
       "Warning: Date-times of column stamp were moved by up to 1.000 seconds: a Tolvar worksheet number holds 32 "
       "significant bits!\n",
       ""},
      {"name,n\n\"a\nb\",1\nc,2\n", "out.tab", "Warning: Line breaks in texts of column name were written as blanks!\n",
       ""},
      {"name,n\n\"a\nb\",1\nc,2\n", "out.txt", "Warning: Line breaks in texts of column name were written as blanks!\n",
       ""},
      {"t,n\n" + longText + ",1\n", "out.csv", "Warning: Texts of column t longer than 90 characters were cut!\n", ""},
      // (a stray byte among the first bytes makes the file no text for detection)
      {"name\nZ\xC3\xBCrich\n" + longText.substr(0, 60) + "\nK\xF6ln\n", "out.csv",
       "Warning: in.csv is UTF-8 with 1 bytes that are not: read as Windows-1252!\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    WriteFile(folder / "in.csv", c.input);
    const ProgramRun run = Sheetmill(folder.path(), {"in.csv", c.output});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Lines of unreadable values are in the file only, as they always were.
    if (c.warning.starts_with("Warning")) {
      EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
    }
    EXPECT_TRUE(run.output.ends_with(" Text Conversion Warnings are given in file: TxtToNum.ERR!\n")) << run.output;
    EXPECT_NE(ReadFile(folder / "TxtToNum.ERR").find(c.warning), std::string::npos) << ReadFile(folder / "TxtToNum.ERR");
    if (!c.readBack.empty()) {
      ASSERT_EQ(Sheetmill(folder.path(), {c.output, "back.tab"}).exitCode, 0);
      EXPECT_EQ(ReadFile(folder / "back.tab"), c.readBack);
    }
  }
  // In comma-separated text a line break stays, quoted; the file reads back as two rows.
  WriteFile(folder / "in.csv", "name,n\n\"a\nb\",1\nc,2\n");
  const ProgramRun csv = Sheetmill(folder.path(), {"in.csv", "out.csv"});
  EXPECT_EQ(csv.output, " 2 records transferred.\n");
  EXPECT_EQ(ReadFile(folder / "out.csv"), "name,n\r\n\"a\nb\",1\r\nc,2\r\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"out.csv", "back.tab"}).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "back.tab"), "name\tn\r\na b\t1\r\nc\t2\r\n");
}

// An ARFF file into a worksheet: a nominal value its header does not declare, a date-time on
// a day that does not exist and date-times the worksheet's real moves are each said once per
// column, on the console and in the warnings file, and the run succeeds.
TEST(Program, ArffIntoAWorksheetSaysWhatChanged) {
  TempFolder folder;
  WriteFile(folder / "in.arff",
            "@relation r\n@attribute sex {male,female}\n@attribute seen date \"yyyy-MM-dd HH:mm:ss\"\n@data\n"
            "male,2024-03-15 08:00:00\nMale,2100-02-29 12:00:00\nMale,2024-03-16 00:00:01\n");
  const ProgramRun run = Sheetmill(folder.path(), {"in.arff", "out.wor"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string warnings =
      "Warning: 2 values of column sex are not among its declared values (such as \"Male\") and were read as missing!\n"
      "Warning: 1 values of column seen are not days of the calendar in its date format (such as \"2100-02-29 "
      "12:00:00\") and were read as missing!\n"
      "Warning: Date-times of column seen were moved by up to 1.000 seconds: a Tolvar worksheet number holds 32 "
      "significant bits!\n";
  EXPECT_EQ(run.output,
            warnings + " 3 records transferred.\n Text Conversion Warnings are given in file: TxtToNum.ERR!\n");
  EXPECT_EQ(ReadFile(folder / "TxtToNum.ERR"), "Text to Number Conversion Warnings\n \n" + warnings);
  EXPECT_TRUE(std::filesystem::exists(folder / "out.wor"));
}

// An output whose ending no format writes is refused before anything is read or written,
// with the endings that are written; plain text keeps ".txt", a name without an ending and
// the sheet list file of /w.
TEST(Program, OutputEndingsThatNoFormatWritesAreRefused) {
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n1,2\n");
  for (const char* output : {"out.sav", "out.xlsx", "out.dta", "out.json", "out.txt.bak"}) {
    SCOPED_TRACE(output);
    const ProgramRun run = Sheetmill(folder.path(), {"in.csv", output});
    EXPECT_EQ(run.exitCode, 6);
    const std::string ending = std::filesystem::path(output).extension().string();
    const std::string start = std::string("Error: Output File ") + output + ": SheetMill writes no files ending in " +
                              ending + "; it writes the endings ";
    EXPECT_EQ(run.output.substr(0, start.size()), start);
    EXPECT_TRUE(run.output.ends_with(", and plain text to a name without an ending!\n")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    for (std::string_view written : BuiltInFormats().OutputEndings())
      EXPECT_NE(run.output.find(std::string(" ") + std::string(written)), std::string::npos) << written;
    for (const char* written : {".wor", ".csv", ".tab", ".txt", ".xls", ".dbf", ".mvs"})
      EXPECT_NE(run.output.find(written), std::string::npos) << written;
    EXPECT_FALSE(std::filesystem::exists(folder / output));
  }
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
  for (const char* output : {"out.txt", "OUT.TXT", "plain", "trailing."}) {
    SCOPED_TRACE(output);
    const ProgramRun run = Sheetmill(folder.path(), {"in.csv", output});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadFile(folder / output).find("a"), std::string::npos);
  }
  // The sheet list file of /w: listed for a spreadsheet, the data as plain text otherwise.
  ASSERT_EQ(Sheetmill(folder.path(), {"in.csv", "book.xls"}).exitCode, 0);
  EXPECT_EQ(Sheetmill(folder.path(), {"book.xls/w", "sheets.out"}).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "sheets.out").substr(0, 15), "File: book.xls\n");
  EXPECT_EQ(Sheetmill(folder.path(), {"in.csv/w", "list.out"}).output, " 1 records transferred.\n");
}

// Files of other programs whose start is a certain signature, which reading as text would
// turn into rows of their markup, are refused by name. The files are made by pspp, SciPy
// and Python; the RTF is this program's own.
TEST(Program, FilesThatAreNoTablesAreRefusedByName) {
  namespace fs = std::filesystem;
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n1,2\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"in.csv", "table.rtf"}).exitCode, 0);
  WriteFile(folder / "cport.dat", "**COMPRESSED** **COMPRESSED** **COMPRESSED** **COMPRESSED** **COMPRESSED********\n");
  struct Case {
    std::string file;
    std::vector<std::string> make;  // the program that makes it, run in the folder
    const char* what;
  };
  std::vector<Case> cases = {
      {"table.rtf", {}, "an RTF document"},
      {"cport.dat", {}, "a SAS CPORT file"},
  };
  if (::access("/usr/bin/pspp", X_OK) == 0) {
    WriteFile(folder / "por.sps", "DATA LIST LIST /x (F4.0) s (A4).\nBEGIN DATA.\n1 a\n2 b\nEND DATA.\n"
                                  "EXPORT OUTFILE='p.por'.\n");
    cases.push_back({"p.por", {"/usr/bin/pspp", "por.sps"}, "an SPSS portable file"});
  }
  if (testing::HavePythonModule("scipy.io")) {
    cases.push_back({"m.mat",
                     {"/usr/bin/python3", "-c", "import scipy.io; scipy.io.savemat('m.mat', {'x': [[1.0, 2.0]]})"},
                     "a MATLAB file of level 5 or later"});
    cases.push_back({"book.zip",
                     {"/usr/bin/python3", "-c",
                      "import zipfile; zipfile.ZipFile('book.zip', 'w').writestr('sheet.xml', '<x/>')"},
                     "a ZIP archive (such as an .xlsx or .ods workbook)"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.make.empty()) testing::RunProcess(c.make, folder.path());
    ASSERT_TRUE(fs::exists(folder / c.file));
    const ProgramRun run = Sheetmill(folder.path(), {c.file, "out.csv"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "Error: " + c.file + " is " + c.what + ", which is not read!\n");
    EXPECT_FALSE(fs::exists(folder / "out.csv"));
  }
}

// Every message of a reader stands on a line of its own, whether or not its text ends one.
TEST(Program, MessagesStandOnLinesOfTheirOwn) {
  TempFolder folder;
  WriteFile(folder / "points.mif", "Version 300\nColumns 1\n  Name Char(10)\nData\nPoint 1 2\nPoint 3 4\n");
  const ProgramRun run = Sheetmill(folder.path(), {"points.mif", "out.csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "MapInfo Data record file points.MID was not found\n 2 records transferred.\n");
}

// Why nothing was written: the system's words when the file could not be written (a full
// disk), "(No valid records?)" only when there were none, else the writer's own lines.
TEST(Program, FailedWritingSaysWhy) {
  ASSERT_EQ(::access("/dev/full", W_OK), 0) << "no /dev/full";
  const FormatRegistry& formats = BuiltInFormats();
  const auto refuses = [](ConverterState&, DataSet&, const OutputTarget&, OutputSink&) { return false; };
  const OutputFormat refusing{FileType::Text, {".csv"}, 2048, refuses};
  struct Case {
    const char* what;
    const OutputFormat* writer;
    std::int32_t rows;
    bool fullDisk;
    std::string message;
  };
  const Case cases[] = {
      {"worksheet on a full disk", formats.FindWriter(FileType::Worksheet), 2, true,
       "Error: Output File out.wor could not be written: No space left on device!\n"},
      {"text on a full disk", formats.FindWriter(FileType::Text), 2, true,
       "Error: Output File out.wor could not be written: No space left on device!\n"},
      {"a writer that refuses", &refusing, 2, false, " Output file not written!\n"},
      {"no records", &refusing, 0, false, " Output file not written! (No valid records?).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.writer, nullptr);
    testing::TestState t;
    DataSet& ds = testing::NewSheet(t, c.rows);
    testing::Add(ds, ColumnKind::Variate, "x");
    const int fd = c.fullDisk ? ::open("/dev/full", O_WRONLY) : -1;
    FileSink full(fd);
    MemorySink memory;
    OutputSink& sink = c.fullDisk ? static_cast<OutputSink&>(full) : memory;
    EXPECT_FALSE(WriteDataSet(t.state, *c.writer, ds, OutputTarget{"out.wor", c.writer->type}, sink));
    EXPECT_EQ(t.messages.str(), c.message);
  }
}

// A message that keeps 60 or 100 bytes of a long path of non-ASCII letters ends before the
// letter that would not fit whole, not inside it.
TEST(Program, MessagesCutALongPathBeforeALetterNotInsideIt) {
  TempFolder folder;
  const std::string tall = testkit::PathSplitAt({}, 60, ".csv").string();
  std::string rows = "x\n";
  for (int r = 0; r <= kWorksheetMaxRows; ++r) rows += "1\n";
  WriteFile(folder / tall, rows);
  WriteFile(folder / "a.csv", "x\n1\n");
  const std::string missingFolder = testkit::PathSplitAt({}, 100, "").string();
  const std::string nowhere = (std::filesystem::path(missingFolder) / "q.wor").string();
  const struct {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{tall, "out.wor"},
       "Error: Too many rows in " + tall.substr(0, 59) + " to save.\nTolvar has a maximum of 50175 rows.\n"
       " Output file not written!\n"},
      {{"a.csv", nowhere},
       "Error: In Write TOLVAR File - could not open file " + nowhere.substr(0, 99) +
           "\nError: The folder " + missingFolder + " does not exist!\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Sheetmill(folder.path(), c.arguments);
    EXPECT_EQ(run.exitCode, 6) << c.arguments[0];
    EXPECT_EQ(run.output, c.output);
    EXPECT_TRUE(conv::IsValidUtf8(run.output)) << run.output;
  }
}

// Names are cut short only for the outputs that need short names; equal names still differ.
TEST(Program, LongNamesStayWhole) {
  TempFolder folder;
  WriteFile(folder / "in.csv", "Temperature1,Temperature2,temperature1\n1,2,3\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"in.csv", "out.tab"}).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "out.tab"), "Temperature1\tTemperature2\ttemperature1_2\r\n1\t2\t3\r\n");
}

// The names file of /p and the sheet list of /w are written into the files that are there as the
// output is: another's file keeps its mode and owner, a link stays a link and its target takes
// the text, and a read-only file is refused by name and kept.
TEST(Program, NamesFileAndSheetListKeepWhatTheFileIs) {
  namespace fs = std::filesystem;
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n1,2\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"in.csv", "book.xls"}).exitCode, 0);
  ASSERT_EQ(Sheetmill(folder.path(), {"book.xls/w", "fresh.out"}).exitCode, 0);
  const std::string sheets = ReadFile(folder / "fresh.out");
  const auto make = [&](const std::string& name, mode_t mode) {
    WriteFile(folder / name, "old");
    testkit::MakeAnothers(folder / name, mode);
  };
  fs::create_directories(folder / "elsewhere");
  for (const char* ending : {".$V$", ".out"}) {
    make(std::string("theirs") + ending, 0640);
    make(std::string("read-only") + ending, 0444);
    make(std::string("elsewhere/linked") + ending, 0600);
    fs::create_symlink(std::string("elsewhere/linked") + ending, folder / (std::string("linked") + ending));
  }
  struct Case {
    std::string input, output, written;
    mode_t mode;
    std::string said, text;
  };
  const Case cases[] = {
      {"in.csv", "theirs.wor/p", "theirs.$V$", 0640, " 1 records transferred.\n", "2\na\nb\n"},
      {"in.csv", "linked.wor/p", "elsewhere/linked.$V$", 0600, " 1 records transferred.\n", "2\na\nb\n"},
      {"in.csv", "read-only.wor/p", "read-only.$V$", 0444,
       "Error: Names file not written: Cannot write read-only.$V$: it is write-protected (Permission denied)!\n"
       " 1 records transferred.\n",
       "old"},
      {"book.xls/w", "theirs.out", "theirs.out", 0640, sheets, sheets},
      {"book.xls/w", "linked.out", "elsewhere/linked.out", 0600, sheets, sheets},
      {"book.xls/w", "read-only.out", "read-only.out", 0444,
       "Error: Output File read-only.out is write-protected (Permission denied), not replaced!\n", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(Sheetmill(folder.path(), {c.input, c.output}).output, c.said);
    EXPECT_EQ(ReadFile(folder / c.written), c.text);
    testkit::ExpectStillAnothers(folder / c.written, c.mode);
  }
  EXPECT_TRUE(fs::is_symlink(folder / "linked.$V$"));
  EXPECT_TRUE(fs::is_symlink(folder / "linked.out"));
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
}

// The output keeps its access list (the mode's group bits its mask), and an output of another
// owner that the converter's user may write through his group stays its owner's: the user
// cannot give a new file that owner, so the file is written in place.
TEST(Program, TheOutputKeepsItsAccessListAndItsOwner) {
  namespace fs = std::filesystem;
  TempFolder folder;
  WriteFile(folder / "in.csv", "a,b\n1,2\n");
  const auto accessList = [&](const fs::path& file) {
    const testkit::ProgramRun run = testkit::RunProgram({"getfacl", "--absolute-names", "--numeric", file.string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output;
  };
  WriteFile(folder / "listed.wor", "old");
  ASSERT_EQ(testkit::RunProgram({"setfacl", "-m", "u:65534:rw", (folder / "listed.wor").string()}).status, 0);
  const std::string listed = accessList(folder / "listed.wor");
  ASSERT_NE(listed.find("user:65534:rw-"), std::string::npos) << listed;
  EXPECT_EQ(Sheetmill(folder.path(), {"in.csv", "listed.wor"}).output, " 1 records transferred.\n");
  EXPECT_EQ(accessList(folder / "listed.wor"), listed);
  EXPECT_NE(ReadFile(folder / "listed.wor"), "old");
  if (::geteuid() != 0) return;  // only the superuser makes a file of another owner

  // The user 65534 writes through his own group, 65534, a file of the owner 1234.
  constexpr uid_t kUser = 65534;
  fs::create_directory(folder / "shared");
  ASSERT_EQ(::chown((folder / "shared").c_str(), 1234, kUser), 0);
  ASSERT_EQ(::chmod((folder / "shared").c_str(), 0775), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  WriteFile(folder / "shared/colleague.wor", "old");
  ASSERT_EQ(::chown((folder / "shared/colleague.wor").c_str(), 1234, kUser), 0);
  ASSERT_EQ(::chmod((folder / "shared/colleague.wor").c_str(), 0664), 0);
  EXPECT_EQ(Sheetmill(folder.path(), {"in.csv", "shared/colleague.wor"}, kUser).output, " 1 records transferred.\n");
  struct stat after {};
  ASSERT_EQ(::stat((folder / "shared/colleague.wor").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 1234u);
  EXPECT_EQ(after.st_gid, kUser);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_NE(ReadFile(folder / "shared/colleague.wor"), "old");
  EXPECT_FALSE(HasTemporaryFiles(folder / "shared"));
}

// A device as the output is refused and stays a device; only the superuser can make one.
TEST(Program, DeviceOutputIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device needs the superuser; the device case is not run";
  TempFolder folder;
  WriteFile(folder / "t1.csv", "a,b\n1,2\n");
  ASSERT_EQ(::mknod((folder / "mynull").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  const ProgramRun run = Sheetmill(folder.path(), {"t1.csv", "mynull"});
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(run.output, "Error: Output File mynull is a device, not a file!\n");
  struct stat st {};
  ASSERT_EQ(::stat((folder / "mynull").c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
}

}  // namespace
}  // namespace tolvar::converter
