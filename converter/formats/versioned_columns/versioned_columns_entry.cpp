// The versioned column family's registry entry: a reader only, detected by the core's rule
// for the type (the version text at byte 6).
#include "converter/formats/versioned_columns/versioned_columns_format.h"

namespace tolvar::converter {

FormatFamily VersionedColumnsFamily() {
  return {"versioned columns", {{FileType::Mstat, nullptr, ReadVersionedColumnFile}}, {}, {}};
}

}  // namespace tolvar::converter
