#pragma once
// S-PLUS binary data files: one data object, a data frame (a data set of columns) or a
// numeric matrix (a matrix data set), read from its table of components. There is no
// writer; S-PLUS output is the text dump of the splus_text family.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatFamily SplusFamily();

ReadResult ReadSplusDataFile(ConverterState& state, const ByteSource& input);

}  // namespace tolvar::converter
