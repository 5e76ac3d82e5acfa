// The Stata family's registry entry: ".dta" files in. Besides the releases it reads (103 to
// 110, first byte 0x66 to 0x70 as the core's rule has it), the detector takes releases 113
// to 115 and the tagged files of 117 on, so that the reader can say their version is not
// supported instead of the converter calling them unknown.
#include "converter/formats/stata/stata_format.h"

namespace tolvar::converter {
namespace {

bool IsStataFile(const DetectionSample& s) {
  const bool header = (s.b[1] == 1 || s.b[1] == 2) && (s.b[2] == 1 || s.b[2] == 2);
  return (s.b[0] >= 0x66 && s.b[0] <= 0x73 && header) || s.StartsText("<stata_dta>");
}

}  // namespace

FormatFamily StataFamily() { return {"stata", {{FileType::Stata, IsStataFile, ReadStataFile, StreamStataFile}}, {}, {}}; }

}  // namespace tolvar::converter
