// The GAUSS family's registry entry: data sets and matrix files in (the core's rule finds
// them by their first words), matrix files out as ".fmt".
#include "converter/formats/gauss/gauss_format.h"

namespace tolvar::converter {

FormatFamily GaussFamily() {
  return {"Gauss", {{FileType::Gauss, nullptr, ReadGaussDataSet}}, {{FileType::Gauss, {".fmt"}, 2048, WriteGaussMatrixFile}}, {}};
}

}  // namespace tolvar::converter
