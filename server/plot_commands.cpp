// The plot commands whose charts the front end draws from the worksheet itself: BOX, FPLot
// and ROSe. The server restates each as the internal message of the same code, whose first
// line carries the command's items joined by ";" in the form the graph window reads: BOX
// column lists written out one column each ("X1-X3" as "X1,X2,X3", "BY X5X6" as
// "BY X5,X6"); the statistic of FPLot as "STA code,column" and its chart kind as a
// three-letter key; every other option as typed.

#include "platform/conventions/ascii_case.h"
#include "server/channel.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvar::standin {
namespace {

std::string AsTyped(const Option& option) {
  return option.arguments.empty() ? option.word : option.word + " " + option.arguments;
}

void SendItems(CommandContext& ctx, MessageCode code, std::string_view arguments, const std::vector<std::string>& options) {
  std::string line = std::string(CodeText(code)) + " " + std::string(arguments);
  for (const std::string& item : options) line += ";" + item;
  ctx.channel.SendMessage(Message{line});
}

// The data columns of a list of the current worksheet, one reference each: "X1,X2,X3".
std::string ColumnList(CommandContext& ctx, std::string_view list) {
  std::string written;
  for (const std::int32_t column : ParseColumnList(list, ctx.state.worksheet.Current(), "BOX")) {
    if (!written.empty()) written += ",";
    written += "X" + std::to_string(column);
  }
  if (written.empty()) throw CommandError("BOX needs the columns to plot");
  return written;
}

void BoxPlot(CommandContext& ctx, const ParsedCommand& cmd) {
  const std::string columns = ColumnList(ctx, cmd.arguments);
  std::vector<std::string> items;
  for (const Option& o : cmd.options)
    items.push_back(MatchesWord(o.word, "BY") ? "BY " + ColumnList(ctx, o.arguments) : AsTyped(o));
  SendItems(ctx, MessageCode::Box, columns, items);
}

struct Statistic {
  std::string_view spelling;
  int code;
};
constexpr Statistic kStatistics[] = {
    {"COUnt", 1},   {"PERcent", 2}, {"SUM", 3},      {"MEAn", 4},       {"MEDian", 5},
    {"MINimum", 6}, {"MAXimum", 7}, {"VARiance", 8}, {"SDEviation", 9},
};
constexpr std::string_view kChartKinds[] = {"BAR", "HBAr", "PIE", "LINe", "POInt"};

// "STA code,column" for a statistic option; the column follows the word directly or after
// a blank ("MEA'Yield'", "SDEX4", "COUnt"): the word is the longest start of the option that
// abbreviates the statistic's name.
std::optional<std::string> StatisticItem(std::string_view option) {
  for (const Statistic& s : kStatistics) {
    for (std::size_t n = std::min(option.size(), s.spelling.size()); n > 0; --n) {
      if (!MatchesWord(option.substr(0, n), s.spelling)) continue;
      const std::string_view column = Trim(option.substr(n));
      return "STA " + std::to_string(s.code) + (column.empty() ? "" : "," + std::string(column));
    }
  }
  return std::nullopt;
}

void FactorPlot(CommandContext& ctx, const ParsedCommand& cmd) {
  if (Trim(cmd.arguments).empty()) throw CommandError("FPLot needs a category factor");
  std::vector<std::string> items;
  for (const Option& o : cmd.options) {
    const std::string typed = AsTyped(o);
    std::optional<std::string> item;
    for (const std::string_view kind : kChartKinds)
      if (MatchesWord(o.word, kind) && o.arguments.empty()) item = conv::AsciiUpper(kind.substr(0, 3));
    if (!item) item = StatisticItem(typed);
    items.push_back(item.value_or(typed));
  }
  SendItems(ctx, MessageCode::Fpl, cmd.arguments, items);
}

void WindRose(CommandContext& ctx, const ParsedCommand& cmd) {
  if (Trim(cmd.arguments).empty()) throw CommandError("ROSe needs a direction column");
  std::vector<std::string> items;
  for (const Option& o : cmd.options) items.push_back(AsTyped(o));
  SendItems(ctx, MessageCode::Ros, cmd.arguments, items);
}

constexpr CommandEntry kPlotCommands[] = {{"BOX", BoxPlot}, {"FPLot", FactorPlot}, {"ROSe", WindRose}};

}  // namespace

std::span<const CommandEntry> PlotCommands() { return kPlotCommands; }

}  // namespace tolvar::standin
