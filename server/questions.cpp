/*
 * Turns an ASK command into an ERR or EXI message and, when that message calls for an answer,
 * holds the command until the reply arrives. AskCommand splits the text into kind, level and
 * wording and passes the built message to Ask, which flushes the worksheet, sends, and lets
 * ExpectsReply decide whether to wait. ExpectsReply reads the finished line, not the arguments of
 * ASK, so the decision rests on what was really sent.
 */
#include "server/questions.h"

#include "platform/conventions/ascii_case.h"
#include "server/channel.h"
#include "server/errors.h"
#include "server/text.h"

#include <cstdlib>
#include <vector>

namespace tolvar::standin {
namespace {

// The fields of a message line, split at TAB.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // The last piece is pushed before the return, so even an empty line gives one field and a caller
  // may read fields[0] unchecked.
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The numeric prefix of a field, as the front end reads a level (nothing numeric gives 0).
long long Level(std::string_view field) { return std::strtoll(std::string(field).c_str(), nullptr, 10); }

// ASK ERR level text / ASK EXI level prompt: a question of the test's choosing.
void AskCommand(CommandContext& ctx, const ParsedCommand& cmd) {
  std::string_view rest = cmd.RestOfText();
  const std::size_t kindEnd = rest.find(' ');
  const std::string_view kind = rest.substr(0, kindEnd);
  rest = kindEnd == std::string_view::npos ? std::string_view() : Trim(rest.substr(kindEnd));
  // For "ERR 3 Go on?" rest is now "3 Go on?": the level is 3 and the text "Go on?". Just one
  // blank is skipped after the level, so further blanks belong to the text.
  const std::size_t levelEnd = rest.find(' ');
  const auto level = ParseWhole(rest.substr(0, levelEnd));
  const std::string text(levelEnd == std::string_view::npos ? std::string_view() : rest.substr(levelEnd + 1));
  if (!level || *level < -1000 || *level > 1000) throw CommandError("ASK needs ERR or EXI, a level and a text");
  if (conv::EqualsIgnoreCase(kind, "ERR")) {
    Ask(ctx, ErrMessage(static_cast<int>(*level), text));
  } else if (conv::EqualsIgnoreCase(kind, "EXI")) {
    Ask(ctx, ExiMessage(static_cast<int>(*level), text));
  } else {
    throw CommandError("ASK needs ERR or EXI, a level and a text");
  }
}

constexpr CommandEntry kQuestionCommands[] = {{"ASK", AskCommand}};

}  // namespace

bool ExpectsReply(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  const std::string_view code = fields[0].substr(0, 3);
  const long long level = fields.size() > 1 ? Level(fields[1]) : 0;
  if (code == "ERR") return (level & 1) != 0;
  if (code == "EXI") {
    // The prompt is measured up to the end of the line, so TABs inside it count as prompt. "EXI",
    // TAB, "2", TAB, "Name?" starts its prompt at 3 + 1 + 1 + 1 = 6 of 11 characters; without the
    // second TAB the start lies past the end and no reply is awaited.
    const std::size_t promptStart = fields[0].size() + 1 + (fields.size() > 1 ? fields[1].size() + 1 : 0);
    return level != 0 && promptStart < line.size();
  }
  return false;
}

std::optional<std::string> Ask(CommandContext& ctx, const Message& question) {
  // The flush must come before the message, because the front end may read the worksheet as soon
  // as it sees the question.
  ctx.state.worksheet.Flush(ctx.channel);
  ctx.channel.SendMessage(question);
  if (!ExpectsReply(question.line)) return std::nullopt;
  std::string reply = ctx.channel.WaitForReply();
  ctx.channel.OutputLine("Reply: " + reply);
  return reply;
}

std::span<const CommandEntry> QuestionCommands() { return kQuestionCommands; }

}  // namespace tolvar::standin
