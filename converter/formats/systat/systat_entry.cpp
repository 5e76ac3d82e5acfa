// The Systat family's registry entry: a reader only, detected by the core's rule for the
// type (the file's first eight bytes).
#include "converter/formats/systat/systat_format.h"

namespace tolvar::converter {

FormatFamily SystatFamily() { return {"systat", {{FileType::Systat, nullptr, ReadSystatFile}}, {}, {}}; }

}  // namespace tolvar::converter
