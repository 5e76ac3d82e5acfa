#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/quattro/quattro_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "converter/formats/tables/tables_format.h"
#include "converter/formats/matlab/matlab_format.h"
#include "converter/formats/dbase/dbase_format.h"
#include "converter/formats/epiinfo/epiinfo_format.h"
#include "converter/formats/tablet/tablet_format.h"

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
  registry.Add(TablesFamily());
  registry.Add(MatlabFamily());
  registry.Add(DbaseFamily());
  registry.Add(EpiInfoFamily());
  registry.Add(TabletFamily());
  return registry;
}

}  // namespace tolvar::converter
