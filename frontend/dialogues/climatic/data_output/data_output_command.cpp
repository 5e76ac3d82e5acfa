/*
 * Turns the values of the dialogue's controls into one "OUTput" command: the data first, then
 * layout and number options, the format and last the file. Typed entries are checked on the way,
 * and a problem returns a refusal with the focus on its box instead of the command built so far.
 */
#include <optional>
#include <string>

#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/support/model/server_file.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {

CommandOutcome DataOutputCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (auto refused = TypedRefusal(data, "The data to be output", "txtData")) return *refused;
  std::string command = "OUTput " + data;

  // A typed number goes in as typed, once checked; a refusal names its box and puts the focus there.
  std::optional<CommandOutcome> refusal;
  const auto typed = [&](std::string_view option, std::string_view box, std::string_view what) {
    const std::string& text = v.Text(box);
    // Only the first problem is kept, so the refusal follows the order of the calls below. The
    // faulty text still joins the command, which the return after the options discards.
    if (auto problem = TypedTextProblem(text, what); problem && !refusal)
      refusal = CommandOutcome::Refuse(*problem).FocusOn(std::string(box));
    command += std::string(option) + text;
  };
  // The widths have no tick box, so a value above 0 stands in for one: "0", "-5" and an empty box
  // send nothing.
  const auto above0 = [](const std::string& text) { return conv::TypedValue(text).value_or(0) > 0; };

  const int format = DataOutputFormatIndex(v);
  const bool formats = v.Ticked("chkOutputOptions");
  bool comma = false;
  if (v.Ticked("chkDataOptions")) {
    if (v.Ticked("chkColumn")) command += ";CASe";
    if (v.Ticked("chkSerial")) command += ";VARiate";
    if (v.Ticked("chkDecimal") && !v.Text("txtDecimal").empty())
      typed(";DEC ", "txtDecimal", "The number of decimal places");
    if (v.Ticked("chkSigFigs") && !v.Text("txtSigFigs").empty())
      typed(";ACC ", "txtSigFigs", "The number of significant figures");
    if (above0(v.Text("txtField"))) typed(";WIDth ", "txtField", "The field width");
    if (above0(v.Text("txtLine"))) typed(";PRI ", "txtLine", "The line width");
    if (v.Ticked("chkComma")) {
      command += ";COMma";
      comma = true;
    }
    if (const std::string& missing = v.Text("txtMissing"); !missing.empty()) {
      if (auto problem = QuotedTextProblem(missing, "The missing value code"))
        return CommandOutcome::Refuse(*problem).FocusOn("txtMissing");
      command += ";MISsing \"" + missing + "\"";
    }
  } else {
    command += ";CASe";
  }
  if (refusal) return *refusal;

  // The comma box and the comma-delimited format both write ";COMma"; with both chosen the box has
  // already added it.
  if (formats && !(format == kDataOutputCommaDelimited && comma)) command += kDataOutputFormats[format].option;

  // "@" typed before the name is the file mark the command writes anyway.
  std::string file = v.Text("txtExport");
  // Blanks before the mark go with it: "  @results" has first = 2, and erasing 3 characters leaves
  // "results".
  if (const std::size_t first = file.find_first_not_of(' '); first != std::string::npos && file[first] == '@')
    file.erase(0, first + 1);
  const ServerFileToWrite output = ServerFileToWriteOf(file, ".txt", in.program.serverPathName);
  if (!output.problem.empty()) return CommandOutcome::Refuse(output.problem).FocusOn("txtExport");
  command += ";FILe @" + output.path;
  return CommandOutcome::Send(std::move(command));
}

}  // namespace tolvar::dialogues::climatic
