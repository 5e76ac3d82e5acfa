// The SAS transport family's registry entry: transport files in, ".tpt" out. The detector
// also takes the library header of version 8 files, which the reader then refuses by name.
#include "converter/formats/xport/xport_format.h"

namespace tolvar::converter {
namespace {

bool IsTransportFile(const DetectionSample& s) {
  return s.StartsTextIgnoreCase("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!00") ||
         s.StartsTextIgnoreCase("HEADER RECORD*******LIBV8   HEADER RECORD!!!!!!!00");
}

}  // namespace

FormatFamily SasTransportFamily() {
  return {"sas transport",
          {{FileType::SasTransport, IsTransportFile, ReadSasTransportFile, StreamSasTransportFile}},
          {{FileType::SasTransport, {".tpt"}, 2048, WriteSasTransportFile,
            "Write SAS Tranport file - could not open file %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
