// Feeds arbitrary bytes to the import dialogue's reader of the converter's sheet list
// ("sheets.out": "File:", "Sheets: n" and n names, "Named Ranges: m" and m names), then imports
// the first few sheets and named ranges it lists, as choosing them in the dialogue does. A
// workbook names its sheets, so a name must never put a line break into the converter's
// arguments or the note the server receives.

#include "frontend/dialogues/data/import/import_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolvar::dialogues;
using namespace tolvar::dialogues::data;

namespace {

constexpr std::size_t kNamesTried = 3;

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void Import(const SheetList& list, const std::string& name, bool range) {
  ControlValues values{{"txtImportFile", "book.xls"}, {"txtSaveAsFile", "book.wor"}, {"chkSpread", "1"},
                       {"optSheet", range ? "0" : "1"}, {"optRange", range ? "1" : "0"},
                       {"cboSheet", range ? "" : name}, {"cboNamedRange", range ? name : ""},
                       {"txtRange", ""}, {"txtMissing0", "-9999"}, {"txtMissing1", "-9999"},
                       {"txtMissing2", "-9999"}};
  ImportSituation situation;
  situation.workingFolder = "/work/";
  situation.fileExists = [](const std::string&) { return false; };
  situation.sameFile = [](const std::string& a, const std::string& b) { return a == b; };
  situation.sheetNames = list.sheets;
  situation.rangeNames = list.namedRanges;
  const ImportPlan plan = PlanImport(values, situation);
  if (!plan.refusal.empty()) return;
  if (HasLineBreak(plan.note)) std::abort();
  for (const std::string& argument : plan.arguments)
    if (HasLineBreak(argument)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SheetList list = ParseSheetList(text);
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (list.sheets.size() + list.namedRanges.size() > lines) std::abort();
  for (const auto* names : {&list.sheets, &list.namedRanges}) {
    for (const std::string& name : *names)
      if (name.find('\n') != std::string::npos) std::abort();
    for (std::size_t i = 0; i < std::min(names->size(), kNamesTried); ++i)
      Import(list, (*names)[i], names == &list.namedRanges);
  }
  return 0;
}
