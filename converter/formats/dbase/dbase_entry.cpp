// The dBase family's registry entry: ".dbf" tables in (detected by the core's rules, by the
// header and by the name) and out.
#include "converter/formats/dbase/dbase_format.h"

namespace tolvar::converter {

FormatFamily DbaseFamily() {
  return {"dbase",
          {{FileType::Dbase, nullptr, ReadDbfFile, StreamDbfFile}},
          {{FileType::Dbase, {".dbf"}, 511, WriteDbfFile, "Error: %.100s not found\n", OpenDbfBlocks}},
          {}};
}

}  // namespace tolvar::converter
