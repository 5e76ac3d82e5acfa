// The Quattro family's registry entry: WQ1 worksheets and Quattro notebooks in, ".wq1" out.
// The type is detected by the core's rule (a two-byte BOF record of version 0x5120, 0x1001
// or 0x1002), before the Lotus versions.
#include "converter/formats/quattro/quattro_format.h"

namespace tolvar::converter {

FormatFamily QuattroFamily() {
  return {"Quattro worksheet",
          {{FileType::Quattro, nullptr, ReadQuattroFile}},
          {{FileType::Quattro, {".wq1"}, 255, WriteQuattroFile, "Error: In Writing WQ1 File - could not open file: %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
