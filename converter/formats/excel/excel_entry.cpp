// The Excel family's registry entry: ".xls" workbooks in and out, the input option /l
// (trait layout) and the output options /a (add a sheet) and /l (write the trait layout).
#include "converter/formats/excel/excel_format.h"

namespace tolvar::converter {
namespace {

// The BOF record of a BIFF2, BIFF3 or BIFF4 worksheet, or an OLE2 compound file.
bool IsExcelFile(const DetectionSample& s) {
  if (s.b[0] == 0x09)
    return (s.Starts({0x09, 0x00, 0x04, 0x00}) || s.Starts({0x09, 0x02, 0x06, 0x00}) ||
            s.Starts({0x09, 0x04, 0x06, 0x00})) &&
           s.b[6] == 0x10 && s.b[7] == 0x00;
  return s.Starts({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1});
}

// "/l" with an optional "=n": sets the flag, and the number when one is given.
template <bool ExcelState::*Flag, std::int32_t ExcelState::*Number>
void ApplyTraitOption(std::string& s, ConverterState& state) {
  long number = 0;
  bool hasNumber = false;
  if (!TakeOptionalDigits(s, "/l", &number, &hasNumber)) return;
  ExcelState& excel = ExcelStateOf(state);
  excel.*Flag = true;
  if (hasNumber) excel.*Number = static_cast<std::int32_t>(number);
}

std::size_t ScanAppend(std::string_view s, std::size_t at) {
  if (at + 2 < s.size() && s[at + 2] == '=') return ScanSheetName(s, at + 3, nullptr);
  return at + 2;
}

void ApplyAppend(std::string& s, ConverterState& state) {
  const std::size_t at = s.find("/a");
  if (at == std::string::npos) return;
  ExcelState& excel = ExcelStateOf(state);
  excel.append = true;
  std::size_t end = at + 2;
  if (end < s.size() && s[end] == '=') end = ScanSheetName(s, end + 1, &excel.appendSheet);
  s.erase(at, end - at);
}

}  // namespace

FormatFamily ExcelFamily() {
  return {"Excel workbook",
          {{FileType::Excel, IsExcelFile, ReadExcelFile}},
          {{FileType::Excel, {".xls"}, 255, WriteExcelFile, "Write XLS File - could not open file %.100s\n"}},
          {{ArgumentSide::Input, 40, 'l', ScanOptionalDigits,
            ApplyTraitOption<&ExcelState::traitLayout, &ExcelState::traitRangeNumber>},
           {ArgumentSide::Output, 20, 'a', ScanAppend, ApplyAppend},
           {ArgumentSide::Output, 60, 'l', ScanOptionalDigits,
            ApplyTraitOption<&ExcelState::traitWriter, &ExcelState::traitColumns>}}};
}

}  // namespace tolvar::converter
