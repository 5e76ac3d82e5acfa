#pragma once
// S-PLUS text data dumps (".sdd"): a data frame written as nested elements of a name line,
// a mode line, a count line and the content (count values, or count further elements).

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatFamily SplusTextFamily();

ReadResult ReadSplusTextDump(ConverterState& state, const ByteSource& input);
bool WriteSplusDump(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

}  // namespace tolvar::converter
