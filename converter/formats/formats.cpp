/*
 * Builds the registry through which the driver finds a reader or a writer. Each format has a
 * function that returns its family entry, and the one function here calls them in turn and adds
 * the results to a new registry. Nothing is kept between calls. A new format needs its header
 * included and one `Add` line; without that line its code may be built in, but the registry does
 * not know it.
 */
#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/quattro/quattro_format.h"
#include "converter/formats/spss/spss_format.h"
#include "converter/formats/morvask_command/morvask_command_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/sas/sas_format.h"
#include "converter/formats/stata/stata_format.h"
#include "converter/formats/xport/xport_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "converter/formats/systat/systat_format.h"
#include "converter/formats/statistica/statistica_format.h"
#include "converter/formats/minitab/minitab_format.h"
#include "converter/formats/versioned_columns/versioned_columns_format.h"
#include "converter/formats/tables/tables_format.h"
#include "converter/formats/matlab/matlab_format.h"
#include "converter/formats/dbase/dbase_format.h"
#include "converter/formats/epiinfo/epiinfo_format.h"
#include "converter/formats/tablet/tablet_format.h"
// Paradox, shapefiles, MapInfo interchange, bitmaps and wave files.
#include "converter/formats/mapinfo/mapinfo_format.h"
#include "converter/formats/media/media_format.h"
#include "converter/formats/paradox/paradox_format.h"
#include "converter/formats/shapefile/shapefile_format.h"
#include "converter/formats/splus/splus_format.h"
#include "converter/formats/gauss/gauss_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/splus_text/splus_text_format.h"

namespace tolvar::converter {

// One line per format family (see converter/README.md).
FormatRegistry BuiltInFormats() {
  // Starts empty and goes to the caller by value, so every call gives a complete registry of its
  // own.
  FormatRegistry registry;
  registry.Add(WorksheetFamily());
  registry.Add(TextFamily());
  registry.Add(ExcelFamily());
  registry.Add(MorvaskFamily());
  registry.Add(QuattroProFamily());
  registry.Add(LotusFamily());
  registry.Add(QuattroFamily());
  registry.Add(SystatFamily());
  registry.Add(StatisticaFamily());
  registry.Add(MinitabFamily());
  registry.Add(VersionedColumnsFamily());
  registry.Add(SasFamily());
  registry.Add(SasTransportFamily());
  registry.Add(StataFamily());
  registry.Add(TablesFamily());
  registry.Add(MatlabFamily());
  registry.Add(DbaseFamily());
  registry.Add(EpiInfoFamily());
  registry.Add(TabletFamily());
  registry.Add(ParadoxFamily());
  registry.Add(ShapefileFamily());
  registry.Add(MapInfoFamily());
  registry.Add(BitmapFamily());
  registry.Add(WaveFamily());
  registry.Add(SpssFamily());
  registry.Add(MorvaskCommandFamily());
  registry.Add(SplusFamily());
  // A typical entry: it names the family, gives a reader for each input type and, for output, the
  // file endings and the writer. A family that is only read or only written could leave the other
  // list empty.
  registry.Add(GaussFamily());
  registry.Add(ArffFamily());
  registry.Add(SplusTextFamily());
  return registry;
}

}  // namespace tolvar::converter
