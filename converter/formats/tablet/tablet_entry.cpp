// The tablet family's registry entry: ".btb" tablets in (detected by the core's rule, by the
// header) and out.
#include "converter/formats/tablet/tablet_format.h"

namespace tolvar::converter {

FormatFamily TabletFamily() {
  return {"tablet",
          {{FileType::BrelmontTablet, nullptr, ReadBrelmontTablet}},
          {{FileType::BrelmontTablet, {".btb"}, 2048, WriteBrelmontTablet,
            "Writing Brelmont File - could not open file: %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
