// The shapefile family's registry entry: shapefiles in, detected by the core's rule (the file
// code 9994 and five zero words).
#include "converter/formats/shapefile/shapefile_format.h"

namespace tolvar::converter {

FormatFamily ShapefileFamily() { return {"shapefile", {{FileType::Shapefile, nullptr, ReadShapeFile, StreamShapeFile}}, {}, {}}; }

}  // namespace tolvar::converter
