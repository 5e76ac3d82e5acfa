// The MapInfo family's registry entry, detected by the core's rule (the ending ".mif" and a
// first line "VERSION").
#include "converter/formats/mapinfo/mapinfo_format.h"

namespace tolvar::converter {

FormatFamily MapInfoFamily() { return {"mapinfo", {{FileType::MapInfo, nullptr, ReadMifFile, StreamMifFile}}, {}, {}}; }

}  // namespace tolvar::converter
