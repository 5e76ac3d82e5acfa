// The S-PLUS binary family's registry entry: data files whose first eight bytes are the
// object header (the core's rule). Nothing is written in this format.
#include "converter/formats/splus/splus_format.h"

namespace tolvar::converter {

FormatFamily SplusFamily() { return {"S-PLUS data file", {{FileType::SplusDump, nullptr, ReadSplusDataFile}}, {}, {}}; }

}  // namespace tolvar::converter
