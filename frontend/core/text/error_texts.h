#pragma once
// The texts of errors the front end reports: the sentences of the converter's exit codes and the
// text of the front end's error report.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar::coretext {

// The sentence the import dialogue shows for an exit code of the converter:
//   1 "No input file name provided", 2 "Input file not found", 3 "Unknown input file type",
//   4 "Data is all missing values" (no data in the file or in the chosen sheet or range),
//   5 "No valid data within file" (the reader failed), 6 "Could not write output file",
//   10 "Excel sheet is empty", -1 "Unable to run the SheetMill program" (it did not start),
//   any other "Error <code> when running Sheetmill".
std::string ConverterErrorText(std::int32_t code);

// "Error <number> <context>: <description>", the text of the front end's error report.
std::string ReportErrorText(std::int32_t number, std::string_view context, std::string_view description);

}  // namespace tolvar::coretext
