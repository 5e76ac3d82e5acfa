#pragma once
// Epi-Info data files (".rec"), read only: a line with the number of field lines, one line
// per field, then the records in fixed columns, each over lines of at most 78 characters that
// end in "!" (in use) or "?" (deleted).

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

namespace tolvar::converter {

FormatFamily EpiInfoFamily();

ReadResult ReadEpiInfoFile(ConverterState& state, const ByteSource& input);

}  // namespace tolvar::converter
