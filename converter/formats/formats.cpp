#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/quattro/quattro_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "converter/formats/splus/splus_format.h"
#include "converter/formats/gauss/gauss_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/splus_text/splus_text_format.h"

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
  registry.Add(SplusFamily());
  registry.Add(GaussFamily());
  registry.Add(ArffFamily());
  registry.Add(SplusTextFamily());
  return registry;
}

}  // namespace tolvar::converter
