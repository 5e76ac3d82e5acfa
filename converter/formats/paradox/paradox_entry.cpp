// The Paradox family's registry entry, detected by the core's rule (the ending ".db").
#include "converter/formats/paradox/paradox_format.h"

namespace tolvar::converter {

FormatFamily ParadoxFamily() { return {"paradox", {{FileType::Paradox, nullptr, ReadParadoxTable}}, {}, {}}; }

}  // namespace tolvar::converter
