// The commands with which the table window saves a table into worksheet columns, beyond ENTer,
// FACtor and NAMe: RESTore (nothing to restore in the stand-in), "PARameter n;MISsing" (the
// missing-value code as parameter n, written %pn in later commands, such as a new worksheet's
// ";MISsing %p0" after the current worksheet was closed), and INPut of label or data columns from another worksheet file into the
// current one (the label columns a new worksheet copies). Other forms of INPut are
// acknowledged as not carried out.

#include "server/channel.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <charconv>

namespace tolvar::standin {
namespace {

using worksheet::ElementKind;
using worksheet::Worksheet;

void Restore(CommandContext&, const ParsedCommand& cmd) {
  if (!cmd.arguments.empty() || !cmd.options.empty()) throw CommandError("RESTore takes nothing");
}

std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void Parameter(CommandContext& ctx, const ParsedCommand& cmd) {
  const auto n = ParseWhole(cmd.arguments);
  if (!n || *n < 0 || *n > 9) throw CommandError("PARameter needs a parameter number from 0 to 9");
  if (cmd.options.size() != 1 || !MatchesWord(cmd.options[0].word, "MISsing"))
    throw CommandError("The stand-in server sets a parameter only with ;MISsing");
  // The current worksheet's first missing-value code; with none open, that of the worksheet
  // closed last, else the standard one.
  const WorksheetSession& session = ctx.state.worksheet;
  const double code = session.HasWorksheet()         ? session.Current().missingCodes[0]
                      : session.LastMissingCodes()   ? (*session.LastMissingCodes())[0]
                                                     : StandardSizes(ctx).second[0];
  ctx.state.parameters[static_cast<int>(*n)] = NumberText(code);
}

void Input(CommandContext& ctx, const ParsedCommand& cmd) {
  const AtFile file = ParseAtFile(cmd.arguments, "the worksheet to read from");
  const Option* into = cmd.Find("INTo");
  if (file.rest.empty() || !into || cmd.options.size() != 1) {
    ctx.channel.OutputLine("The stand-in server does not carry out this command: " + cmd.text);
    return;
  }
  const Worksheet source = LoadWorksheet(ctx, ctx.state.Resolve(file.name), file.name);
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<ElementRef> from = ParseElementList(file.rest, source);
  const std::vector<ElementRef> to = ParseElementList(into->arguments, ws);
  if (from.size() != to.size()) throw CommandError("INPut needs as many elements after ;INTo as it reads");
  ChangeSet changes;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const ElementRef& f = from[i];
    const ElementRef& t = to[i];
    if (f.kind != t.kind || (f.kind != ElementKind::LabelColumn && f.kind != ElementKind::Column))
      throw CommandError("The stand-in server reads only label columns into label columns and data columns into data columns");
    const auto fi = static_cast<std::size_t>(f.number - 1);
    const auto ti = static_cast<std::size_t>(t.number - 1);
    const auto room = static_cast<std::size_t>(ws.entry(f.kind).length);
    if (f.kind == ElementKind::LabelColumn) {
      const std::vector<std::string>& labels = source.labelColumns[fi].labels;
      if (labels.size() > room) throw CommandError(ElementName(t) + " holds at most " + std::to_string(room) + " labels");
      if ((ws.labelColumns[ti].lock & 1) != 0) throw CommandError(ElementName(t) + " is locked");
      ws.labelColumns[ti].labels = labels;
    } else {
      const worksheet::Column& column = source.columns[fi];
      if (column.values.size() > room) throw CommandError("A data column holds at most " + std::to_string(room) + " values");
      if ((ws.columns[ti].lock & 1) != 0) throw CommandError(ElementName(t) + " is locked");
      // The values as a variate; the column's name, type and links stay those of the target.
      ws.columns[ti].values = column.values;
      if (ws.columns[ti].type == worksheet::kUntyped) ws.columns[ti].type = worksheet::kVariate;
    }
    changes.Mark(t.kind, t.number);
  }
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

constexpr CommandEntry kSaveCommands[] = {{"RESTore", Restore}, {"PARameter", Parameter}, {"INPut", Input}};

}  // namespace

std::span<const CommandEntry> SaveTableCommands() { return kSaveCommands; }

std::string WithServerParameters(const std::string& command, const std::map<int, std::string>& parameters) {
  if (parameters.empty()) return command;
  std::string out;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 2 < command.size() && (command[i + 1] == 'p' || command[i + 1] == 'P') &&
        command[i + 2] >= '0' && command[i + 2] <= '9') {
      if (const auto found = parameters.find(command[i + 2] - '0'); found != parameters.end()) {
        out += found->second;
        i += 2;
        continue;
      }
    }
    out += command[i];
  }
  return out;
}

}  // namespace tolvar::standin
