// The record of the current regression model that the server keeps in the worksheet, which the
// regression dialogues read: "YVAr column" (also YVA, Yva) makes the column the response
// (header value 9), "TERms columns [;WEIghts w]" records the model's term columns with the
// matrix (its second attribute text: a first character, the number of columns, then one
// character per column, code 32 + the column's number). The analyses themselves are not
// carried out.

#include "server/channel.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

namespace tolvar::standin {
namespace {

using worksheet::Worksheet;

// The highest column number one character of the record can carry.
constexpr std::int32_t kLargestRecordedColumn = 255 - 32;

void Response(CommandContext& ctx, const ParsedCommand& cmd) {
  if (!cmd.options.empty()) throw CommandError(cmd.word + " has no option ;" + cmd.options[0].word);
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<std::int32_t> column = ParseColumnList(cmd.arguments, ws, "YVAr");
  if (column.size() != 1) throw CommandError("YVAr needs one data column, the response");
  ws.header[9] = column[0];
  ChangeSet changes;
  changes.header = true;
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

void Terms(CommandContext& ctx, const ParsedCommand& cmd) {
  for (const Option& o : cmd.options)
    if (!MatchesWord(o.word, "WEIghts")) throw CommandError("TERms has no option ;" + o.word);
  Worksheet ws = ctx.state.worksheet.Current();
  // The record is kept with the matrix, so the worksheet must have room for one.
  if (ws.entry(worksheet::ElementKind::Matrix).count == 0)
    throw CommandError("TERms needs a worksheet with room for a matrix");
  const std::vector<std::int32_t> columns = ParseColumnList(cmd.arguments, ws, "TERms");
  if (columns.empty()) throw CommandError("TERms needs the model's columns");
  if (columns.size() > static_cast<std::size_t>(kLargestRecordedColumn))
    throw CommandError("TERms takes at most " + std::to_string(kLargestRecordedColumn) + " columns");
  std::string record(1, static_cast<char>(32 + columns.size()));
  for (const std::int32_t n : columns) {
    if (n > kLargestRecordedColumn)
      throw CommandError("The stand-in server records model columns up to X" + std::to_string(kLargestRecordedColumn));
    record += static_cast<char>(32 + n);
  }
  ws.matrix.formedFrom = std::move(record);
  ChangeSet changes;
  changes.Mark(worksheet::ElementKind::Matrix, 1);
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

constexpr CommandEntry kModelCommands[] = {{"YVAr", Response}, {"TERms", Terms}};

}  // namespace

std::span<const CommandEntry> ModelCommands() { return kModelCommands; }

}  // namespace tolvar::standin
