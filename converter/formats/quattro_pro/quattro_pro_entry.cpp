// The Quattro Pro family's registry entry. A notebook is a compound file, which detection
// gives to the Excel reader; that reader hands the notebook stream on to this one.
#include "converter/formats/quattro_pro/quattro_pro_format.h"

namespace tolvar::converter {

FormatFamily QuattroProFamily() { return {"quattro_pro", {{FileType::QuattroPro, nullptr, ReadQuattroProFile}}, {}, {}}; }

}  // namespace tolvar::converter
