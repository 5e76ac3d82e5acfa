// Numbers at the edges of the worksheet's 32-bit mantissa, typed into a CSV file or into the
// worksheet window, go through a worksheet and out to every number-holding format; other
// programs read them back as the decimal that was typed, and a worksheet written back from
// the CSV holds the same bytes.
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/core/tests/typed_numbers.h"
#include "platform/conventions/tests/typed_decimals.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>

namespace tolvar::converter {
namespace {

using testing::ExpectTypedNumbersEverywhere;
using testing::SheetmillIn;

// Spelled as the text writers spell the shortest form.
const std::vector<std::string> kTypedNumbers = {
    "0.1",        "2.3",          "0.7",        "1234.5678",  "1e-05",          "-0.1",
    "-1234.5678", "0.3333333333", "2147483647", "2147483649", "4294967295",     "1e-35",
    "1e+35",      "-1e+35",       "123456.789", "0.123456789", "9.87654321",    "1.23456789e-20",
    "99999.9999", "-2.5e-07",     "24.5555555", "81000000000", "3.14159265e+25", "0.0049"};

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
  ExpectTypedNumbersEverywhere(folder / "cut" / "typed.wor", "Sheetmill's worksheet", kTypedNumbers);

  // A worksheet saved by the worksheet window (its reals rounded to 32 bits).
  std::filesystem::create_directories(folder / "rounded");
  worksheet::Worksheet ws = worksheet::NewWorksheet({});
  ws.columns[0].name = "typed";
  for (const std::string& text : kTypedNumbers) ws.columns[0].values.push_back(std::strtod(text.c_str(), nullptr));
  worksheet::SaveWorksheetFile(ws, folder / "rounded" / "typed.wor");
  ExpectTypedNumbersEverywhere(folder / "rounded" / "typed.wor", "the worksheet window's worksheet", kTypedNumbers);
}

// A worksheet that the converter made and the worksheet window then edited keeps the
// converter's mark over numbers of both rules: the converter's column (cut) and the window's
// new column (rounded) both come back as typed from every writer.
TEST(WorksheetNumbers, AWorksheetWithNumbersOfBothRulesGivesBackWhatWasTyped) {
  using worksheet::test::kTypedDecimals;
  testing::TempFolder folder;
  worksheet::Worksheet ws =
      worksheet::LoadWorksheetFile(testing::ConvertersWorksheetOf(kTypedDecimals, folder.path(), "made.wor")).worksheet;
  ASSERT_EQ(ws.header[0], 2) << "the converter's mark";
  ws.columns[1].name = "edited";
  ws.columns[1].type = worksheet::kVariate;
  for (const std::string& text : kTypedDecimals) ws.columns[1].values.push_back(std::strtod(text.c_str(), nullptr));
  worksheet::SaveWorksheetFile(ws, folder / "typed.wor");
  const worksheet::Worksheet saved = worksheet::LoadWorksheetFile(folder / "typed.wor").worksheet;
  ASSERT_EQ(saved.header[0], 2);
  ASSERT_NE(saved.columns[0].values[0], saved.columns[1].values[0]) << "0.1 of each rule";
  EXPECT_EQ(ExpectTypedNumbersEverywhere(folder / "typed.wor", "an edited worksheet", kTypedDecimals, 2),
            std::size(testing::kNumberTargets) * kTypedDecimals.size() * 2);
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
