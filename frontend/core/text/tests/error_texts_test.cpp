// The texts of the converter's exit codes and of the error report.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/core/text/error_texts.h"

namespace tolvar::coretext {
namespace {

TEST(ErrorTexts, ConverterExitCodesMatchTheConverter) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "No input file name provided"},
      {2, "Input file not found"},
      {3, "Unknown input file type"},
      {4, "Data is all missing values"},  // no data set built from the file, sheet or range
      {5, "No valid data within file"},   // the reader failed
      {6, "Could not write output file"},
      {10, "Excel sheet is empty"},
      {-1, "Unable to run the SheetMill program"},
      {7, "Error 7 when running Sheetmill"},
      {0, "Error 0 when running Sheetmill"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ConverterErrorText(code), text) << code;
  EXPECT_EQ(ReportErrorText(53, "when opening or reading a worksheet", "File not found"),
            "Error 53 when opening or reading a worksheet: File not found");
}

}  // namespace
}  // namespace tolvar::coretext
