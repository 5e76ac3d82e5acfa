/*
 * Builds the SHIft command and the rules around it: how many result columns are needed, when OK is
 * available, and what is refused. ShiftCommand checks the texts, adds either the month or the day
 * options, then the partial years, and lets IntoChosenWorksheet direct the result to the worksheet
 * chosen.
 */
#include "frontend/dialogues/manage/shift/shift_command.h"

#include <optional>
#include <string>

#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {

std::int32_t ShiftResultColumns(std::int32_t yearColumns, bool firstPartialYear, bool lastPartialYear) {
  if (yearColumns <= 0) return -1;
  // A shifted year spans two neighbouring year columns, so 5 columns give 4 full years, and 6
  // results with both partial years. A single column without partial years gives 0.
  return yearColumns - 1 + (firstPartialYear ? 1 : 0) + (lastPartialYear ? 1 : 0);
}

bool ShiftReady(const ControlValues& v) {
  // Equal months would shift nothing. The test is skipped when shifting by days.
  const bool monthsFit = !v.Ticked("optMonth") || v.Text("cboOriginalMonth") != v.Text("cboStartMonth");
  return !v.Text("txtInto").empty() && !v.Text("txtData").empty() && monthsFit;
}

CommandOutcome ShiftCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  if (into.empty()) return CommandOutcome::Refuse(std::string(kNoResultColumnsMessage)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(data, "The data to be shifted", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The columns to shift into", "txtInto")) return *refused;

  std::string command = "SHIft " + data + ";INTo " + into;
  std::string titleEnd;
  if (v.Ticked("optMonth")) {
    const int start = MonthNumber(v.Text("cboStartMonth"));
    const int original = MonthNumber(v.Text("cboOriginalMonth"));
    command += ";MONth " + std::to_string(start);
    // Month 1 is not sent as the original: start 7 gives ;MONth 7, and with original 3 ;MONth
    // 7;ORIg 3.
    if (original != 1) command += ";ORIg " + std::to_string(original);
    titleEnd = " starting from " + MonthName(start);
  } else {
    // The days to the nearest whole number; a text that is no number or beyond 32 bits is none.
    const std::optional<std::int32_t> days =
        conv::TypedWholeNumber(v.Text("txtDays"), conv::kWholeNumberMin, conv::kWholeNumberMax);
    // Zero and negative numbers are refused along with unreadable text, and the cursor goes to the
    // box.
    if (!days || *days <= 0) return CommandOutcome::Refuse(std::string(kNoDaysMessage)).FocusOn("txtDays");
    command += ";ROWs " + std::to_string(*days);
    titleEnd = " shifted by " + std::to_string(*days) + " days";
  }
  if (v.Ticked("chkFirst")) command += ";FIRst";
  if (v.Ticked("chkLast")) command += ";LASt";

  const std::string title = NewWorksheetTitle(in.program.currentWorksheet) + titleEnd;
  return IntoChosenWorksheet(in, "txtWorksheetName", std::move(command), into,
                             [&title](const std::string& text, const OtherWorksheet& other) {
                               // The title is used here only, where the result goes into another
                               // worksheet.
                               return CommandOutcome::Send(FrameWithTitle(text, other, title));
                             });
}

}  // namespace tolvar::dialogues::manage
