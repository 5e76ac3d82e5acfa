#include "converter/formats/formats.h"

#include "converter/formats/excel/excel_format.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/worksheet/worksheet_format.h"

namespace tolvar::converter {

// A new format family adds its reader and writer here.
FormatRegistry BuiltInFormats() {
  FormatRegistry registry;
  RegisterWorksheetReader(registry);
  RegisterWorksheetWriter(registry);
  RegisterDelimitedTextReader(registry);
  RegisterDelimitedTextWriter(registry);
  RegisterExcelReader(registry);
  RegisterExcelWriter(registry);
  return registry;
}

}  // namespace tolvar::converter
