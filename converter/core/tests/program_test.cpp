// Whole runs of the Sheetmill program: arguments, messages byte for byte, exit codes and
// the files it leaves.
#include "converter/core/driver.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/core/tests/test_support.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tolvar::converter {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

using ProgramRun = testing::ProcessRun;

// Runs the program in `folder` with `arguments` (an argument list, no shell).
ProgramRun Sheetmill(const std::filesystem::path& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), SHEETMILL_PATH);
  return testing::RunProcess(arguments, folder);
}

bool HasTemporaryFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().ends_with(".$$$")) return true;
  return false;
}

TEST(Program, ExitCodesAndMessages) {
  TempFolder folder;
  WriteFile(folder / "empty.csv", "");
  WriteFile(folder / "random.bin", std::string("\x01\x02\x03\xC8\xC9\x00\xFF", 7));
  WriteFile(folder / "a.csv", "x,y\n1,2\n3,4\n");
  ASSERT_EQ(Sheetmill(folder.path(), {"a.csv", "a.wor"}).exitCode, 0);
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {{}, 1, kUsageText},
      {{"missing.csv", "out.wor"}, 2, "Error: Input File missing.csv not found!\n"},
      {{"empty.csv", "out.wor"}, 2, "Error: Input File empty.csv not found!\n"},
      {{"random.bin", "out.wor"}, 3, "Error: Unknown File type!\n"},
      {{"a.wor", "a.wor"}, 6, "Error: Output File a.wor is the same as the input file!\n"},
      {{"a.wor", "./a.wor"}, 6, "Error: Output File ./a.wor is the same as the input file!\n"},
      {{"a.csv"}, 0, "Note: Writing data to SheetMill.WOR by default.\n 2 records transferred.\n"},
      {{"a.csv/w"}, 0, " 2 records transferred.\n"},
      {{"a.csv", "out.dbf"}, 6,
       "Error: This version of SheetMill cannot write files of this type!\n"
       " Output file not written! (No valid records?).\n"},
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
            "1,'north'   , 7,  2.5\r\n"
            "2,'south'   , *,   -1\r\n"
            "1,'east, fa', 9,    *\r\n"
            "3,'north'   ,10,1e+06\r\n");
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

TEST(Program, FailedOutputsLeaveTheOldFile) {
  TempFolder folder;
  std::string wide;
  for (int k = 0; k < 128; ++k) wide += (k ? ",c" : "c") + std::to_string(k);
  wide += "\n";
  for (int k = 0; k < 128; ++k) wide += (k ? ",1" : "1");
  wide += "\n";
  WriteFile(folder / "wide.csv", wide);
  WriteFile(folder / "old.wor", "keep me");
  const ProgramRun refused = Sheetmill(folder.path(), {"wide.csv", "old.wor"});
  EXPECT_EQ(refused.exitCode, 6);
  EXPECT_EQ(refused.output,
            "Error: Too many columns in wide.csv to save.\nTolvar has a maximum of 127 columns.\n"
            " Output file not written! (No valid records?).\n");
  EXPECT_EQ(ReadFile(folder / "old.wor"), "keep me");
  std::filesystem::create_directories(folder / "taken.csv");
  WriteFile(folder / "taken.csv" / "inside", "x");
  WriteFile(folder / "small.csv", "a\n1\n");
  const ProgramRun blocked = Sheetmill(folder.path(), {"small.csv", "taken.csv"});
  EXPECT_EQ(blocked.exitCode, 6);
  EXPECT_TRUE(blocked.output.starts_with("Error: Output File taken.csv could not be replaced")) << blocked.output;
  EXPECT_FALSE(HasTemporaryFiles(folder.path()));
}

}  // namespace
}  // namespace tolvar::converter
