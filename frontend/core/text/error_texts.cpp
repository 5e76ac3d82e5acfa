/*
 * Builds the error sentences from plain numbers and texts; neither function keeps any state.
 */
#include "frontend/core/text/error_texts.h"

namespace tolvar::coretext {

std::string ConverterErrorText(std::int32_t code) {
  switch (code) {
    case -1: return "Unable to run the SheetMill program";
    case 1: return "No input file name provided";
    case 2: return "Input file not found";
    case 3: return "Unknown input file type";
    case 4: return "Data is all missing values";
    case 5: return "No valid data within file";
    case 6: return "Could not write output file";
    case 10: return "Excel sheet is empty";
    // Also reached by 0, which gives "Error 0 when running Sheetmill": the function does not tell
    // success from failure, so the caller has to look at the code itself.
    default: return "Error " + std::to_string(code) + " when running Sheetmill";
  }
}

std::string ReportErrorText(std::int32_t number, std::string_view context, std::string_view description) {
  return "Error " + std::to_string(number) + " " + std::string(context) + ": " + std::string(description);
}

}  // namespace tolvar::coretext
