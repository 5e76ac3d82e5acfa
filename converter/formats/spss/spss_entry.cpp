// The SPSS family's registry entry: system files in (the input option /i, which keeps
// user-missing values, is the core's).
#include "converter/formats/spss/spss_format.h"

namespace tolvar::converter {
namespace {

// A system file (with ZLIB-compressed data too), and an encrypted one, which the reader
// recognises only to refuse it clearly.
bool IsSpssFile(const DetectionSample& s) {
  return s.StartsText("$FL2") || s.StartsText("$FL3") || s.StartsText("ENCRYPTEDSAV", 8);
}

}  // namespace

FormatFamily SpssFamily() { return {"spss", {{FileType::Spss, IsSpssFile, ReadSpssFile, StreamSpssFile}}, {}, {}}; }

}  // namespace tolvar::converter
