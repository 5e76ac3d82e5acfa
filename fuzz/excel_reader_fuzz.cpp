// Feeds arbitrary bytes to the Excel reader (OLE2 compound files, BIFF2-BIFF8 records): the
// first sheet, the sheet list, the second sheet with a cell range, and adding a sheet to
// the bytes as a workbook. A sheet that was added must read back.
//
// Build with clang and run, seeded from the real workbooks:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF
//   cmake --build build-fuzz --target excel_reader_fuzz
//   mkdir -p build-fuzz/fuzz/excel_corpus && cp ../shared/fixtures/xls/* converter/tests/data/excel/*.xls build-fuzz/fuzz/excel_corpus/
//   build-fuzz/fuzz/excel_reader_fuzz build-fuzz/fuzz/excel_corpus -max_total_time=300 -rss_limit_mb=2048

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace tolvar::converter;
using tolvar::converter::fuzz::WarningsPath;

void Read(const ByteSource& input, bool list, const char* sheet, const char* range) {
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  state.options.listSheets = list;
  state.sheet = sheet;
  state.range = range;
  try {
    ReadExcelFile(state, input);
  } catch (const ConversionAbort&) {
  }
}

void AddSheet(const ByteSource& input) {
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  state.columnLimit = 255;
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = 2;
  CreateRowIndex(ds);
  DataColumn* values = NewColumnWithValues(ds, ColumnKind::Variate, "v", 2);
  DataColumn* texts = NewColumnWithValues(ds, ColumnKind::Text, "t", 2);
  values->numbers = {1.5, 2.5};
  texts->texts.Set(0, "Zürich");
  texts->texts.Set(1, "Ελλάδα");
  excel::SheetPlan plan;
  plan.dataSet = &ds;
  plan.columns = {values, texts};
  std::vector<std::uint8_t> result;
  if (!excel::AddSheetToBytes(state, plan, "New", "fuzz.xls", input.bytes, result)) return;
  // The new sheet is the last one listed, and it holds what was written.
  std::ostringstream listed;
  ConverterState list(listed, WarningsPath());
  list.options.listSheets = true;
  const ByteSource added{"added.xls", result};
  if (!ReadExcelFile(list, added)) std::abort();
  const std::string text = listed.str();
  const std::size_t at = text.find("Sheets: ");
  if (at == std::string::npos) std::abort();
  std::ostringstream read;
  ConverterState back(read, WarningsPath());
  back.sheet = std::to_string(std::stol(text.substr(at + 8)));
  if (!ReadExcelFile(back, added) || back.current == nullptr || back.current->rowCount != 2 ||
      back.current->columns[1]->numbers[1] != 2.5)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSource input{"fuzz.xls", {data, size}};
  Read(input, false, "", "");
  Read(input, true, "", "");
  Read(input, false, "2", "B2:D20");
  try {
    AddSheet(input);
  } catch (const ConversionAbort&) {
    std::abort();  // adding a sheet reports its own failures; only reading may end a run
  }
  return 0;
}
