// Numbers at the edges of the worksheet's 32-bit mantissa, typed into a CSV file or into the
// worksheet window, go through a worksheet and out to every number-holding format; other
// programs read them back as the decimal that was typed, and a worksheet written back from
// the CSV holds the same bytes.
#include "converter/core/tests/round_trip_cells.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>

namespace tolvar::converter {
namespace {

using testing::ProcessRun;
using testing::ReadTable;
using testing::RunProcess;

// Spelled as the text writers spell the shortest form.
const std::vector<std::string> kTypedNumbers = {
    "0.1",        "2.3",          "0.7",        "1234.5678",  "1e-05",          "-0.1",
    "-1234.5678", "0.3333333333", "2147483647", "2147483649", "4294967295",     "1e-35",
    "1e+35",      "-1e+35",       "123456.789", "0.123456789", "9.87654321",    "1.23456789e-20",
    "99999.9999", "-2.5e-07",     "24.5555555", "81000000000", "3.14159265e+25", "0.0049"};

const std::filesystem::path kReadBackScripts =
    std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/core/tests/testdata/round_trip";

ProcessRun SheetmillIn(const std::filesystem::path& folder, const std::string& from, const std::string& to) {
  return RunProcess({SHEETMILL_PATH, from, to}, folder, true);
}

// The outputs that hold numbers as numbers, and who reads each back.
struct NumberTarget {
  const char* ending;
  bool readByR;
};
const NumberTarget kNumberTargets[] = {{".csv", false}, {".tab", false}, {".xls", false}, {".dbf", false},
                                       {".mat", false}, {".arff", false}, {".tpt", true},  {".sdd", true}};

// Every output of `worksheet`, read back by other programs: each number is the typed decimal.
void ExpectTypedNumbersEverywhere(const std::filesystem::path& worksheet, const std::string& madeBy) {
  const std::filesystem::path folder = worksheet.parent_path();
  std::vector<std::string> python{"/usr/bin/python3", (kReadBackScripts / "read_back.py").string()};
  std::vector<std::string> r{"/usr/bin/Rscript", (kReadBackScripts / "read_back.R").string()};
  for (const NumberTarget& t : kNumberTargets) {
    const std::string out = "typed" + std::string(t.ending);
    const ProcessRun run = SheetmillIn(folder, worksheet.filename().string(), out);
    ASSERT_EQ(run.exitCode, 0) << madeBy << " -> " << out << ": " << run.output;
    (t.readByR ? r : python).push_back((folder / out).string());
  }
  std::map<std::string, ReadTable> back = testing::ParseReadBack(RunProcess(python, folder, false).output);
  back.merge(testing::ParseReadBack(RunProcess(r, folder, false).output));
  for (const NumberTarget& t : kNumberTargets) {
    const std::string path = (folder / ("typed" + std::string(t.ending))).string();
    const ReadTable& table = back[path];
    ASSERT_TRUE(table.error.empty()) << path << ": " << table.error;
    ASSERT_EQ(table.rows.size(), kTypedNumbers.size()) << madeBy << " -> " << t.ending;
    for (std::size_t i = 0; i < kTypedNumbers.size(); ++i) {
      const testing::Cell& cell = table.rows[i].at(0);
      const double typed = std::strtod(kTypedNumbers[i].c_str(), nullptr);
      if (cell.kind == 'S') {  // the text formats, read as texts
        EXPECT_EQ(std::strtod(cell.text.c_str(), nullptr), typed) << madeBy << " -> " << t.ending << ": " << cell.text;
      } else {
        EXPECT_EQ(cell.kind, 'N') << madeBy << " -> " << t.ending << ", row " << i + 1;
        EXPECT_EQ(cell.number, typed) << madeBy << " -> " << t.ending << ": typed " << kTypedNumbers[i];
      }
    }
  }
}

TEST(WorksheetNumbers, TypedDecimalsComeBackFromEveryWriterWhicheverProgramMadeTheWorksheet) {
  testing::TempFolder folder;
  // A worksheet made by the converter from a CSV file (its reals cut to 32 bits).
  std::filesystem::create_directories(folder / "cut");
  {
    std::ofstream csv(folder / "cut" / "typed.csv");
    csv << "typed\n";
    for (const std::string& text : kTypedNumbers) csv << text << "\n";
  }
  ASSERT_EQ(SheetmillIn(folder / "cut", "typed.csv", "typed.wor").exitCode, 0);
  ExpectTypedNumbersEverywhere(folder / "cut" / "typed.wor", "Sheetmill's worksheet");

  // A worksheet saved by the worksheet window (its reals rounded to 32 bits).
  std::filesystem::create_directories(folder / "rounded");
  worksheet::Worksheet ws = worksheet::NewWorksheet({});
  ws.columns[0].name = "typed";
  for (const std::string& text : kTypedNumbers) ws.columns[0].values.push_back(std::strtod(text.c_str(), nullptr));
  worksheet::SaveWorksheetFile(ws, folder / "rounded" / "typed.wor");
  ExpectTypedNumbersEverywhere(folder / "rounded" / "typed.wor", "the worksheet window's worksheet");
}

TEST(WorksheetNumbers, AWorksheetWrittenToCsvAndBackKeepsItsBytes) {
  testing::TempFolder folder;
  for (const char* sub : {"a", "b", "c"}) std::filesystem::create_directories(folder / sub);
  {
    std::ofstream csv(folder / "a" / "typed.csv");
    csv << "typed,third\n" << std::setprecision(17);
    for (std::size_t i = 0; i < kTypedNumbers.size(); ++i) csv << kTypedNumbers[i] << "," << (i + 1) / 3.0 << "\n";
  }
  // Run where the input lies, so that both worksheets get the title "Data from typed.csv".
  ASSERT_EQ(SheetmillIn(folder / "a", "typed.csv", "typed.wor").exitCode, 0);
  ASSERT_EQ(SheetmillIn(folder / "a", "typed.wor", "../b/typed.csv").exitCode, 0);
  ASSERT_EQ(SheetmillIn(folder / "b", "typed.csv", "../c/typed.wor").exitCode, 0);
  EXPECT_EQ(testing::ReadFile(folder / "a" / "typed.wor"), testing::ReadFile(folder / "c" / "typed.wor"));
  const std::string csv = testing::ReadFile(folder / "b" / "typed.csv");
  EXPECT_EQ(csv.substr(0, csv.find("2.3,")), "typed,third\r\n0.1,0.3333333333\r\n") << csv;
}

}  // namespace
}  // namespace tolvar::converter
