#include "frontend/dialogues/data/remove/remove_command.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frontend/worksheet/elements/element_kinds.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::data {
namespace {

// The modes of OptColumn.
constexpr int kWholeColumns = 0;  // 1: the rows go, those below move up
constexpr int kBlankRows = 2;

int Chosen(const ControlValues& v, std::string_view options, int count, int fallback) {
  for (int i = 0; i < count; ++i)
    if (v.Ticked(options, i)) return i;
  return fallback;
}

// A row typed by the user: its leading number ("." as the decimal point), 0 when it has none.
double TypedRow(const std::string& text) { return conv::TypedValue(text).value_or(0); }

}  // namespace

CommandOutcome RemoveCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& data = v.Text("txtData");
  const bool matrix = v.Ticked("chkvc");
  if (data.empty() && !matrix)
    return CommandOutcome::Refuse("You must specify the data to be removed").FocusOn("txtData");

  std::string command;
  if (!data.empty()) {
    if (auto refused = TypedRefusal(data, "The data to be removed", "txtData")) return *refused;
    const bool columns = Chosen(v, "optType", kKindCount - 1, kColumns) == kColumns;
    const int mode = Chosen(v, "OptColumn", 3, kWholeColumns);
    if (columns && mode != kWholeColumns) {
      const double first = TypedRow(v.Text("txtrow", 0));
      // Without a first row the command would remove other rows than the user meant.
      if (!(first > 0)) return CommandOutcome::Refuse(std::string(kInvalidStartRow)).FocusOn(ControlKey("txtrow", 0));
      const double last = std::max(TypedRow(v.Text("txtrow", 1)), first);
      command = "DELete " + conv::CStr(first) + " " + conv::CStr(last) + " " + data;
      if (mode == kBlankRows) command += ";MISsing inserted ";
    } else {
      command = "REMove " + data;
      if (columns && v.Ticked("chkLabel")) command += ";lab";
    }
  }
  if (matrix) command = "REMove V1:" + command;
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::data
