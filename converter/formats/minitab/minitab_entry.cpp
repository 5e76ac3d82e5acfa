// The Minitab family's registry entry: the binary worksheet and the portable worksheet,
// each detected by the core's rule for its type.
#include "converter/formats/minitab/minitab_format.h"

namespace tolvar::converter {

FormatFamily MinitabFamily() {
  return {"minitab",
          {{FileType::MinitabWorksheet, nullptr, ReadMinitabWorksheet},
           {FileType::MinitabPortable, nullptr, ReadMinitabPortableFile}},
          {},
          {}};
}

}  // namespace tolvar::converter
