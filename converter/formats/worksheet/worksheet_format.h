#pragma once
// The system's worksheet file (".wor") in the converter's own layout: data columns X and
// label columns L, ten empty strings, ten constants and no matrix. The number words come
// from the shared worksheet file library, in its converter variant.

#include "converter/core/format_registry.h"

#include <cstdint>
#include <span>

namespace tolvar::converter {

void RegisterWorksheetReader(FormatRegistry& registry);
void RegisterWorksheetWriter(FormatRegistry& registry);

bool ReadWorksheetFile(ConverterState& state, const ByteSource& input);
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
