#pragma once
// The system's worksheet file (".wor") in the converter's own layout: data columns X and
// label columns L, ten empty strings, ten constants and no matrix. The number words come
// from the shared worksheet file library, in its converter variant.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvar::converter {

// Up to three missing-value codes of the worksheet reader and writer (input option /m).
struct WorksheetMissingCodes {
  std::array<double, 3> codes{-9999.0, -9999.0, -9999.0};
  int count = 0;
};

// What a worksheet file read brought besides its data columns: the command file writer
// of the other package writes it out later in the same run.
struct WorksheetReadExtras {
  bool read = false;
  std::string title;
  std::array<double, 3> fileCodes{};
  int fileCodeCount = 0;
  std::vector<std::string> strings;
  std::vector<std::vector<std::string>> labelColumns;
  std::vector<double> constants;
};

// Whose build of the writer runs: the converter's, or ODBCPULL's, which says "Factor <name>
// converted to numeric levels" for a factor written as its level numbers, advises a columns
// selection when there are too many columns, and makes its label columns exactly as long as the
// longest of them (none when no column has labels).
enum class WorksheetWriterBuild { Converter, OdbcPull };

// The worksheet family's part of a conversion's state.
struct WorksheetState {
  WorksheetMissingCodes missing;  // input option /m
  bool factors = false;           // input option /f
  WorksheetWriterBuild build = WorksheetWriterBuild::Converter;
  WorksheetReadExtras read;
};
inline WorksheetState& WorksheetStateOf(ConverterState& state) { return state.Family<WorksheetState>(); }

// The family's registry entry.
FormatFamily WorksheetFamily();

ReadResult ReadWorksheetFile(ConverterState& state, const ByteSource& input);
bool WriteWorksheetFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

// Limits of the worksheet file.
inline constexpr std::int32_t kWorksheetMaxColumns = 127;
inline constexpr std::int32_t kWorksheetMaxRows = 50175;  // a column length is two characters
inline constexpr std::int32_t kWorksheetMaxLabels = 223;
inline constexpr std::int32_t kWorksheetLabelWidth = 8;

// Two-character count: n div 224 + 32, n mod 224 + 32.
inline void EncodeTwoCharNumber(std::int32_t n, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(n / 224 + 32);
  out[1] = static_cast<std::uint8_t>(n % 224 + 32);
}

}  // namespace tolvar::converter
