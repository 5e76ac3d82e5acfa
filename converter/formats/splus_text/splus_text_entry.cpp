// The S-PLUS text dump family's registry entry: every input named ".sdd" (the core's rule),
// and the ".sdd" output.
#include "converter/formats/splus_text/splus_text_format.h"

namespace tolvar::converter {

FormatFamily SplusTextFamily() {
  return {"S-PLUS text dump",
          {{FileType::SplusTextDump, nullptr, ReadSplusTextDump}},
          {{FileType::SplusTextDump, {".sdd"}, 2048, WriteSplusDump,
            "Error: In Writing SPlus File - could not open file: %.100s\n"}},
          {}};
}

}  // namespace tolvar::converter
