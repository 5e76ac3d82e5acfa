// The Epi-Info family's registry entry: ".rec" files in (detected by the core's rule, by the
// name).
#include "converter/formats/epiinfo/epiinfo_format.h"

namespace tolvar::converter {

FormatFamily EpiInfoFamily() { return {"epiinfo", {{FileType::EpiInfo, nullptr, ReadEpiInfoFile}}, {}, {}}; }

}  // namespace tolvar::converter
