#pragma once
// The converter's option record: one global copy in the converter state, and a copy in
// every data set taken when the data set is made.

#include <array>
#include <cstdint>
#include <string>

namespace tolvar::converter {

struct ConverterSettings {
  std::int32_t nameCounter = 0;  // last number given to a default column name

  bool dropEmptyRows = true;       // output option /e (already on)
  bool labelsIgnoreCase = true;    // texts made into factor labels compare without case
  bool trimTexts = true;           // input option /k clears it
  bool suffixedIdentifiers = false;  // output option /s sets it
  bool sortLabels = true;          // input option /u clears it
  std::int16_t dateBase = 0;       // 0 = spreadsheet day numbers, else the day count
  bool ignoreFileMissingCodes = false;  // input option /i sets it
  bool quoteTexts = true;          // output option /- clears it

  std::int32_t countA = 5;
  std::int32_t countB = 300;
  std::int32_t dateLayout = 1;
  std::int32_t factorLevelLimit = 50;  // "count C"
  std::string namePrefix = "C";

  std::array<std::string, 14> monthNames{"***",  "January", "February", "March",
                                         "April", "May",     "June",     "July",
                                         "August", "September", "October", "November",
                                         "December", "***"};
  std::array<std::string, 9> dayNames{"***",      "Monday", "Tuesday", "Wednesday", "Thursday",
                                      "Friday",   "Saturday", "Sunday", "***"};
  std::string datePattern = "DD.MM.YY";

  // The three-letter abbreviation of month 1..12 ("***" outside).
  std::string MonthAbbreviation(int month) const {
    if (month < 1 || month > 12) return "***";
    return monthNames[static_cast<std::size_t>(month)].substr(0, 3);
  }
};

}  // namespace tolvar::converter
