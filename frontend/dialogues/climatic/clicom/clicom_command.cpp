#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "frontend/dialogues/climatic/clicom/clicom_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

// The number a typed box holds: "." or "," as the decimal separator, else its leading number
// (0 for none); nothing for a magnitude beyond the double range.
std::optional<double> TypedValue(std::string_view typed) {
  if (const std::optional<double> number = conv::ParseNumber(typed); number && std::isfinite(*number)) return number;
  if (conv::ParseNumber(typed)) return std::nullopt;
  return conv::TypedValue(typed);
}

// A CLICOM option: its keyword and the box's text as the form read it (as typed, a decimal comma
// written "."); nothing when the box's number does not pass `wanted` (text that is no number
// counts as 0).
struct OptionBox {
  std::string_view keyword;
  std::string_view box;
  std::string_view what;
  bool (*wanted)(double);
};

constexpr OptionBox kOptionBoxes[] = {
    {";FROm ", "txtFrom", "The starting year", [](double x) { return x > 0; }},
    {";YEArs ", "txtYear", "The number of years", [](double x) { return x > 0; }},
    {";STArt ", "txtStart", "The starting month", [](double x) { return x > 1; }},
    {";MONths ", "txtMonth", "The number of months", [](double x) { return x > 0 && x < 12; }},
    {";MISsing ", "txtMissing", "The missing value code", [](double x) { return x != 0; }},
    {";TRAce ", "txtTrace", "The trace code", [](double x) { return x != 0; }},
};

// The option's text, "" when it is left out, or the refusal.
std::variant<std::string, CommandOutcome> OptionText(const ControlValues& v, const OptionBox& option) {
  const std::string& typed = v.Text(option.box);
  if (auto refused = TypedRefusal(typed, option.what, option.box)) return *refused;
  const double value = TypedValue(typed).value_or(0);
  if (!option.wanted(value)) return std::string();
  return std::string(option.keyword) + typed;
}

// The file to import as the command names it, or why there is none: an empty box or a file that
// does not exist would have the server read the working folder or nothing.
ServerFile ClicomImportFile(const CommandInputs& in) {
  const std::string typed(conv::TrimBlanks(in.values.Text("txtImportFile")));
  if (typed.empty()) return {{}, std::string(kClicomNoFileMessage)};
  if (in.program.fileExists && !in.program.fileExists(typed)) return {{}, "The file " + typed + " cannot be found"};
  return ServerFileOf(typed, in.program.serverPathName);
}

CommandOutcome ClicomFileCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  if (in.program.currentWorksheet.empty()) return CommandOutcome::Refuse(std::string(kClicomNoWorksheetMessage));
  const ServerFile file = ClicomImportFile(in);
  if (!file.problem.empty()) return CommandOutcome::Refuse(file.problem).FocusOn("txtImportFile");
  std::string command = "CLIcom @" + file.path;
  if (!v.Ticked("chkOptions")) return CommandOutcome::Send(command);

  if (v.Ticked("optType", 1)) {
    command += ";OBS";
  } else {
    const std::string& element = v.Text("txtElement");
    if (auto refused = TypedRefusal(element, "The element number", "txtElement")) return *refused;
    if (TypedValue(element).value_or(0) > 0) command += ";ELEment " + element;
  }
  const std::string& into = v.Text("txtInto");
  if (auto refused = TypedRefusal(into, "The columns to save into", "txtInto")) return *refused;
  if (!into.empty()) command += ";INTo " + into;
  for (const OptionBox& option : kOptionBoxes) {
    auto text = OptionText(v, option);
    if (auto* refused = std::get_if<CommandOutcome>(&text)) return *refused;
    command += std::get<std::string>(text);
  }
  CommandOutcome outcome = CommandOutcome::Send(command);
  if (!into.empty()) outcome.ScrollTo(into);
  return outcome;
}

// A count typed into a box (a whole number, as the form read it); nothing beyond 32 bits.
std::optional<std::int32_t> TypedCount(std::string_view typed) {
  const std::optional<double> value = TypedValue(typed);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(*value);
  if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  return conv::CLng(*value);
}

CommandOutcome AsciiFileCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string_view macroName = conv::TrimBlanks(v.Text("txtMacroName"));
  if (macroName.empty()) return CommandOutcome::Refuse(std::string(kClicomNoMacroMessage)).FocusOn("txtMacroName");
  const std::optional<std::int32_t> omit = TypedCount(v.Text("txtOmit"));
  if (!omit) return CommandOutcome::Refuse("The number of lines to omit is too large").FocusOn("txtOmit");
  std::optional<std::int32_t> years = TypedCount(v.Text("txtYearASCII"));
  if (!years) return CommandOutcome::Refuse("The number of years is too large").FocusOn("txtYearASCII");
  if (*years <= 0) years = 1;

  const std::string first = "X" + std::string(conv::TrimBlanks(v.Text("txtAsciiInto")));
  if (auto refused = TypedRefusal(first, "The first column", "txtAsciiInto")) return *refused;
  std::string column = first;
  // More than one element, or more than one item (X5 6): one parameter between double quotes.
  if (CountElements(first) > 1 || first.find_first_of(" ,") != std::string::npos) {
    if (auto problem = QuotedTextProblem(first, "The first column"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtAsciiInto");
    column = "\"" + first + "\"";
  }
  const ServerFile macro = ServerFileOf(macroName, in.program.serverPathName);
  if (!macro.problem.empty()) return CommandOutcome::Refuse(macro.problem).FocusOn("txtMacroName");
  const ServerFile file = ClicomImportFile(in);
  if (!file.problem.empty()) return CommandOutcome::Refuse(file.problem).FocusOn("txtImportFile");
  return CommandOutcome::Send("@" + macro.path + " @" + file.path + " " + std::to_string(*omit) + " " +
                              std::to_string(*years) + " " + column)
      .ScrollTo(first);
}

}  // namespace

CommandOutcome ClicomCommand(const CommandInputs& in) {
  return in.values.Ticked("optASCII") ? AsciiFileCommand(in) : ClicomFileCommand(in);
}

}  // namespace tolvar::dialogues::climatic
