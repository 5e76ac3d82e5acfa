#include "frontend/dialogues/manage/shift/shift_command.h"

#include <optional>
#include <string>

#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {
std::int32_t ShiftResultColumns(std::int32_t yearColumns, bool firstPartialYear, bool lastPartialYear) {
  if (yearColumns <= 0) return -1;
  return yearColumns - 1 + (firstPartialYear ? 1 : 0) + (lastPartialYear ? 1 : 0);
}

CommandOutcome ShiftCommand(const ControlValues& v, const WorksheetFiles& files) {
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  if (into.empty()) return CommandOutcome::Refuse(std::string(kNoResultColumnsMessage));
  if (auto problem = TypedTextProblem(data, "The data to be shifted")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(into, "The columns to shift into")) return CommandOutcome::Refuse(*problem);

  std::string command = "SHIft " + data + ";INTo " + into;
  std::string titleEnd;
  if (v.Ticked("optMonth")) {
    const int start = MonthNumber(v.Text("cboStartMonth"));
    const int original = MonthNumber(v.Text("cboOriginalMonth"));
    command += ";MONth " + std::to_string(start);
    if (original != 1) command += ";ORIg " + std::to_string(original);
    titleEnd = " starting from " + MonthName(start);
  } else {
    // The days to the nearest whole number; a text that is no number or beyond 32 bits is none.
    const std::optional<std::int32_t> days =
        conv::TypedWholeNumber(v.Text("txtDays"), conv::kWholeNumberMin, conv::kWholeNumberMax);
    if (!days || *days <= 0) return CommandOutcome::Refuse(std::string(kNoDaysMessage));
    command += ";ROWs " + std::to_string(*days);
    titleEnd = " shifted by " + std::to_string(*days) + " days";
  }
  if (v.Ticked("chkFirst")) command += ";FIRst";
  if (v.Ticked("chkLast")) command += ";LASt";

  if (v.Ticked("optWs", 1)) {
    const OtherWorksheet other = NameOtherWorksheet(files, v.Text("txtWorksheetName"));
    if (!other.refusal.empty()) return CommandOutcome::Refuse(other.refusal);
    command = FrameWithTitle(command, other, NewWorksheetTitle(files.current) + titleEnd);
  }
  return std::move(CommandOutcome::Send(command).ScrollTo(into));
}

}  // namespace tolvar::dialogues::manage
