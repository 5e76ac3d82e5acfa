// The Statistica family's registry entry: two readers, each detected by the core's rule
// for its type (the data file's "CSS " and FF FF, the spreadsheet's first bytes).
#include "converter/core/cell_text.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/text_format.h"
#include "converter/formats/statistica/statistica_format.h"

#include <cmath>

namespace tolvar::converter {
namespace statistica {

void ApplyValueLabels(ConverterState& state, DataColumn& column, const std::vector<ValueLabel>& labels) {
  if (LabelNumericColumn(state, column, labels)) column.displayFormat = DisplayFormat::General;
}

double KeptValue(double v, double code, double missing, bool& cut) {
  if (v == code || std::isnan(v) || v < missing) return missing;
  if (v > kLargestValue) {
    cut = true;
    return kLargestValue;
  }
  return v;
}

std::string ColumnName(ConverterState& state, std::string_view stored, std::size_t position) {
  std::string name = TrimSpaces(stored, kMaxNameLength);
  if (name.empty() || name == " ") name = Sprintf("C%zu", position);
  state.MakeValid(name);
  return name;
}

void SayCutNumbers(ConverterState& state, const std::string& name) {
  state.Warn(Sprintf("Numbers in %.100s greater than %s have been set to this value!\n", name.c_str(), "9.99999E+307"));
}

}  // namespace statistica

FormatFamily StatisticaFamily() {
  return {"statistica",
          {{FileType::StatisticaData, nullptr, ReadStatisticaFile},
           {FileType::StatisticaSpreadsheet, nullptr, ReadStatisticaSpreadsheet}},
          {},
          {}};
}

}  // namespace tolvar::converter
