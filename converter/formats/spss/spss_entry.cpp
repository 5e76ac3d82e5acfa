// The SPSS family's registry entry: system files in (the input option /i, which keeps
// user-missing values, is the core's).
#include "converter/formats/spss/spss_format.h"

namespace tolvar::converter {
namespace {

// A system file, and the two kinds this reader recognises only to refuse them clearly:
// ZLIB-compressed files and encrypted files.
bool IsSpssFile(const DetectionSample& s) {
  return s.StartsText("$FL2") || s.StartsText("$FL3") || s.StartsText("ENCRYPTEDSAV", 8);
}

}  // namespace

FormatFamily SpssFamily() { return {"spss", {{FileType::Spss, IsSpssFile, ReadSpssFile}}, {}, {}}; }

}  // namespace tolvar::converter
