// The Lotus family's registry entry: WKS/WK1 worksheets in. The type is detected by the
// core's rule (a two-byte BOF record), after the Quattro versions.
#include "converter/formats/lotus/lotus_format.h"

namespace tolvar::converter {

FormatFamily LotusFamily() { return {"Lotus worksheet", {{FileType::Lotus, nullptr, ReadLotusFile}}, {}, {}}; }

}  // namespace tolvar::converter
