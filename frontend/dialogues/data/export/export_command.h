#pragma once
// Export through the converter: from the worksheet and export file the user gave to the
// converter's argument list and the note the server receives once the export is written.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

inline constexpr std::string_view kExportErrorLead = "Error when exporting: ";

struct ExportPlan {
  std::string refusal;                 // not empty: shown, nothing runs
  std::string focus;                   // with a refusal: the box it is about
  std::vector<std::string> arguments;  // the converter's arguments
  std::string worksheet;               // absolute
  std::string output;                  // absolute
  std::string note;                    // sent once the converter has written the file
};

// From txtWorksheet and txtExport (taken as typed; a name without folder lies in the working
// folder, which ends with "/").
ExportPlan PlanExport(const ControlValues& values, std::string_view workingFolder);

}  // namespace tolvar::dialogues::data
