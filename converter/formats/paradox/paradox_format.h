#pragma once
// Paradox tables (".db", versions 3 to 7): the fields of each record become numeric or text
// columns; memo, binary, graphic and similar fields are stepped over (their ".mb" file is not
// needed). Encrypted tables are refused. There is no Paradox writer.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatFamily ParadoxFamily();

ReadResult ReadParadoxTable(ConverterState& state, const ByteSource& input);

}  // namespace tolvar::converter
