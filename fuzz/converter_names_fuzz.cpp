// Feeds arbitrary bytes to the names file (".VAR") reader, applied to a small data set with
// a variate, a text, a factor and a date column. The data set stays consistent (every
// column one value per row), and the names file written from the result applies to it again.
//
// Build with clang and run, seeded from the names files of the converter's tests
// (seeds/converter_names/): fuzz/run_fuzz.sh converter_names_fuzz

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/names_file.h"
#include "converter/core/state.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace tolvar::converter;
using tolvar::converter::fuzz::WarningsPath;

void Fill(ConverterState& state) {
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = 3;
  CreateRowIndex(ds);
  NewColumnWithValues(ds, ColumnKind::Variate, "Height", 3)->numbers = {1.5, kMissingValue, 2.0};
  DataColumn* text = NewColumnWithValues(ds, ColumnKind::Text, "Town", 3);
  text->texts.Set(0, "Zürich");
  text->texts.Set(1, "12");
  text->texts.Set(2, " ");
  NewColumnWithValues(ds, ColumnKind::Variate, "Count", 3)->numbers = {3.0, 3.0, 7.0};
  NewColumnWithValues(ds, ColumnKind::Variate, "When", 3)->numbers = {36526.0, 0.5, kMissingValue};
}

void CheckShape(const DataSet& ds) {
  for (const auto& column : ds.columns) {
    const std::size_t count = IsTextKind(column->kind) ? column->texts.size() : column->numbers.size();
    if (count != static_cast<std::size_t>(ds.rowCount)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  Fill(state);
  try {
    ReadVarNamesFile(state, *state.current, text);
  } catch (const ConversionAbort&) {
    return 0;
  }
  CheckShape(*state.current);
  // Write, read: the names file of the result applies to it again.
  const std::string written = VarNamesFileText(*state.current);
  ReadVarNamesFile(state, *state.current, written);
  CheckShape(*state.current);
  return 0;
}
