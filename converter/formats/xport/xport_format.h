#pragma once
// SAS transport files (XPORT version 5): 80-byte records, one NAMESTR description per
// variable, numbers in IBM hexadecimal floating point. One member is read; one is written
// (".tpt"). Version 8 transport files are recognised and refused.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tolvar::converter {

FormatFamily SasTransportFamily();

ReadResult ReadSasTransportFile(ConverterState& state, const ByteSource& input);
// The observations in blocks (see converter/core/row_stream.h).
ReadResult StreamSasTransportFile(ConverterState& state, const ByteSource& input, RowSink& sink);
bool WriteSasTransportFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace xport {

inline constexpr std::size_t kRecord = 80;
inline constexpr std::size_t kNamestr = 140;
inline constexpr std::string_view kHeaderStart = "HEADER RECORD*******";
// SAS counts days from 1 January 1960.
double SasDayZero();

using IbmBytes = std::array<std::uint8_t, 8>;

// The IEEE real of 8 bytes of IBM hexadecimal floating point (a SAS missing value gives NaN).
double XportToIeee(const IbmBytes& ibm);

// A real as IBM floating point. Values too small for the format (below about 5.4e-79) are
// written as 0 and values too large (above about 7.2e75) as missing; `fit` then says so.
enum class Fit { Exact, Underflow, Overflow };
IbmBytes IeeeToXport(double value, Fit* fit = nullptr);

// The real of a numeric field; `special` is set for the patterns that mark an overflow
// (eight FF bytes read as 0; 7F FF.., 00 10 00.. and 80 10 00.. read as missing).
double ReadXportNumber(const IbmBytes& field, bool& special);

// "13DEC26:19:50:34": day, month, two-digit year and time of day.
std::string TimeStamp(const std::tm& time);

}  // namespace xport
}  // namespace tolvar::converter
