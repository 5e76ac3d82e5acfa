#pragma once
// Statistica files: the older data file that begins with "CSS " and the spreadsheet file of
// later releases (also found as the "Contents" stream of a compound file, which the Excel
// reader hands on). Variables become variates or text columns, case names a "Case_ID"
// column of row labels, and variables whose value labels name every value they hold
// labelled factors. All integers
// are little-endian.

#include "converter/core/format_registry.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvar::converter {

FormatFamily StatisticaFamily();

ReadResult ReadStatisticaFile(ConverterState& state, const ByteSource& input);
ReadResult ReadStatisticaSpreadsheet(ConverterState& state, const ByteSource& input);

namespace statistica {

inline constexpr std::size_t kBlock = 512;  // the cases of a data file start on a multiple of it
inline constexpr std::size_t kHeaderTextLength = 80;
inline constexpr std::size_t kNameLength = 8;
inline constexpr std::size_t kValueLabelEntry = 14;
inline constexpr std::size_t kVariableCountAt = 171;  // spreadsheet
inline constexpr const char* kCaseNameColumn = "Case_ID";

// Gives a variate its value labels (`LabelNumericColumn`: a factor when they name every
// value it holds).
void ApplyValueLabels(ConverterState& state, DataColumn& column, const std::vector<ValueLabel>& labels);

// A value read from a variable: its missing-data code, not a number or below the data
// set's missing value gives the missing value; above the largest value the largest.
double KeptValue(double v, double code, double missing, bool& cut);

// The name a variable's column gets: trimmed, "C" and its position when empty.
std::string ColumnName(ConverterState& state, std::string_view stored, std::size_t position);

void SayCutNumbers(ConverterState& state, const std::string& name);

}  // namespace statistica
}  // namespace tolvar::converter
