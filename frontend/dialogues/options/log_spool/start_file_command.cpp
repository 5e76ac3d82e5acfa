/*
 * Turns the typed name and ticked boxes of either dialogue into one command, or into a refusal
 * that puts the focus back on the name; the kind supplies all that differs between log and spool.
 */
#include "frontend/dialogues/options/log_spool/start_file_command.h"

#include "frontend/dialogues/support/model/server_file.h"

namespace tolvar::dialogues::options {
namespace {

CommandOutcome StartFileCommand(const StartFileKind& kind, const CommandInputs& inputs) {
  const ControlValues& values = inputs.values;
  std::string typed = values.Text("txtFileName");
  // This comes before the extension is added, or a name of blanks would turn into "  .log" and no
  // longer look empty.
  if (typed.find_first_not_of(' ') == std::string::npos)
    return CommandOutcome::Refuse("Please give the name of the file", BoxStyle::kInformation).FocusOn("txtFileName");
  if (typed.find('.') == std::string::npos) typed += kind.extension;
  const ServerFile file = ServerFileOf(typed, inputs.program.serverPathName);
  if (!file.problem.empty()) return CommandOutcome::Refuse(file.problem, BoxStyle::kInformation).FocusOn("txtFileName");
  std::string command = std::string(kind.command) + file.path;
  // The order is that of the kind's table, whatever order the boxes were ticked in.
  for (const StartFileOption& option : kind.options)
    if (values.Ticked(option.box)) command += option.text;
  return CommandOutcome::Send(std::move(command));
}

}  // namespace

CommandOutcome LogStartCommand(const CommandInputs& inputs) { return StartFileCommand(kLogKind, inputs); }
CommandOutcome SpoolStartCommand(const CommandInputs& inputs) { return StartFileCommand(kSpoolKind, inputs); }

}  // namespace tolvar::dialogues::options
