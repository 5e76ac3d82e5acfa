// Feeds arbitrary bytes to the Excel reader (OLE2 compound files, BIFF2-BIFF8 records): the
// first sheet, the sheet list, the second sheet with a cell range, the last listed sheet and
// the first listed named range chosen by name (as the converter's sheet argument gives
// them, in other letter case too), and adding a sheet to the bytes as a workbook. A sheet
// that was added must read back.
//
// Build with clang and run, seeded from the real workbooks:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF
//   cmake --build build-fuzz --target excel_reader_fuzz
//   mkdir -p build-fuzz/fuzz/excel_corpus && cp converter/formats/excel/tests/testdata/*.[xX][lL][sS] build-fuzz/fuzz/excel_corpus/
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
#include <vector>

namespace {

using namespace tolvar::converter;
using tolvar::converter::fuzz::WarningsPath;

// The messages of one read.
std::string Read(const ByteSource& input, bool list, const std::string& sheet, const char* range) {
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  state.options.listSheets = list;
  state.sheet = sheet.substr(0, 256);
  state.range = range;
  try {
    ReadExcelFile(state, input);
  } catch (const ConversionAbort&) {
  }
  return messages.str();
}

// The names listed after "<heading>: <count>" in a sheet list.
std::vector<std::string> ListedNames(const std::string& list, const std::string& heading) {
  std::vector<std::string> names;
  const std::size_t at = list.find("\n" + heading + ": ");
  if (at == std::string::npos) return names;
  std::size_t line = list.find('\n', at + 1);
  const long count = std::strtol(list.c_str() + at + heading.size() + 3, nullptr, 10);
  for (long i = 0; i < count && line != std::string::npos && line + 1 < list.size(); ++i) {
    const std::size_t end = list.find('\n', line + 1);
    names.push_back(list.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1));
    line = end;
  }
  return names;
}

std::string Swapcase(std::string text) {
  for (char& c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
  return text;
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
  if (ReadExcelFile(list, added)) std::abort();
  const std::string text = listed.str();
  const std::size_t at = text.find("Sheets: ");
  if (at == std::string::npos) std::abort();
  std::ostringstream read;
  ConverterState back(read, WarningsPath());
  back.sheet = std::to_string(std::stol(text.substr(at + 8)));
  if (ReadExcelFile(back, added) || back.current == nullptr || back.current->rowCount != 2 ||
      back.current->columns[1]->numbers[1] != 2.5)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSource input{"fuzz.xls", {data, size}};
  Read(input, false, "", "");
  const std::string list = Read(input, true, "", "");
  Read(input, false, "2", "B2:D20");
  if (const auto sheets = ListedNames(list, "Sheets"); !sheets.empty()) {
    Read(input, false, sheets.back(), "");
    Read(input, false, Swapcase(sheets.back()), "A1:C5");
  }
  if (const auto ranges = ListedNames(list, "Named Ranges"); !ranges.empty()) Read(input, false, ranges.front(), "");
  try {
    AddSheet(input);
  } catch (const ConversionAbort&) {
    std::abort();  // adding a sheet reports its own failures; only reading may end a run
  }
  return 0;
}
