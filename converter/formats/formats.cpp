#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/quattro/quattro_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"
// Paradox, shapefiles, MapInfo interchange, bitmaps and wave files.
#include "converter/formats/mapinfo/mapinfo_format.h"
#include "converter/formats/media/media_format.h"
#include "converter/formats/paradox/paradox_format.h"
#include "converter/formats/shapefile/shapefile_format.h"

namespace tolvar::converter {

// One line per format family (see converter/README.md).
FormatRegistry BuiltInFormats() {
  FormatRegistry registry;
  registry.Add(WorksheetFamily());
  registry.Add(TextFamily());
  registry.Add(ExcelFamily());
  registry.Add(MorvaskFamily());
  registry.Add(QuattroProFamily());
  registry.Add(LotusFamily());
  registry.Add(QuattroFamily());
  registry.Add(ParadoxFamily());
  registry.Add(ShapefileFamily());
  registry.Add(MapInfoFamily());
  registry.Add(BitmapFamily());
  registry.Add(WaveFamily());
  return registry;
}

}  // namespace tolvar::converter
