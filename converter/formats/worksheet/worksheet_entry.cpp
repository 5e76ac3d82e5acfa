// The worksheet family's registry entry: the ".wor" file and its options /m and /f.
#include "converter/core/number_text.h"
#include "converter/formats/worksheet/worksheet_format.h"

namespace tolvar::converter {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// A missing-value code at `at`: "*" or a number with no blanks before it; the index after it.
std::size_t ScanCode(std::string_view s, std::size_t at, double* value) {
  if (at < s.size() && s[at] == '*') {
    if (value) *value = kMissingValue;
    return at + 1;
  }
  if (at >= s.size() || s[at] == ' ' || s[at] == '\t') return npos;
  const LeadingNumber n = ReadLeadingNumber(s.substr(at));
  if (!n.found || n.outOfRange) return npos;
  if (value) *value = n.value;
  return at + n.end;
}

// The end of an "/m" option starting at `at`, reading up to three codes.
std::size_t ScanMissingOption(std::string_view s, std::size_t at, WorksheetMissingCodes* codes) {
  std::size_t i = at + 2;
  if (i < s.size() && s[i] == '=') ++i;
  int count = 0;
  std::size_t end = i;
  while (count < 3) {
    double v = 0;
    const std::size_t next = ScanCode(s, i, &v);
    if (next == npos) break;
    if (codes) codes->codes[static_cast<std::size_t>(count)] = v;
    ++count;
    end = next;
    if (next < s.size() && s[next] == ',' && count < 3) i = next + 1;
    else break;
  }
  if (codes) codes->count = count;
  return count == 0 ? at + 2 + (at + 2 < s.size() && s[at + 2] == '=' ? 1 : 0) : end;
}

std::size_t ScanMissingCodes(std::string_view s, std::size_t at) {
  WorksheetMissingCodes codes;
  const std::size_t end = ScanMissingOption(s, at, &codes);
  return codes.count == 0 ? npos : end;
}

void ApplyMissingCodes(std::string& s, ConverterState& state) {
  if (std::size_t at = s.find("/m"); at != std::string::npos) {
    WorksheetMissingCodes codes;
    const std::size_t end = ScanMissingOption(s, at, &codes);
    if (codes.count > 0) WorksheetStateOf(state).missing = codes;
    s.erase(at, end - at);
  }
}

void ApplyFactors(std::string& s, ConverterState& state) {
  if (TakeFlag(s, "/f")) WorksheetStateOf(state).factors = true;
}

bool IsWorksheetFile(const DetectionSample& sample) { return sample.Starts({0x40, 0x0D}); }

}  // namespace


FormatFamily WorksheetFamily() {
  return {"worksheet",
          {{FileType::Worksheet, IsWorksheetFile, ReadWorksheetFile}},
          // The column limit lets every column through: the writer refuses more than the file
          // holds (kWorksheetMaxColumns) rather than the reader cutting them off.
          {{FileType::Worksheet, {".wor"}, 2048, WriteWorksheetFile,
            "Error: In Write TOLVAR File - could not open file %.100s\n"}},
          {{ArgumentSide::Input, 10, 'm', ScanMissingCodes, ApplyMissingCodes},
           {ArgumentSide::Input, 20, 'f', ScanFlag, ApplyFactors}}};
}

}  // namespace tolvar::converter
