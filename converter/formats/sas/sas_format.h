#pragma once
// SAS data sets of the PC releases 6.03 to 6.12: the flat layout of 6.03 and 6.04 and the
// paged layout of 6.07 to 6.12, uncompressed. Numeric variables become variates, character
// variables text columns. Data sets of releases 7 and later are recognised and refused.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

namespace tolvar::converter {

FormatFamily SasFamily();

ReadResult ReadSasDataSet(ConverterState& state, const ByteSource& input);
ReadResult RejectSas78File(ConverterState& state, const ByteSource& input);

}  // namespace tolvar::converter
