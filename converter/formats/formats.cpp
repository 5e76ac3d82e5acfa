#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/morvask/morvask_format.h"
#include "converter/formats/quattro_pro/quattro_pro_format.h"
#include "converter/formats/lotus/lotus_format.h"
#include "converter/formats/quattro/quattro_format.h"
#include "converter/formats/spss/spss_format.h"
#include "converter/formats/morvask_command/morvask_command_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"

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
  registry.Add(SpssFamily());
  registry.Add(MorvaskCommandFamily());
  return registry;
}

}  // namespace tolvar::converter
